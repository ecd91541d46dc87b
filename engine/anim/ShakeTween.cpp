#include "engine/anim/ShakeTween.h"

#include "engine/objects/Object.h"

#include <cmath>
#include <numbers>

namespace Engine {

void ShakeTween::Start(float amplitude, float time, float cycles) {
    // A shake on a shake starts over from the place the first one keeps.
    if (!Running())
        _rest = GetObject().GetPlacement().AnchoredPosition();
    _amplitude = amplitude;
    _cycles = cycles;
    Begin(time);
}

void ShakeTween::Apply(float progress) {
    const float offset =
        _amplitude * (1 - progress) * std::sin(progress * _cycles * 2 * std::numbers::pi_v<float>);
    GetObject().GetPlacement().SetAnchoredPosition({_rest.x + offset, _rest.y});
}

void ShakeTween::OnDisabled() {
    if (Running())
        End();
}

void ShakeTween::Settle() {
    GetObject().GetPlacement().SetAnchoredPosition(_rest);
}

} // namespace Engine
