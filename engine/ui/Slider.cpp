/*
 * Holds a value within a range and shows it by moving the horizontal anchors of a fill and a
 * handle. A pointer position becomes a fraction of the track, ValueAt turns that into a value, and
 * Set clamps it, stores it, places the parts and then tells the listeners. With two or more stops
 * the track is split into equal steps between them, however unequal their values are.
 */
#include "engine/ui/Slider.h"

#include "engine/core/ChangeTracker.h"
#include "engine/objects/Object.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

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
    // Needed even when the value stays the same: 5 in a range of 0 to 10 sits at 0.5, but in 0 to
    // 20 at 0.25.
    PlaceParts();
}

void Slider::SetWholeNumbers(bool value) {
    _wholeNumbers = value;
    Set(_value, true);
}

float Slider::NormalizedValue() const {
    if (_stops.size() >= 2) {
        if (_value <= _stops.front())
            return 0;
        const float steps = static_cast<float>(_stops.size() - 1);
        for (std::size_t i = 1; i < _stops.size(); ++i) {
            if (_value <= _stops[i]) {
                const float span = _stops[i] - _stops[i - 1];
                const float within = span > 0 ? (_value - _stops[i - 1]) / span : 1;
                // With stops 1, 10 and 100, the value 55 lies halfway through the second step: (1
                // + 0.5) / 2 = 0.75.
                return (static_cast<float>(i - 1) + within) / steps;
            }
        }
        return 1;
    }
    // An empty range shows as 0 and avoids dividing by zero.
    if (_maxValue <= _minValue)
        return 0;
    return (_value - _minValue) / (_maxValue - _minValue);
}

void Slider::SetStops(std::vector<float> stops) {
    // NormalizedValue scans for the first stop not below the value, which needs ascending order.
    // The current value is not moved to a stop.
    std::sort(stops.begin(), stops.end());
    _stops = std::move(stops);
    PlaceParts();
}

float Slider::ValueAt(float trackFraction) const {
    if (_stops.size() < 2)
        return _minValue + trackFraction * (_maxValue - _minValue);
    // With three stops, a fraction of 0.7 gives 1.4, which rounds to index 1, the middle stop.
    const auto nearest =
        static_cast<std::size_t>(std::lround(trackFraction * static_cast<float>(_stops.size() - 1)));
    // The ends of the track give the limits of the range rather than the outer stops, so both
    // limits stay within reach.
    if (nearest == 0)
        return _minValue;
    if (nearest >= _stops.size() - 1)
        return _maxValue;
    return _stops[nearest];
}

float Slider::Clamp(float value) const {
    value = std::clamp(value, _minValue, _maxValue);
    if (_wholeNumbers)
        value = std::round(value);
    return value;
}

void Slider::Set(float value, bool notify) {
    value = Clamp(value);
    // Compared after clamping and rounding, so dragging past an end or within one whole number
    // raises no event.
    if (value == _value)
        return;
    _value = value;
    // The value and the parts are up to date before listeners run, so a listener that reads the
    // slider sees the new state.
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
    SetValue(ValueAt(std::clamp((canvasPosition.x - rect.x) / rect.width, 0.0f, 1.0f)));
}

void Slider::PointerDown(Vec2 canvasPosition) {
    // The base call comes first because it sets the pressed flag that PointerDrag checks; on a
    // disabled slider it stays unset.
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
        // Both anchors take the same fraction, so the handle moves along the track, while the fill
        // stretches from 0 to it.
        const Vec2 min{t, placement.AnchorMin().y};
        const Vec2 max{t, placement.AnchorMax().y};
        if (placement.AnchorMin() != min || placement.AnchorMax() != max)
            placement.SetAnchors(min, max);
    }
}

} // namespace Engine
