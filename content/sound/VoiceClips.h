#pragma once

#include "engine/audio/AudioClip.h"

#include <string>
#include <vector>

namespace Quendal::Code::Content {

// The caller's recorded voice, made at build time into the assets' "voice" folder (one Ogg Vorbis
// file a clip, named after what it says: "B7.ogg", "Ready.ogg", "Bingo.ogg"). Clips name their
// files only; the sound device reads one when it first plays it.
class VoiceClips {
public:
    // "B1" ... "O75", in the order of their numbers.
    static std::vector<Engine::AudioClip> Balls();
    // The count-in's words and the win: "Ready", "Steady", "Go", "Bingo".
    static Engine::AudioClip Word(const std::string& name);
};

} // namespace Quendal::Code::Content
