#pragma once

#include "engine/core/Vec2.h"
#include "engine/objects/Component.h"

#include <cstdint>

namespace Engine {

// The running part of Tween::Shake: moves its object side to side around where it stands, dying
// away, on scaled time, and puts it back exactly there at the end or when the object is hidden.
class ShakeTween : public Component {
public:
    void Start(float amplitude, float time, float cycles);
    bool Running() const { return _running; }

    void OnAnimate() override;
    void OnDisabled() override;

private:
    void Finish();

    Vec2 _rest{};
    float _amplitude = 0;
    float _time = 0;
    float _cycles = 0;
    float _elapsed = 0;
    bool _running = false;
    std::uint64_t _startFrame = 0;
};

} // namespace Engine
