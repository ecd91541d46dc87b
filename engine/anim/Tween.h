#pragma once

#include "engine/anim/Ease.h"
#include "engine/core/Vec3.h"

namespace Engine {

class Object;

// Tweens that act on an object and stop with it.
class Tween {
public:
    struct ScaleFromArgs {
        Vec3 from{0, 0, 0};
        float time = 0.5f;
        Ease ease = Ease::OutCubic;
    };
    // Sets the object's scale to `from` and grows it back to its own scale over `time` (scaled time).
    static void ScaleFrom(Object& target, const ScaleFromArgs& args);
};

} // namespace Engine
