#pragma once

#include "engine/audio/AudioClip.h"

namespace Quendal::Code::Content {

// Every sound of the game, synthesised once when first needed: short tones with soft edges, so that
// nothing clicks at the start or the end of a clip.
class Sounds {
public:
    Sounds();

    // A soft pop as a ball drops into the tube.
    const Engine::AudioClip& BallPop() const { return _ballPop; }
    // A bright rising arpeggio for a winning claim.
    const Engine::AudioClip& WinArpeggio() const { return _winArpeggio; }
    // A low buzz for a claim without a line.
    const Engine::AudioClip& BadClaimBuzz() const { return _badClaimBuzz; }
    const Engine::AudioClip& ButtonClick() const { return _buttonClick; }
    // The count-in's ticks, and the higher one on "go".
    const Engine::AudioClip& CountInTick() const { return _countInTick; }
    const Engine::AudioClip& GoTick() const { return _goTick; }
    // A daub pressed on a called number, and a tap on one that was not called.
    const Engine::AudioClip& DaubStamp() const { return _daubStamp; }
    const Engine::AudioClip& WrongTap() const { return _wrongTap; }

private:
    Engine::AudioClip _ballPop;
    Engine::AudioClip _winArpeggio;
    Engine::AudioClip _badClaimBuzz;
    Engine::AudioClip _buttonClick;
    Engine::AudioClip _countInTick;
    Engine::AudioClip _goTick;
    Engine::AudioClip _daubStamp;
    Engine::AudioClip _wrongTap;
};

} // namespace Quendal::Code::Content
