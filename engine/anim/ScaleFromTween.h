#pragma once

#include "engine/anim/Ease.h"
#include "engine/core/Vec3.h"
#include "engine/objects/Component.h"

#include <cstdint>

namespace Engine {

// The running part of Tween::ScaleFrom: grows its object from a scale back to the object's own
// scale on scaled time. It stays on the object when done, idle, and is reused by the next tween.
class ScaleFromTween : public Component {
public:
    void Start(Vec3 from, Vec3 to, float time, Ease ease);
    bool Running() const { return _running; }
    // The scale the object ends at.
    Vec3 Target() const { return _to; }

    void OnAnimate() override;

private:
    void Finish();

    Vec3 _from{};
    Vec3 _to{1, 1, 1};
    float _time = 0;
    float _elapsed = 0;
    Ease _ease = Ease::OutCubic;
    bool _running = false;
    std::uint64_t _startFrame = 0;
};

} // namespace Engine
