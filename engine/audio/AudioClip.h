#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

// A short sound made by the game at start-up: mono samples in -1..1 at a fixed rate.
// Copies share the samples; an empty clip plays nothing.
class AudioClip {
public:
    static constexpr int SampleRate = 44100;

    AudioClip() = default;
    AudioClip(std::string name, std::vector<float> samples);

    const std::string& Name() const;
    const std::vector<float>& Samples() const;
    float Duration() const;
    explicit operator bool() const { return static_cast<bool>(_data); }

    struct Data {
        std::string name;
        std::vector<float> samples;
    };
    const Data* GetData() const { return _data.get(); }

private:
    std::shared_ptr<const Data> _data;
};

} // namespace Engine
