/*
 * Reduces the interactable, hover, press and selection flags to one state, looks up that state's
 * tint and writes it to the target graphic. Pointer events let RefreshTint start a fade, which
 * OnAnimate carries on frame by frame; setters, creation, enabling and disabling apply the tint at
 * once.
 */
#include "engine/ui/Selectable.h"

#include "engine/objects/Object.h"
#include "engine/time/Time.h"

namespace Engine {

void Selectable::SetInteractable(bool value) {
    if (value == _interactable)
        return;
    _interactable = value;
    // Dropped so that the control does not come back pressed when it is made interactable again;
    // the hover flag is kept.
    if (!value)
        _pressed = false;
    RefreshTint(true);
}

void Selectable::SetColors(const ColorBlock& colors) {
    _colors = colors;
    RefreshTint(true);
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
    _targetGraphic = graphic;
    RefreshTint(true);
}

SelectionState Selectable::State() const {
    // The order of the tests is the priority. A press counts only while the pointer is over the
    // control, so dragging off it shows Selected or Normal until the pointer returns.
    if (!_interactable)
        return SelectionState::Disabled;
    if (_pressed && _hovered)
        return SelectionState::Pressed;
    if (_hovered)
        return SelectionState::Highlighted;
    if (_selected)
        return SelectionState::Selected;
    return SelectionState::Normal;
}

Color Selectable::TargetTint() const {
    Color tint = _colors.normalColor;
    switch (State()) {
    case SelectionState::Normal:
        break;
    case SelectionState::Highlighted:
        tint = _colors.highlightedColor;
        break;
    case SelectionState::Pressed:
        tint = _colors.pressedColor;
        break;
    case SelectionState::Selected:
        tint = _colors.selectedColor;
        break;
    case SelectionState::Disabled:
        tint = _colors.disabledColor;
        break;
    }
    return tint * _colors.colorMultiplier;
}

void Selectable::RefreshTint(bool instant) {
    const Color target = TargetTint();
    // A repeated call whose target has not changed takes neither branch, so a fade under way is
    // not restarted.
    if (instant || _colors.fadeDuration <= 0) {
        _fading = false;
        _currentTint = target;
        _fadeTo = target;
    } else if (target != _fadeTo || (!_fading && target != _currentTint)) {
        // Starts from the tint shown now, so a fade interrupted halfway turns to its new target
        // without a jump.
        _fadeFrom = _currentTint;
        _fadeTo = target;
        _fadeElapsed = 0;
        _fading = true;
    }
    if (Graphic* graphic = _targetGraphic.Get())
        graphic->SetTint(_currentTint);
}

void Selectable::PointerEnter() {
    _hovered = true;
    RefreshTint(false);
}

void Selectable::PointerExit() {
    _hovered = false;
    RefreshTint(false);
}

void Selectable::PointerDown(Vec2) {
    if (!_interactable)
        return;
    _hovered = true;
    _pressed = true;
    RefreshTint(false);
}

void Selectable::PointerDrag(Vec2) {}

void Selectable::PointerUp(Vec2, bool over) {
    _pressed = false;
    _hovered = over;
    RefreshTint(false);
}

void Selectable::SetSelected(bool selected) {
    if (selected == _selected)
        return;
    _selected = selected;
    RefreshTint(true);
}

void Selectable::OnCreate() {
    // A target graphic set before creation is kept; otherwise the object's own graphic is used.
    if (!_targetGraphic)
        _targetGraphic = GetObject().GetComponent<Graphic>();
    RefreshTint(true);
}

void Selectable::OnEnabled() {
    RefreshTint(true);
}

void Selectable::OnDisabled() {
    // The input system sends no exit or release to a control that is inactive in the hierarchy, so
    // both flags are cleared here.
    _hovered = false;
    _pressed = false;
    RefreshTint(true);
}

void Selectable::OnAnimate() {
    if (!_fading)
        return;
    // Unscaled, so that a paused game still shows its buttons being pressed.
    _fadeElapsed += Time::UnscaledDeltaTime();
    // A duration of zero ends the fade at once instead of dividing by it.
    const float f = _colors.fadeDuration > 0 ? _fadeElapsed / _colors.fadeDuration : 1.0f;
    if (f >= 1) {
        _currentTint = _fadeTo;
        _fading = false;
    } else {
        _currentTint = Color::Lerp(_fadeFrom, _fadeTo, f);
    }
    if (Graphic* graphic = _targetGraphic.Get())
        graphic->SetTint(_currentTint);
}

} // namespace Engine
