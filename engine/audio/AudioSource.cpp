/*
 * Keeps a clip, its volume and its channel, and hands them to Audio, which does the converting and
 * playing.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/Audio.h"

#include <algorithm>

namespace Engine {

void AudioSource::SetClip(AudioClip clip) {
    _clip = std::move(clip);
    Audio::Prepare(_clip);
}

void AudioSource::SetVolume(float volume) {
    _volume = std::clamp(volume, 0.0f, 1.0f);
}

void AudioSource::Play() {
    Audio::PlayClip(_clip, _volume, _channel);
}

} // namespace Engine
