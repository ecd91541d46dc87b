#include "app/RealtimeLoop.h"

#include <gtest/gtest.h>

namespace {

// An idle window sleeps as long as nothing is due: no wake-up to look at a clock nobody watches.
TEST(RealtimeLoopTest, IdleSleepLastsUntilTheNextDueFrameOrAnEvent) {
    EXPECT_EQ(RealtimeLoop::IdleTimeoutMilliseconds(std::nullopt), -1);
    const struct {
        double due;
        int milliseconds;
    } cases[] = {
        {0.0, 0},         {0.0164, 16},
        {2.0, 2000},                 // the menu's next pattern, not a wake-up every second on the way
        {90.0, 90000},    {-0.5, 0}, // overdue
        {1e12, 86400000},            // far off stays within an int
    };
    for (const auto& c : cases)
        EXPECT_EQ(RealtimeLoop::IdleTimeoutMilliseconds(c.due), c.milliseconds) << c.due;
}

} // namespace
