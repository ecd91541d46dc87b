#pragma once

#include "engine/core/Color.h"
#include "engine/core/Vec2.h"
#include "engine/objects/Component.h"

namespace Engine {

// Something drawn in the placement of its object: its colour, and whether it takes the pointer.
class Graphic : public Component {
public:
    Graphic() { AddRole(ComponentRole::Graphic); }
    Color GetColor() const { return _color; }
    void SetColor(Color color);
    // Buttons tint their target graphic; the drawn colour is colour x tint.
    Color Tint() const { return _tint; }
    void SetTint(Color tint);
    Color DrawColor() const { return _color * _tint; }
    // A graphic that takes the pointer blocks taps to what lies beneath it.
    bool RaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool value) { _raycastTarget = value; }
    // How far beyond its rectangle, on each side and in its own units, it still takes the pointer:
    // controls set apart by a gap share it, so no tap between them falls on nothing.
    Vec2 HitMargin() const { return _hitMargin; }
    void SetHitMargin(Vec2 margin) { _hitMargin = margin; }
    // Children are clipped to this object's rectangle.
    bool ClipsChildren() const { return _clipsChildren; }
    void SetClipsChildren(bool value);
    void Record(DrawRecorder& recorder) const override;

private:
    Color _color = Color::White();
    Color _tint = Color::White();
    bool _raycastTarget = true;
    Vec2 _hitMargin{};
    bool _clipsChildren = false;
};
template <> inline constexpr ComponentRole RoleOf<Graphic> = ComponentRole::Graphic;

} // namespace Engine
