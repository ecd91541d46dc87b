#pragma once

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/objects/Component.h"

namespace Engine {

// A sound of a scene object: one clip at a volume, scaled by the global volume when it plays.
class AudioSource : public Component {
public:
    const AudioClip& Clip() const { return _clip; }
    // The clip is made ready in the device's format here, while the scene is built.
    void SetClip(AudioClip clip);
    float Volume() const { return _volume; }
    void SetVolume(float volume);
    AudioChannel Channel() const { return _channel; }
    void SetChannel(AudioChannel channel) { _channel = channel; }
    void Play();

private:
    AudioClip _clip;
    float _volume = 1;
    AudioChannel _channel = AudioChannel::Effects;
};

} // namespace Engine
