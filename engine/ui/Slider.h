#pragma once

#include "engine/events/Event.h"
#include "engine/objects/Ref.h"
#include "engine/ui/Selectable.h"

#include <vector>

namespace Engine {

class Image;

// A horizontal slider: value in [min, max], dragged by its knob or by a tap on the track. Its
// fill and knob are child objects that it places itself.
class Slider : public Selectable {
public:
    float Value() const { return _value; }
    // Clamps, and fires the change listeners when the value changes.
    void SetValue(float value);
    // For loading state: changes the value and fires nothing.
    void SetValueWithoutNotify(float value);
    float MinValue() const { return _minValue; }
    float MaxValue() const { return _maxValue; }
    void SetRange(float minValue, float maxValue);
    bool WholeNumbers() const { return _wholeNumbers; }
    void SetWholeNumbers(bool value);
    // Where the value stands along the track, 0 at its left end and 1 at its right.
    float NormalizedValue() const;
    // Values, rising, that stand at evenly spaced points along the track, the first and last at its
    // ends: the knob stands on them (in proportion between two), and a pointer picks the nearest.
    // The end ones stand for all that lies beyond them, so there a pointer picks the range's ends.
    // Fewer than two: an even track.
    void SetStops(std::vector<float> stops);
    const std::vector<float>& Stops() const { return _stops; }

    Event<float>& OnValueChanged() { return _onValueChanged; }

    // Scene parts: the fill rectangle (anchored to the left, stretched to the value) and the knob.
    void SetFillRect(Object* fill) {
        _fill = fill;
        PlaceParts();
    }
    void SetHandleRect(Object* handle) {
        _handle = handle;
        PlaceParts();
    }

    void PointerDown(Vec2 canvasPosition) override;
    void PointerDrag(Vec2 canvasPosition) override;
    void OnCreate() override;

private:
    float Clamp(float value) const;
    void Set(float value, bool notify);
    void ValueFromPointer(Vec2 canvasPosition);
    void PlaceParts();

    float ValueAt(float trackFraction) const;

    std::vector<float> _stops;
    float _value = 0;
    float _minValue = 0;
    float _maxValue = 1;
    bool _wholeNumbers = false;
    Event<float> _onValueChanged;
    ObjectRef _fill;
    ObjectRef _handle;
};

} // namespace Engine
