#pragma once

#include "engine/core/Vec2.h"

namespace Engine {

// A rectangle on the canvas: x, y is the lower-left corner (y grows upwards).
struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    constexpr Vec2 Center() const { return {x + width / 2, y + height / 2}; }
    constexpr bool Contains(Vec2 p) const {
        return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
    }
    // The same area with a positive width and height (a mirrored placement gives negative ones).
    constexpr Rect Normalized() const {
        Rect r = *this;
        if (r.width < 0) {
            r.x += r.width;
            r.width = -r.width;
        }
        if (r.height < 0) {
            r.y += r.height;
            r.height = -r.height;
        }
        return r;
    }
    constexpr bool operator==(const Rect&) const = default;
};

} // namespace Engine
