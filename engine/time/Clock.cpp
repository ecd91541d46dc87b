/*
 * Adds each frame's real duration to an unscaled clock and, multiplied by the scale, to the game
 * clock; negative durations and scales count as 0, and a non-finite scale becomes 1.
 */
#include "engine/time/Clock.h"

#include <algorithm>
#include <cmath>

namespace Engine {

void Clock::Advance(double unscaledDelta) {
    unscaledDelta = std::max(0.0, unscaledDelta);
    ++_frame;
    _unscaledDeltaTime = static_cast<float>(unscaledDelta);
    _unscaledTime += unscaledDelta;
    _deltaTime = static_cast<float>(unscaledDelta * _timeScale);
    _time += unscaledDelta * _timeScale;
}

void Clock::SetTimeScale(float scale) {
    _timeScale = std::isfinite(scale) ? std::max(0.0f, scale) : 1.0f;
}

} // namespace Engine
