/*
 * Builds a clip from ready samples, a synthesis function or a file path; each way fills a fresh
 * Data block, which is const once the clip holds it.
 */
#include "engine/audio/AudioClip.h"

namespace Engine {

AudioClip::AudioClip(std::string name, std::vector<float> samples) {
    auto data = std::make_shared<Data>();
    data->name = std::move(name);
    data->samples = std::move(samples);
    _data = std::move(data);
}

AudioClip::AudioClip(std::string name, Synthesis synthesis) {
    auto data = std::make_shared<Data>();
    data->name = std::move(name);
    data->synthesis = std::move(synthesis);
    _data = std::move(data);
}

AudioClip AudioClip::FromFile(std::string name, std::string path) {
    auto data = std::make_shared<Data>();
    data->name = std::move(name);
    data->file = std::move(path);
    AudioClip clip;
    clip._data = std::move(data);
    return clip;
}

const std::string& AudioClip::File() const {
    static const std::string none;
    return _data ? _data->file : none;
}

const std::string& AudioClip::Name() const {
    static const std::string none;
    return _data ? _data->name : none;
}

const std::vector<float>& AudioClip::Samples() const {
    static const std::vector<float> none;
    if (!_data)
        return none;
    // call_once gives all copies of the clip one synthesis run, even when several threads ask at
    // once. If the synthesis throws, the next call tries again.
    if (_data->synthesis)
        std::call_once(_data->made, [this] { _data->samples = _data->synthesis(); });
    return _data->samples;
}

// Reading the length runs a pending synthesis: 22050 samples give 0.5 seconds, an empty or file
// clip 0.
float AudioClip::Duration() const {
    return static_cast<float>(Samples().size()) / static_cast<float>(SampleRate);
}

} // namespace Engine
