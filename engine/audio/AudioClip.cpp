#include "engine/audio/AudioClip.h"

namespace Engine {

AudioClip::AudioClip(std::string name, std::vector<float> samples)
    : _data(std::make_shared<const Data>(Data{std::move(name), std::move(samples)})) {}

const std::string& AudioClip::Name() const {
    static const std::string none;
    return _data ? _data->name : none;
}

const std::vector<float>& AudioClip::Samples() const {
    static const std::vector<float> none;
    return _data ? _data->samples : none;
}

float AudioClip::Duration() const {
    return static_cast<float>(Samples().size()) / static_cast<float>(SampleRate);
}

} // namespace Engine
