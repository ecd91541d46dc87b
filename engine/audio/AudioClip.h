#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Engine {

// A short sound made by the game: mono samples in -1..1 at a fixed rate. Copies share the samples;
// an empty clip plays nothing. A synthesised clip is made when its samples are first needed (a
// sound device takes it, or it is read), so a silent run never spends its start on sounds.
class AudioClip {
public:
    static constexpr int SampleRate = 44100;

    AudioClip() = default;
    using Synthesis = std::function<std::vector<float>()>;

    AudioClip(std::string name, std::vector<float> samples);
    AudioClip(std::string name, Synthesis synthesis);
    // A recorded sound in a file (Ogg Vorbis, WAV), decoded by the sound device when it first plays
    // it; a silent run never reads it. Its samples read empty.
    static AudioClip FromFile(std::string name, std::string path);
    // The file of a recorded clip, empty for one made by the game.
    const std::string& File() const;

    const std::string& Name() const;
    const std::vector<float>& Samples() const;
    float Duration() const;
    explicit operator bool() const { return static_cast<bool>(_data); }

    struct Data {
        std::string name;
        Synthesis synthesis;
        std::string file;
        mutable std::once_flag made;
        mutable std::vector<float> samples;
    };
    const Data* GetData() const { return _data.get(); }

private:
    std::shared_ptr<const Data> _data;
};

} // namespace Engine
