/*
 * Plays clips through AudioSource and checks what Audio records of them. The first group uses the
 * silent back end, where a play makes no sound but still enters Audio::Played with its volumes.
 * The second group reopens Audio on SDL's disk driver, so that SDL_mixer does its work, and
 * selects the dummy driver again afterwards.
 */
#include "engine/audio/Audio.h"

#include "engine/audio/AudioSource.h"
#include "engine/objects/Object.h"
#include "engine/objects/World.h"
#include "engine/platform/TempDirectory.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

namespace Engine::Testing {
namespace {

// Tests run with the dummy audio driver, so the silent back end is what plays.
class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        Audio::Open();
        source = &world.Spawn("Speaker").AddComponent<AudioSource>();
        source->SetClip(AudioClip("Pop", std::vector<float>(441, 0.25f)));
    }

    World world;
    AudioSource* source = nullptr;
};

TEST_F(AudioTest, WithoutADeviceEveryPlayIsRecordedWithItsVolumes) {
    EXPECT_TRUE(Audio::Silent());
    source->SetVolume(0.8f);
    source->Play();
    source->Play();
    ASSERT_EQ(Audio::Played().size(), 2u);
    EXPECT_EQ(Audio::Played()[0].clip, "Pop");
    EXPECT_FLOAT_EQ(Audio::Played()[0].volume, 0.8f);
    // The effective volume equals the source's own only because the global volume is still 1.
    EXPECT_FLOAT_EQ(Audio::Played()[0].effectiveVolume, 0.8f);
}

TEST_F(AudioTest, TheGlobalVolumeScalesEveryPlayAndIsClamped) {
    struct Case {
        float global;
        float source;
        float kept;
        float effective;
    };
    // Both volumes are clamped to 0..1 before they are multiplied: a global 1.7 is kept as 1 and
    // gives 1 x 0.6 = 0.6, and a source volume of 3 counts as 1.
    const Case cases[] = {
        {0.5f, 0.8f, 0.5f, 0.4f}, {0, 1, 0, 0}, {1.7f, 0.6f, 1, 0.6f}, {-2, 1, 0, 0}, {1, 3, 1, 1},
    };
    for (const Case& c : cases) {
        // Leaves just this case's play in the record, so index 0 is the right one.
        Audio::ClearPlayed();
        Audio::SetGlobalVolume(c.global);
        EXPECT_FLOAT_EQ(Audio::GlobalVolume(), c.kept) << c.global;
        source->SetVolume(c.source);
        source->Play();
        ASSERT_EQ(Audio::Played().size(), 1u) << "a muted play is still recorded";
        EXPECT_FLOAT_EQ(Audio::Played()[0].effectiveVolume, c.effective) << c.global << " x " << c.source;
    }
}

TEST_F(AudioTest, TheGlobalVolumeOutlivesTheSceneAndASourceWithoutAClipPlaysNothingAudible) {
    Audio::SetGlobalVolume(0.25f);
    {
        // This world and its speaker are gone at the closing brace, yet the global volume and the
        // record of the play must remain.
        World other;
        auto& speaker = other.Spawn("Other").AddComponent<AudioSource>();
        speaker.SetClip(AudioClip("Click", {0.1f, 0.2f}));
        speaker.Play();
    }
    AudioSource& empty = world.Spawn("Empty").AddComponent<AudioSource>();
    empty.Play();
    ASSERT_EQ(Audio::Played().size(), 2u);
    EXPECT_FLOAT_EQ(Audio::Played()[0].effectiveVolume, 0.25f);
    // A source without a clip still leaves an entry, with an empty name.
    EXPECT_EQ(Audio::Played()[1].clip, "");
}

} // namespace
} // namespace Engine::Testing

namespace Engine::Testing {
namespace {

// SDL's disk driver is a real device that writes what it mixes to a file: the mixer path runs.
class AudioDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // SDL picks its driver when audio is opened, so the old device must be closed and both
        // variables set before a test calls Open.
        Audio::Close();
        SDL_setenv("SDL_AUDIODRIVER", "disk", 1);
        SDL_setenv("SDL_DISKAUDIOFILE", directory.File("mixed.raw").c_str(), 1);
    }
    void TearDown() override {
        // Closing first ends the writing to mixed.raw before the directory member is destroyed.
        Audio::Close();
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    TempDirectory directory;
};

TEST_F(AudioDeviceTest, AnOpenDeviceTakesClipsInItsFormatAndTheMasterVolume) {
    ASSERT_TRUE(Audio::Open()) << SDL_GetError();
    EXPECT_FALSE(Audio::Silent());
    World world;
    auto& source = world.Spawn("Speaker").AddComponent<AudioSource>();
    source.SetClip(AudioClip("Tone", std::vector<float>(4410, 0.5f)));
    source.SetVolume(0.5f);
    Audio::SetGlobalVolume(0.5f);
    // An argument of -1 only reads the master volume. SDL_mixer counts in whole steps up to
    // MIX_MAX_VOLUME, so 0.5 becomes half of that.
    EXPECT_EQ(Mix_MasterVolume(-1), MIX_MAX_VOLUME / 2);
    source.Play();
    ASSERT_EQ(Audio::Played().size(), 1u);
    EXPECT_FLOAT_EQ(Audio::Played()[0].effectiveVolume, 0.25f);
    // With -1, Mix_Playing counts the busy channels, so exactly one is playing the tone.
    EXPECT_EQ(Mix_Playing(-1), 1);
    Audio::Close();
    // Closed, the back end is silent again and still records.
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    // False means that no device was opened and that the silent back end has taken over.
    EXPECT_FALSE(Audio::Open());
    source.Play();
    // The second entry joins the first, so the record outlives Close and Open.
    EXPECT_EQ(Audio::Played().size(), 2u);
}

} // namespace
} // namespace Engine::Testing
