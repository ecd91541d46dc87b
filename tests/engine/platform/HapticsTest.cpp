/*
 * Checks that Haptics records each pulse with its strength and length held in range, whether or
 * not a device can play it, and looks for a device only when the first pulse needs one. The static
 * calls work on the state of the current Context, so each test creates its own before calling
 * them.
 */
#include "engine/platform/Haptics.h"

#include "engine/core/Context.h"
#include "engine/platform/HapticsState.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

TEST(HapticsTest, HeadlessEveryPulseIsRecordedInItsRangeAndNoDeviceIsLookedFor) {
    Context context;
    Haptics::SetHeadless(true);
    EXPECT_FALSE(Haptics::Vibrate("Daub", 0.4f, 30));
    // Strength is held to 0 to 1 and length to 1 to 1000 milliseconds: 7 and 90000 become 1 and
    // 1000, and -1 and 0 below become 0 and 1.
    EXPECT_FALSE(Haptics::Vibrate("Loud", 7, 90000));
    EXPECT_FALSE(Haptics::Vibrate("Quiet", -1, 0));
    ASSERT_EQ(Haptics::Pulses().size(), 3u);
    EXPECT_EQ(Haptics::Pulses()[0].name, "Daub");
    EXPECT_FLOAT_EQ(Haptics::Pulses()[0].strength, 0.4f);
    EXPECT_EQ(Haptics::Pulses()[0].milliseconds, 30);
    EXPECT_FLOAT_EQ(Haptics::Pulses()[1].strength, 1);
    EXPECT_EQ(Haptics::Pulses()[1].milliseconds, 1000);
    EXPECT_FLOAT_EQ(Haptics::Pulses()[2].strength, 0);
    EXPECT_EQ(Haptics::Pulses()[2].milliseconds, 1);
    EXPECT_FALSE(context.GetHaptics().tried);
    Haptics::ClearPulses();
    EXPECT_TRUE(Haptics::Pulses().empty());
}

TEST(HapticsTest, WithADisplayTheDeviceIsLookedForOnceAtTheFirstPulse) {
    Context context;
    Haptics::SetHeadless(false);
    EXPECT_FALSE(context.GetHaptics().tried) << "nothing opens before a pulse";
    Testing::LogCapture log;
    const bool felt = Haptics::Vibrate("Daub", 0.4f, 30);
    EXPECT_TRUE(context.GetHaptics().tried);
    // Whether a device exists depends on the machine, so the result is compared with what was
    // found, not with a fixed value.
    EXPECT_EQ(felt, context.GetHaptics().controller != nullptr || context.GetHaptics().haptic != nullptr);
    const std::size_t lines = log.Lines().size();
    EXPECT_EQ(lines, 1u) << "one line says what vibrates, or that nothing does";
    Haptics::Vibrate("Daub", 0.4f, 30);
    EXPECT_EQ(log.Lines().size(), lines) << "the second pulse looks for nothing";
    EXPECT_EQ(Haptics::Pulses().size(), 2u);
    Haptics::Close();
    EXPECT_EQ(context.GetHaptics().controller, nullptr);
    EXPECT_FALSE(context.GetHaptics().subsystemStarted);
}

} // namespace
} // namespace Engine
