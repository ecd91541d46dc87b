#pragma once

#include "engine/core/Color.h"
#include "engine/objects/Ref.h"
#include "engine/ui/ColorBlock.h"
#include "engine/ui/Graphic.h"

namespace Engine {

enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

// A control that takes the pointer: buttons, sliders and drop-downs. It tints its target graphic
// by state (normal, highlighted, pressed, selected, disabled), fading over the block's duration.
class Selectable : public Component {
public:
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool value);
    const ColorBlock& Colors() const { return _colors; }
    void SetColors(const ColorBlock& colors);
    Graphic* TargetGraphic() const { return _targetGraphic.Get(); }
    void SetTargetGraphic(Graphic* graphic);

    SelectionState State() const;
    // The tint currently applied to the target graphic (mid-fade while a change fades).
    Color CurrentTint() const { return _currentTint; }

    // Pointer routing, from the input system.
    virtual void PointerEnter();
    virtual void PointerExit();
    virtual void PointerDown(Vec2 canvasPosition);
    virtual void PointerDrag(Vec2 canvasPosition);
    // Release; `over` tells whether the pointer is still over this control.
    virtual void PointerUp(Vec2 canvasPosition, bool over);
    void SetSelected(bool selected);

    void OnCreate() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnAnimate() override;

protected:
    bool Hovered() const { return _hovered; }
    bool Pressed() const { return _pressed; }
    void RefreshTint(bool instant);

private:
    Color TargetTint() const;

    bool _interactable = true;
    ColorBlock _colors;
    Ref<Graphic> _targetGraphic;
    bool _hovered = false;
    bool _pressed = false;
    bool _selected = false;
    Color _currentTint = Color::White();
    Color _fadeFrom = Color::White();
    Color _fadeTo = Color::White();
    float _fadeElapsed = 0;
    bool _fading = false;
};

} // namespace Engine
