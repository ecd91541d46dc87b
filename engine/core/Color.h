/*
 * Gives colours their named constants and the arithmetic for blending and tinting, all by value.
 * The products do not clamp, so a factor above 1 can push a channel past 1.
 */
#pragma once

#include <algorithm>

namespace Engine {

// Four floats, 0 to 1 each.
struct Color {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }

    // a + (b - a) * f per channel, f clamped to 0..1.
    static constexpr Color Lerp(Color from, Color to, float f) {
        f = std::clamp(f, 0.0f, 1.0f);
        return {from.r + (to.r - from.r) * f, from.g + (to.g - from.g) * f, from.b + (to.b - from.b) * f,
                from.a + (to.a - from.a) * f};
    }
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    // Alpha is scaled too: White() * 0.5f gives {0.5, 0.5, 0.5, 0.5}, while WithAlpha(0.5f) leaves
    // the colour channels at 1.
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    constexpr bool operator==(const Color&) const = default;
};

} // namespace Engine
