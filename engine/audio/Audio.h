#pragma once

#include "engine/audio/AudioClip.h"

#include <string>
#include <vector>

namespace Engine {

// Sounds of one kind share a volume of their own, so a player can silence one kind and keep the other.
enum class AudioChannel { Effects, Voice };

// The sound back end: SDL2_mixer when a device opens, otherwise a silent one. Both record what
// played, which is how tests and automation hear the game.
class Audio {
public:
    struct Play {
        std::string clip;
        float volume;          // the source's volume
        float effectiveVolume; // after the channel's and the global volume
    };

    // Opens the device (false: silent from now on). Safe to call more than once.
    static bool Open();
    static void Close();
    static bool Silent();

    static void SetGlobalVolume(float volume); // clamped to 0..1
    static float GlobalVolume();
    static void SetChannelVolume(AudioChannel channel, float volume); // clamped to 0..1
    static float ChannelVolume(AudioChannel channel);

    // Converts the clip to the open device's format now rather than on its first play.
    static void Prepare(const AudioClip& clip);
    static void PlayClip(const AudioClip& clip, float volume, AudioChannel channel = AudioChannel::Effects);
    static const std::vector<Play>& Played();
    static void ClearPlayed();
};

} // namespace Engine
