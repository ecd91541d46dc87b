#include "engine/anim/ShakeTween.h"

#include "engine/objects/Object.h"
#include "engine/time/Time.h"

#include <cmath>
#include <numbers>

namespace Engine {

void ShakeTween::Start(float amplitude, float time, float cycles) {
    // A shake on a shake starts over from the place the first one keeps.
    if (!_running)
        _rest = GetObject().GetPlacement().AnchoredPosition();
    _amplitude = amplitude;
    _time = time;
    _cycles = cycles;
    _elapsed = 0;
    _running = time > 0;
    _startFrame = Time::Frame();
}

void ShakeTween::OnAnimate() {
    if (!_running)
        return;
    const float delta = Time::DeltaTime();
    if (delta <= 0 || Time::Frame() == _startFrame)
        return;
    _elapsed += delta;
    if (_elapsed >= _time) {
        Finish();
        return;
    }
    const float progress = _elapsed / _time;
    const float offset =
        _amplitude * (1 - progress) * std::sin(progress * _cycles * 2 * std::numbers::pi_v<float>);
    GetObject().GetPlacement().SetAnchoredPosition({_rest.x + offset, _rest.y});
}

void ShakeTween::OnDisabled() {
    if (_running)
        Finish();
}

void ShakeTween::Finish() {
    _running = false;
    GetObject().GetPlacement().SetAnchoredPosition(_rest);
}

} // namespace Engine
