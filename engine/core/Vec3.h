/*
 * Three floats, zero unless set, compared member by member; XY() drops z.
 */
#pragma once

#include "engine/core/Vec2.h"

namespace Engine {

struct Vec3 {
    float x = 0;
    float y = 0;
    float z = 0;

    constexpr Vec2 XY() const { return {x, y}; }
    constexpr bool operator==(const Vec3&) const = default;
};

} // namespace Engine
