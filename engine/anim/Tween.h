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

    struct ShakeArgs {
        float amplitude = 10; // canvas units, at the start
        float time = 0.3f;
        float cycles = 3;
    };
    // Shakes the object side to side around where it stands, dying away over `time` (scaled time),
    // and leaves it exactly there.
    static void Shake(Object& target, const ShakeArgs& args);
    static bool Shaking(const Object& target);
};

} // namespace Engine
