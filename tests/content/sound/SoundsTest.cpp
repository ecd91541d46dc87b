/*
 * Measures the game's sound clips from their samples: Peak gives the loudness, Pitch a rough
 * frequency over a window given in seconds. One test walks a table of clips with the longest
 * duration each may have; the other compares pitches with fixed bounds and the start of one clip
 * with its end.
 */
#include "content/sound/Sounds.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <set>
#include <string>

namespace Quendal::Code::Content {
namespace {

using Engine::AudioClip;

float Peak(const AudioClip& clip) {
    float peak = 0;
    for (float sample : clip.Samples())
        peak = std::max(peak, std::abs(sample));
    return peak;
}

// The dominant pitch of a stretch of samples, from its rate of upward zero crossings.
float Pitch(const AudioClip& clip, float from, float to) {
    const auto& samples = clip.Samples();
    const auto first = static_cast<std::size_t>(from * AudioClip::SampleRate);
    const auto last = std::min(samples.size(), static_cast<std::size_t>(to * AudioClip::SampleRate));
    int crossings = 0;
    // Starting at first + 1 gives each step a predecessor inside the window, so a crossing that
    // happened before it is not counted.
    for (std::size_t i = first + 1; i < last; ++i)
        crossings += samples[i - 1] < 0 && samples[i] >= 0 ? 1 : 0;
    // Crossings per second: 20 of them between 0.02 and 0.12 s give 200. The divisor is the
    // requested window even when last was cut to the clip's length, so a window must lie inside
    // the clip.
    return static_cast<float>(crossings) / (to - from);
}

TEST(SoundsTest, EveryClipIsShortLoudEnoughUnclippedAndSilentAtBothEnds) {
    const Sounds sounds;
    struct Case {
        const AudioClip& clip;
        float longest;
    };
    const Case cases[] = {{sounds.BallPop(), 0.3f},      {sounds.WinArpeggio(), 1.0f},
                          {sounds.BadClaimBuzz(), 0.6f}, {sounds.ButtonClick(), 0.1f},
                          {sounds.CountInTick(), 0.2f},  {sounds.GoTick(), 0.4f},
                          {sounds.DaubStamp(), 0.2f},    {sounds.WrongTap(), 0.25f}};
    std::set<std::string> names;
    for (const Case& c : cases) {
        const std::string& name = c.clip.Name();
        names.insert(name);
        ASSERT_FALSE(c.clip.Samples().empty()) << name;
        EXPECT_LE(c.clip.Duration(), c.longest) << name;
        EXPECT_GT(Peak(c.clip), 0.2f) << name;
        // The small margin lets a peak of exactly 0.8 pass in spite of float rounding.
        EXPECT_LE(Peak(c.clip), 0.8f + 1e-6f) << name;
        // No click where the clip starts or stops.
        EXPECT_LT(std::abs(c.clip.Samples().front()), 0.05f) << name;
        EXPECT_LT(std::abs(c.clip.Samples().back()), 0.01f) << name;
    }
    // The set drops duplicates, so eight entries mean that no two clips share a name.
    EXPECT_EQ(names.size(), 8u);
}

TEST(SoundsTest, TheBuzzIsLowTheClickHighAndTheArpeggioClimbs) {
    const Sounds sounds;
    EXPECT_LT(Pitch(sounds.BadClaimBuzz(), 0.02f, 0.3f), 200);
    EXPECT_GT(Pitch(sounds.ButtonClick(), 0.0f, 0.04f), 1000);
    EXPECT_LT(Pitch(sounds.WinArpeggio(), 0.01f, 0.09f), Pitch(sounds.WinArpeggio(), 0.32f, 0.5f));
}

} // namespace
} // namespace Quendal::Code::Content
