#pragma once

#include "engine/anim/Ease.h"
#include "engine/anim/TimedTween.h"
#include "engine/core/Vec3.h"

namespace Engine {

// The running part of Tween::ScaleFrom: grows its object from a scale back to the object's own
// scale on scaled time. It stays on the object when done, idle, and is reused by the next tween.
class ScaleFromTween : public TimedTween {
public:
    void Start(Vec3 from, Vec3 to, float time, Ease ease);
    // The scale the object ends at.
    Vec3 Target() const { return _to; }

private:
    void Apply(float progress) override;
    void Settle() override;

    Vec3 _from{};
    Vec3 _to{1, 1, 1};
    Ease _ease = Ease::OutCubic;
};

} // namespace Engine
