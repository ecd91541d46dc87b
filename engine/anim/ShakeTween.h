#pragma once

#include "engine/anim/TimedTween.h"
#include "engine/core/Vec2.h"

namespace Engine {

// The running part of Tween::Shake: moves its object side to side around where it stands, dying
// away, on scaled time, and puts it back exactly there at the end or when the object is hidden.
class ShakeTween : public TimedTween {
public:
    void Start(float amplitude, float time, float cycles);

    void OnDisabled() override;

private:
    void Apply(float progress) override;
    void Settle() override;

    Vec2 _rest{};
    float _amplitude = 0;
    float _cycles = 0;
};

} // namespace Engine
