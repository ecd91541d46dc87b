/*
 * Synthesises the sound effects from sine waves instead of loading recordings. Each maker follows
 * the same path: Silence sets the clip's length, Add mixes one or more tones into it, and Finish
 * limits the peak. Times are in seconds and are turned into sample counts at the AudioClip rate.
 * The constructor gives each clip a name and its maker function.
 */
#include "content/sound/Sounds.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace Quendal::Code::Content {

namespace {
using Engine::AudioClip;

constexpr float Rate = static_cast<float>(AudioClip::SampleRate);
constexpr float TwoPi = 2 * std::numbers::pi_v<float>;

// Rounds to whole samples; the length must not be negative, as it becomes an unsigned size.
std::vector<float> Silence(float seconds) {
    return std::vector<float>(static_cast<std::size_t>(std::lround(seconds * Rate)), 0.0f);
}

// A linear rise, an exponential fall and a short fade to exactly zero at the end.
float Envelope(float t, float length, float attack, float decay) {
    // Eight milliseconds of fade, since a wave cut off at full level ends in an audible click.
    constexpr float Release = 0.008f;
    const float rise = attack > 0 ? std::min(1.0f, t / attack) : 1.0f;
    // Decay is the time in which the level falls to about 37 percent, counted from the end of the
    // attack. In the ball pop, with attack 0.003 and decay 0.04, that point is at 0.043 seconds. A
    // decay of 0 means no fall, and an attack of 0 a start at full level.
    const float fall = decay > 0 ? std::exp(-std::max(0.0f, t - attack) / decay) : 1.0f;
    const float fade = std::clamp((length - t) / Release, 0.0f, 1.0f);
    return rise * fall * fade;
}

// The makers fill this with designated initialisers, which must follow the order of declaration,
// so moving a field breaks them. Both frequencies must be above zero, because the glide uses their
// ratio.
struct Tone {
    float start = 0;
    float length = 0.1f;
    float fromHz = 440;
    float toHz = 440; // an exponential glide from fromHz
    float level = 0.5f;
    float attack = 0.004f;
    float decay = 0.1f;
    // Levels of the 2nd and 3rd harmonics; odd harmonics up to the 9th make a buzz.
    float second = 0;
    float third = 0;
    bool buzz = false;
};

// Adds to what the buffer already holds, so tones may overlap. A tone running past the end is cut
// off there and does not lengthen the clip.
void Add(std::vector<float>& samples, const Tone& tone) {
    const auto first = static_cast<std::size_t>(std::lround(tone.start * Rate));
    const auto count = static_cast<std::size_t>(std::lround(tone.length * Rate));
    float phase = 0;
    for (std::size_t i = 0; i < count && first + i < samples.size(); ++i) {
        const float t = static_cast<float>(i) / Rate;
        // Equal times give equal pitch ratios: from 780 to 330 Hz the halfway point is about 507
        // Hz, not 555. With equal ends the ratio is 1 and the pitch stays put.
        const float hz = tone.fromHz * std::pow(tone.toHz / tone.fromHz, t / tone.length);
        // The phase is summed sample by sample, so the wave stays continuous while the pitch
        // glides.
        phase += TwoPi * hz / Rate;
        float wave = std::sin(phase) + tone.second * std::sin(2 * phase) + tone.third * std::sin(3 * phase);
        // Each odd harmonic is weakened by its own number, as in a square wave, which gives the
        // rough edge.
        if (tone.buzz)
            for (int k = 3; k <= 9; k += 2)
                wave += std::sin(static_cast<float>(k) * phase) / static_cast<float>(k);
        samples[first + i] += tone.level * Envelope(t, tone.length, tone.attack, tone.decay) * wave;
    }
}

// Keeps the loudest sample at `peak`, so no clip distorts when tones overlap.
std::vector<float> Finish(std::vector<float> samples, float peak) {
    float loudest = 0;
    for (float s : samples)
        loudest = std::max(loudest, std::abs(s));
    // Clips are turned down but never up, and an all-silent one stays clear of a division by zero.
    // With a loudest sample of 1.0 and a peak of 0.8, everything is scaled by 0.8.
    if (loudest > peak)
        for (float& s : samples)
            s *= peak / loudest;
    return samples;
}

std::vector<float> MakeBallPop() {
    auto samples = Silence(0.14f);
    Add(samples,
        {.length = 0.14f, .fromHz = 780, .toHz = 330, .level = 0.45f, .attack = 0.003f, .decay = 0.04f});
    return Finish(std::move(samples), 0.5f);
}

std::vector<float> MakeWinArpeggio() {
    // C major climbing to the octave, each note ringing under the next.
    const float notes[] = {523.25f, 659.25f, 783.99f, 1046.5f};
    // The last note starts at 0.3 and lasts 0.45, which fills the 0.75 seconds exactly. Longer
    // notes or a wider spacing need a longer buffer.
    auto samples = Silence(0.75f);
    for (int i = 0; i < 4; ++i) {
        const bool last = i == 3;
        Add(samples, {.start = 0.1f * static_cast<float>(i),
                      .length = last ? 0.45f : 0.3f,
                      .fromHz = notes[i],
                      .toHz = notes[i],
                      .level = 0.35f,
                      .attack = 0.005f,
                      .decay = last ? 0.18f : 0.09f,
                      .second = 0.35f,
                      .third = 0.15f});
    }
    return Finish(std::move(samples), 0.8f);
}

std::vector<float> MakeBadClaimBuzz() {
    auto samples = Silence(0.45f);
    Add(samples, {.length = 0.45f,
                  .fromHz = 130,
                  .toHz = 98,
                  .level = 0.3f,
                  .attack = 0.012f,
                  .decay = 0.35f,
                  .buzz = true});
    return Finish(std::move(samples), 0.7f);
}

std::vector<float> MakeButtonClick() {
    auto samples = Silence(0.05f);
    Add(samples, {.length = 0.05f,
                  .fromHz = 1600,
                  .toHz = 1200,
                  .level = 0.4f,
                  .attack = 0.001f,
                  .decay = 0.012f,
                  .second = 0.2f});
    return Finish(std::move(samples), 0.5f);
}

std::vector<float> MakeCountInTick() {
    auto samples = Silence(0.09f);
    Add(samples, {.length = 0.09f,
                  .fromHz = 988,
                  .toHz = 988,
                  .level = 0.4f,
                  .attack = 0.002f,
                  .decay = 0.03f,
                  .second = 0.25f});
    return Finish(std::move(samples), 0.5f);
}

// Higher than the count-in tick, 1318.5 against 988 Hz, and over three times as long, so the two
// are easy to tell apart.
std::vector<float> MakeGoTick() {
    auto samples = Silence(0.3f);
    Add(samples, {.length = 0.3f,
                  .fromHz = 1318.5f,
                  .toHz = 1318.5f,
                  .level = 0.4f,
                  .attack = 0.003f,
                  .decay = 0.1f,
                  .second = 0.3f,
                  .third = 0.1f});
    return Finish(std::move(samples), 0.6f);
}
// A soft, low thump with a short bright edge, like a dauber pressed on paper.
std::vector<float> MakeDaubStamp() {
    // Both tones start at once. Their levels add up to 0.62 at most, above the 0.55 that Finish
    // allows, so the sum may be scaled down.
    auto samples = Silence(0.12f);
    Add(samples,
        {.length = 0.12f, .fromHz = 240, .toHz = 120, .level = 0.5f, .attack = 0.002f, .decay = 0.035f});
    Add(samples,
        {.length = 0.03f, .fromHz = 2200, .toHz = 1800, .level = 0.12f, .attack = 0.001f, .decay = 0.008f});
    return Finish(std::move(samples), 0.55f);
}

// Two quick dull knocks, falling: not the claim's buzz, but plainly "not that one".
std::vector<float> MakeWrongTap() {
    // The second knock starts at 0.08 and ends at 0.17, inside the buffer, and overlaps the first
    // by a hundredth of a second.
    auto samples = Silence(0.18f);
    for (int i = 0; i < 2; ++i)
        Add(samples, {.start = 0.08f * static_cast<float>(i),
                      .length = 0.09f,
                      .fromHz = i == 0 ? 330.0f : 262.0f,
                      .toHz = i == 0 ? 300.0f : 230.0f,
                      .level = 0.35f,
                      .attack = 0.002f,
                      .decay = 0.03f,
                      .third = 0.3f});
    return Finish(std::move(samples), 0.5f);
}
} // namespace

Sounds::Sounds()
    : _ballPop("BallPop", MakeBallPop), _winArpeggio("WinArpeggio", MakeWinArpeggio),
      _badClaimBuzz("BadClaimBuzz", MakeBadClaimBuzz), _buttonClick("ButtonClick", MakeButtonClick),
      _countInTick("CountInTick", MakeCountInTick), _goTick("GoTick", MakeGoTick),
      _daubStamp("DaubStamp", MakeDaubStamp), _wrongTap("WrongTap", MakeWrongTap) {}

} // namespace Quendal::Code::Content
