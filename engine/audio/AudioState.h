#pragma once

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <map>
#include <vector>

struct Mix_Chunk;

namespace Engine {

// A context's sound device: whether it opened, its format, the global volume, what played, and
// every clip converted to the device's format.
struct AudioState {
    struct CachedChunk {
        AudioClip clip; // keeps the samples, and so the cache key, alive
        std::vector<std::uint8_t> buffer;
        Mix_Chunk* chunk = nullptr;
    };

    bool open = false;
    bool tried = false;
    int frequency = 0;
    std::uint16_t format = 0;
    int channels = 0;
    float globalVolume = 1;
    // One per AudioChannel.
    float channelVolumes[2] = {1, 1};
    std::vector<Audio::Play> played;
    std::map<const AudioClip::Data*, CachedChunk> chunks;
};

} // namespace Engine
