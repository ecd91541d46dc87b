#include "engine/ui/Slider.h"

#include "engine/core/ChangeTracker.h"
#include "engine/objects/Object.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Engine {

void Slider::SetValue(float value) {
    Set(value, true);
}

void Slider::SetValueWithoutNotify(float value) {
    Set(value, false);
}

void Slider::SetRange(float minValue, float maxValue) {
    if (maxValue < minValue)
        std::swap(minValue, maxValue);
    _minValue = minValue;
    _maxValue = maxValue;
    Set(_value, true);
    PlaceParts();
}

void Slider::SetWholeNumbers(bool value) {
    _wholeNumbers = value;
    Set(_value, true);
}

float Slider::NormalizedValue() const {
    if (_maxValue <= _minValue)
        return 0;
    return (_value - _minValue) / (_maxValue - _minValue);
}

float Slider::Clamp(float value) const {
    value = std::clamp(value, _minValue, _maxValue);
    if (_wholeNumbers)
        value = std::round(value);
    return value;
}

void Slider::Set(float value, bool notify) {
    value = Clamp(value);
    if (value == _value)
        return;
    _value = value;
    PlaceParts();
    ChangeTracker::Mark();
    if (notify)
        _onValueChanged.RaiseGuarded("value listener of " + GetObject().Name(), _value);
}

void Slider::ValueFromPointer(Vec2 canvasPosition) {
    if (!Interactable())
        return;
    const Rect rect = GetObject().GetPlacement().WorldRect();
    if (rect.width <= 0)
        return;
    const float t = std::clamp((canvasPosition.x - rect.x) / rect.width, 0.0f, 1.0f);
    SetValue(_minValue + t * (_maxValue - _minValue));
}

void Slider::PointerDown(Vec2 canvasPosition) {
    Selectable::PointerDown(canvasPosition);
    ValueFromPointer(canvasPosition);
}

void Slider::PointerDrag(Vec2 canvasPosition) {
    if (Pressed())
        ValueFromPointer(canvasPosition);
}

void Slider::OnCreate() {
    Selectable::OnCreate();
    PlaceParts();
}

void Slider::PlaceParts() {
    const float t = NormalizedValue();
    // Only the horizontal anchors move, so the scene keeps its own heights and insets.
    if (Object* fill = _fill.Get()) {
        Placement& placement = fill->GetPlacement();
        const Vec2 min{0, placement.AnchorMin().y};
        const Vec2 max{t, placement.AnchorMax().y};
        if (placement.AnchorMin() != min || placement.AnchorMax() != max)
            placement.SetAnchors(min, max);
    }
    if (Object* handle = _handle.Get()) {
        Placement& placement = handle->GetPlacement();
        const Vec2 min{t, placement.AnchorMin().y};
        const Vec2 max{t, placement.AnchorMax().y};
        if (placement.AnchorMin() != min || placement.AnchorMax() != max)
            placement.SetAnchors(min, max);
    }
}

} // namespace Engine
