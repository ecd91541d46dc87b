#include "engine/audio/Audio.h"

#include "engine/audio/AudioState.h"
#include "engine/core/Context.h"
#include "engine/core/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace Engine {

namespace {
// A long session would otherwise grow the record without bound; tests and automation read only
// the recent plays.
constexpr std::size_t PlayedLimit = 8192;
constexpr std::size_t PlayedTrim = 1024;

using CachedChunk = AudioState::CachedChunk;

AudioState& State() {
    return Context::Current().GetAudio();
}

// SDL_mixer is loaded when a sound device first opens, not with the program: with its decoders it
// brings some twenty libraries whose loading costs a start more than anything else before the
// first frame, and silent runs (tests, headless) never need it.
struct MixerLibrary {
    void* handle = nullptr;
    decltype(&::Mix_OpenAudio) OpenAudio = nullptr;
    decltype(&::Mix_QuerySpec) QuerySpec = nullptr;
    decltype(&::Mix_CloseAudio) CloseAudio = nullptr;
    decltype(&::Mix_AllocateChannels) AllocateChannels = nullptr;
    decltype(&::Mix_MasterVolume) MasterVolume = nullptr;
    decltype(&::Mix_HaltChannel) HaltChannel = nullptr;
    decltype(&::Mix_FreeChunk) FreeChunk = nullptr;
    decltype(&::Mix_QuickLoad_RAW) QuickLoad_RAW = nullptr;
    decltype(&::Mix_GroupAvailable) GroupAvailable = nullptr;
    decltype(&::Mix_GroupOldest) GroupOldest = nullptr;
    decltype(&::Mix_Volume) Volume = nullptr;
    decltype(&::Mix_PlayChannelTimed) PlayChannelTimed = nullptr;
    decltype(&::Mix_LoadWAV_RW) LoadWAV_RW = nullptr;
};

MixerLibrary& Mixer() {
    static MixerLibrary library;
    return library;
}

#ifndef BINGO_MIXER_LINKED
#if defined(__ANDROID__)
constexpr const char* MixerFile = "libSDL2_mixer.so";
#elif defined(__APPLE__)
constexpr const char* MixerFile = "libSDL2_mixer-2.0.0.dylib";
#elif defined(_WIN32)
constexpr const char* MixerFile = "SDL2_mixer.dll";
#else
constexpr const char* MixerFile = "libSDL2_mixer-2.0.so.0";
#endif

template <class Function> bool Resolve(void* handle, const char* name, Function& function) {
    function = reinterpret_cast<Function>(SDL_LoadFunction(handle, name));
    return function != nullptr;
}
#endif

// False (SDL_GetError says why) when the library or one of its functions is missing.
bool LoadMixer() {
    MixerLibrary& mixer = Mixer();
#ifdef BINGO_MIXER_LINKED
    // A browser build has no libraries to load: the mixer is linked in.
    mixer.OpenAudio = &::Mix_OpenAudio;
    mixer.QuerySpec = &::Mix_QuerySpec;
    mixer.CloseAudio = &::Mix_CloseAudio;
    mixer.AllocateChannels = &::Mix_AllocateChannels;
    mixer.MasterVolume = &::Mix_MasterVolume;
    mixer.HaltChannel = &::Mix_HaltChannel;
    mixer.FreeChunk = &::Mix_FreeChunk;
    mixer.QuickLoad_RAW = &::Mix_QuickLoad_RAW;
    mixer.GroupAvailable = &::Mix_GroupAvailable;
    mixer.GroupOldest = &::Mix_GroupOldest;
    mixer.Volume = &::Mix_Volume;
    mixer.PlayChannelTimed = &::Mix_PlayChannelTimed;
    mixer.LoadWAV_RW = &::Mix_LoadWAV_RW;
    return true;
#else
    if (mixer.handle)
        return true;
    void* handle = SDL_LoadObject(MixerFile);
    if (!handle)
        return false;
    MixerLibrary loaded;
    loaded.handle = handle;
    if (!Resolve(handle, "Mix_OpenAudio", loaded.OpenAudio) ||
        !Resolve(handle, "Mix_QuerySpec", loaded.QuerySpec) ||
        !Resolve(handle, "Mix_CloseAudio", loaded.CloseAudio) ||
        !Resolve(handle, "Mix_AllocateChannels", loaded.AllocateChannels) ||
        !Resolve(handle, "Mix_MasterVolume", loaded.MasterVolume) ||
        !Resolve(handle, "Mix_HaltChannel", loaded.HaltChannel) ||
        !Resolve(handle, "Mix_FreeChunk", loaded.FreeChunk) ||
        !Resolve(handle, "Mix_QuickLoad_RAW", loaded.QuickLoad_RAW) ||
        !Resolve(handle, "Mix_GroupAvailable", loaded.GroupAvailable) ||
        !Resolve(handle, "Mix_GroupOldest", loaded.GroupOldest) ||
        !Resolve(handle, "Mix_Volume", loaded.Volume) ||
        !Resolve(handle, "Mix_PlayChannelTimed", loaded.PlayChannelTimed) ||
        !Resolve(handle, "Mix_LoadWAV_RW", loaded.LoadWAV_RW)) {
        SDL_UnloadObject(handle);
        return false;
    }
    mixer = loaded;
    return true;
#endif
}

bool DummyDriver() {
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    return driver && std::strcmp(driver, "dummy") == 0;
}

int MixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// Decodes a recorded clip once, in the mixer's own format; a clip that fails is remembered as
// silent, so its error is logged once.
Mix_Chunk* FileChunkFor(const AudioClip& clip) {
    CachedChunk entry;
    entry.clip = clip;
    entry.chunk = Mixer().LoadWAV_RW(SDL_RWFromFile(clip.File().c_str(), "rb"), 1);
    if (!entry.chunk)
        Log::Error("Cannot load sound " + clip.Name() + " from " + clip.File() + ": " + SDL_GetError());
    Mix_Chunk* chunk = entry.chunk;
    State().chunks.emplace(clip.GetData(), std::move(entry));
    return chunk;
}

// Converts the clip's float samples once to the device's own format and keeps the chunk.
Mix_Chunk* ChunkFor(const AudioClip& clip) {
    AudioState& device = State();
    const AudioClip::Data* data = clip.GetData();
    if (auto found = device.chunks.find(data); found != device.chunks.end())
        return found->second.chunk;
    if (!clip.File().empty())
        return FileChunkFor(clip);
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
    entry.chunk = Mixer().QuickLoad_RAW(entry.buffer.data(), length);
    if (!entry.chunk) {
        Log::Error(std::string("Cannot load sound ") + clip.Name() + ": " + SDL_GetError());
        return nullptr;
    }
    Mix_Chunk* chunk = entry.chunk;
    device.chunks.emplace(data, std::move(entry));
    return chunk;
}
} // namespace

bool Audio::Open() {
    AudioState& device = State();
    if (device.open || device.tried)
        return device.open;
    device.tried = true;
    // Tests and headless runs are always silent; the dummy driver would only burn a thread.
    if (DummyDriver()) {
        Log::Info("Sound is silent (dummy audio driver)");
        return false;
    }
    if (!LoadMixer()) {
        Log::Error(std::string("No sound library: ") + SDL_GetError());
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) < 0) {
        Log::Error(std::string("No audio: ") + SDL_GetError());
        return false;
    }
    if (Mixer().OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) < 0) {
        Log::Error(std::string("No audio device: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    if (Mixer().QuerySpec(&device.frequency, &device.format, &device.channels) == 0) {
        Log::Error(std::string("No audio format: ") + SDL_GetError());
        Mixer().CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mixer().AllocateChannels(16);
    Mixer().MasterVolume(MixerVolume(device.globalVolume));
    device.open = true;
    Log::Info("Sound device open at " + std::to_string(device.frequency) + " Hz, " +
              std::to_string(device.channels) + " channels");
    return true;
}

void Audio::Close() {
    AudioState& device = State();
    if (device.open) {
        Mixer().HaltChannel(-1);
        for (auto& [data, entry] : device.chunks)
            Mixer().FreeChunk(entry.chunk);
        device.chunks.clear();
        Mixer().CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    device.open = false;
    device.tried = false;
}

bool Audio::Silent() {
    return !State().open;
}

void Audio::SetGlobalVolume(float volume) {
    AudioState& device = State();
    device.globalVolume = std::clamp(volume, 0.0f, 1.0f);
    // The master volume scales every channel, so sounds already playing follow at once and each
    // keeps its own source volume.
    if (device.open)
        Mixer().MasterVolume(MixerVolume(device.globalVolume));
}

float Audio::GlobalVolume() {
    return State().globalVolume;
}

void Audio::SetChannelVolume(AudioChannel channel, float volume) {
    State().channelVolumes[static_cast<int>(channel)] = std::clamp(volume, 0.0f, 1.0f);
}

float Audio::ChannelVolume(AudioChannel channel) {
    return State().channelVolumes[static_cast<int>(channel)];
}

void Audio::Prepare(const AudioClip& clip) {
    // A recorded clip is read when it first plays, after the first frame, not while scenes are built.
    if (State().open && clip && clip.File().empty())
        ChunkFor(clip);
}

void Audio::PlayClip(const AudioClip& clip, float volume, AudioChannel kind) {
    AudioState& device = State();
    volume = std::clamp(volume, 0.0f, 1.0f);
    const float channelVolume = volume * device.channelVolumes[static_cast<int>(kind)];
    const float effective = channelVolume * device.globalVolume;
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
    int channel = Mixer().GroupAvailable(-1);
    if (channel < 0)
        channel = Mixer().GroupOldest(-1);
    if (channel < 0)
        return;
    Mixer().Volume(channel, MixerVolume(channelVolume));
    Mixer().PlayChannelTimed(channel, chunk, 0, -1);
}

const std::vector<Audio::Play>& Audio::Played() {
    return State().played;
}

void Audio::ClearPlayed() {
    State().played.clear();
}

} // namespace Engine
