#pragma once

#include "engine/core/Rect.h"
#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"

namespace Engine {

class Object;

// The rectangular placement of a scene object, in canvas units with y growing upwards.
// The pivot sits at the anchor reference point plus the anchored position; anchors are fractions
// of the parent's rectangle (equal anchors pin a point, different anchors stretch the size).
class Placement {
public:
    explicit Placement(Object& owner) : _owner(owner) {}

    Vec2 AnchoredPosition() const { return _anchoredPosition; }
    void SetAnchoredPosition(Vec2 position);
    // The local position is the anchored position plus a depth that nothing draws.
    Vec3 LocalPosition() const { return {_anchoredPosition.x, _anchoredPosition.y, _z}; }
    void SetLocalPosition(Vec3 position);
    Vec3 LocalScale() const { return _localScale; }
    void SetLocalScale(Vec3 scale);
    Vec2 Size() const { return _size; }
    void SetSize(Vec2 size);
    Vec2 AnchorMin() const { return _anchorMin; }
    Vec2 AnchorMax() const { return _anchorMax; }
    void SetAnchors(Vec2 anchorMin, Vec2 anchorMax);
    void SetAnchor(Vec2 anchor) { SetAnchors(anchor, anchor); }
    Vec2 Pivot() const { return _pivot; }
    void SetPivot(Vec2 pivot);
    // Stretch to fill the parent, with optional insets.
    void Fill(float inset = 0);

    // The size of the rectangle after stretching anchors are applied, before scale.
    Vec2 RectSize() const;
    // The pivot on the canvas, and the scale that applies to this object on the canvas.
    Vec2 WorldPosition() const;
    Vec2 WorldScale() const;
    // The drawn rectangle on the canvas, scale included.
    Rect WorldRect() const;
    // Places the pivot at a canvas position without changing the parent.
    void SetWorldPosition(Vec2 position);

    Object& Owner() const { return _owner; }

private:
    // The point in the parent's local frame (origin at the parent's pivot) where the anchors refer to.
    Vec2 AnchorReference() const;
    Rect ParentLocalRect() const;
    void Changed();

    Object& _owner;
    Vec2 _anchoredPosition{};
    float _z = 0;
    Vec3 _localScale{1, 1, 1};
    Vec2 _size{100, 100};
    Vec2 _anchorMin{0.5f, 0.5f};
    Vec2 _anchorMax{0.5f, 0.5f};
    Vec2 _pivot{0.5f, 0.5f};
};

} // namespace Engine
