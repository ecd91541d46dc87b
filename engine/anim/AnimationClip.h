#pragma once

#include "engine/anim/Ease.h"
#include "engine/core/Color.h"
#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"

#include <optional>
#include <string>
#include <vector>

namespace Engine {

// Key-framed values of the animated object over time. Each track is optional; a key's ease shapes
// the way from the previous key to it. Events call a named operation of a component on the object.
struct AnimationClip {
    template <class T> struct Key {
        float time;
        T value;
        Ease ease = Ease::Linear;
    };
    struct ClipEvent {
        float time;
        std::string operation;
    };

    std::string name;
    float duration = 0;
    bool loop = false;
    std::vector<Key<Vec2>> anchoredPosition;
    std::vector<Key<Vec3>> scale;
    std::vector<Key<float>> alpha; // applies to every graphic of the object, as a multiplier
    std::vector<Key<Color>> color; // the object's own graphic
    std::vector<ClipEvent> events;
};

} // namespace Engine
