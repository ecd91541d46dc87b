/*
 * Checks that a played clip's effective volume is its own volume times the global volume and that
 * of its channel, and that a channel's volume is capped at 1.
 */
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using Engine::Audio;
using Engine::AudioChannel;

class AudioChannelTest : public ::testing::Test {};

TEST_F(AudioChannelTest, AChannelsVolumeScalesOnlyItsOwnSounds) {
    Engine::AudioClip clip = Engine::AudioClip("beep", std::vector<float>{0.1f, 0.2f});
    Audio::SetGlobalVolume(0.5f);
    Audio::SetChannelVolume(AudioChannel::Effects, 0);
    // No channel is named, so this play counts as Effects and gives 0.8 x 0.5 x 0 = 0. The Voice
    // play, whose channel is still at 1, gives 0.8 x 0.5 = 0.4.
    Audio::PlayClip(clip, 0.8f);
    Audio::PlayClip(clip, 0.8f, AudioChannel::Voice);
    ASSERT_EQ(Audio::Played().size(), 2u);
    EXPECT_FLOAT_EQ(Audio::Played()[0].effectiveVolume, 0.0f);
    EXPECT_FLOAT_EQ(Audio::Played()[1].effectiveVolume, 0.4f);
    Audio::SetChannelVolume(AudioChannel::Voice, 7);
    EXPECT_FLOAT_EQ(Audio::ChannelVolume(AudioChannel::Voice), 1.0f);
}

} // namespace
