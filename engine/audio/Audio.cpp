#include "engine/audio/Audio.h"

#include "engine/core/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>

namespace Engine {

namespace {
// A long session would otherwise grow the record without bound; tests and automation read only
// the recent plays.
constexpr std::size_t PlayedLimit = 8192;
constexpr std::size_t PlayedTrim = 1024;

struct CachedChunk {
    AudioClip clip; // keeps the samples, and so the cache key, alive
    std::vector<Uint8> buffer;
    Mix_Chunk* chunk = nullptr;
};

struct Device {
    bool open = false;
    bool tried = false;
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    float globalVolume = 1;
    std::vector<Audio::Play> played;
    std::map<const AudioClip::Data*, CachedChunk> chunks;
};

Device& State() {
    static Device device;
    return device;
}

bool DummyDriver() {
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    return driver && std::strcmp(driver, "dummy") == 0;
}

int MixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// Converts the clip's float samples once to the device's own format and keeps the chunk.
Mix_Chunk* ChunkFor(const AudioClip& clip) {
    Device& device = State();
    const AudioClip::Data* data = clip.GetData();
    if (auto found = device.chunks.find(data); found != device.chunks.end())
        return found->second.chunk;
    const auto& samples = clip.Samples();
    if (samples.empty())
        return nullptr;
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_F32SYS, 1, AudioClip::SampleRate, device.format,
                          static_cast<Uint8>(device.channels), device.frequency) < 0) {
        Log::Error(std::string("Cannot convert sound ") + clip.Name() + ": " + SDL_GetError());
        return nullptr;
    }
    CachedChunk entry;
    entry.clip = clip;
    cvt.len = static_cast<int>(samples.size() * sizeof(float));
    entry.buffer.resize(static_cast<std::size_t>(cvt.len) *
                        static_cast<std::size_t>(std::max(1, cvt.len_mult)));
    std::memcpy(entry.buffer.data(), samples.data(), static_cast<std::size_t>(cvt.len));
    cvt.buf = entry.buffer.data();
    if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
        Log::Error(std::string("Cannot convert sound ") + clip.Name() + ": " + SDL_GetError());
        return nullptr;
    }
    const auto length = static_cast<Uint32>(cvt.needed ? cvt.len_cvt : cvt.len);
    entry.buffer.resize(length);
    entry.chunk = Mix_QuickLoad_RAW(entry.buffer.data(), length);
    if (!entry.chunk) {
        Log::Error(std::string("Cannot load sound ") + clip.Name() + ": " + Mix_GetError());
        return nullptr;
    }
    Mix_Chunk* chunk = entry.chunk;
    device.chunks.emplace(data, std::move(entry));
    return chunk;
}
} // namespace

bool Audio::Open() {
    Device& device = State();
    if (device.open || device.tried)
        return device.open;
    device.tried = true;
    // Tests and headless runs are always silent; the dummy driver would only burn a thread.
    if (DummyDriver()) {
        Log::Info("Sound is silent (dummy audio driver)");
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) < 0) {
        Log::Error(std::string("No audio: ") + SDL_GetError());
        return false;
    }
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) < 0) {
        Log::Error(std::string("No audio device: ") + Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    if (Mix_QuerySpec(&device.frequency, &device.format, &device.channels) == 0) {
        Log::Error(std::string("No audio format: ") + Mix_GetError());
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(16);
    Mix_MasterVolume(MixerVolume(device.globalVolume));
    device.open = true;
    Log::Info("Sound device open at " + std::to_string(device.frequency) + " Hz, " +
              std::to_string(device.channels) + " channels");
    return true;
}

void Audio::Close() {
    Device& device = State();
    if (device.open) {
        Mix_HaltChannel(-1);
        for (auto& [data, entry] : device.chunks)
            Mix_FreeChunk(entry.chunk);
        device.chunks.clear();
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    device.open = false;
    device.tried = false;
}

bool Audio::Silent() {
    return !State().open;
}

void Audio::SetGlobalVolume(float volume) {
    Device& device = State();
    device.globalVolume = std::clamp(volume, 0.0f, 1.0f);
    // The master volume scales every channel, so sounds already playing follow at once and each
    // keeps its own source volume.
    if (device.open)
        Mix_MasterVolume(MixerVolume(device.globalVolume));
}

float Audio::GlobalVolume() {
    return State().globalVolume;
}

void Audio::Prepare(const AudioClip& clip) {
    if (State().open && clip)
        ChunkFor(clip);
}

void Audio::PlayClip(const AudioClip& clip, float volume) {
    Device& device = State();
    volume = std::clamp(volume, 0.0f, 1.0f);
    const float effective = volume * device.globalVolume;
    if (device.played.size() >= PlayedLimit)
        device.played.erase(device.played.begin(), device.played.begin() + PlayedTrim);
    device.played.push_back({clip.Name(), volume, effective});
    if (!device.open || !clip || effective <= 0)
        return;
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk)
        return;
    // The channel's volume is set before the sound starts on it, so no sample plays at the volume
    // of the sound before; with every channel busy the oldest sound gives way.
    int channel = Mix_GroupAvailable(-1);
    if (channel < 0)
        channel = Mix_GroupOldest(-1);
    if (channel < 0)
        return;
    Mix_Volume(channel, MixerVolume(volume));
    Mix_PlayChannel(channel, chunk, 0);
}

const std::vector<Audio::Play>& Audio::Played() {
    return State().played;
}

void Audio::ClearPlayed() {
    State().played.clear();
}

} // namespace Engine
