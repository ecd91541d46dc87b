#pragma once

#include "engine/audio/AudioClip.h"

#include <string>
#include <vector>

namespace Engine {

// The sound back end: SDL2_mixer when a device opens, otherwise a silent one. Both record what
// played, which is how tests and automation hear the game.
class Audio {
public:
    struct Play {
        std::string clip;
        float volume;          // the source's volume
        float effectiveVolume; // after the global volume
    };

    // Opens the device (false: silent from now on). Safe to call more than once.
    static bool Open();
    static void Close();
    static bool Silent();

    static void SetGlobalVolume(float volume); // clamped to 0..1
    static float GlobalVolume();

    // Converts the clip to the open device's format now rather than on its first play.
    static void Prepare(const AudioClip& clip);
    static void PlayClip(const AudioClip& clip, float volume);
    static const std::vector<Play>& Played();
    static void ClearPlayed();
};

} // namespace Engine
