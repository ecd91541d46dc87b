/*
 * Turns anchors, size, pivot and scale into rectangles and positions on the canvas, and a canvas
 * position back into an anchored one. Nothing derived is cached: sizes and anchor points start
 * from the parent's rectangle, and scale and position recurse up the parent chain, so a change in
 * an ancestor shows in the next query. The setters only store values and mark the owner for
 * redraw.
 */
#include "engine/objects/Placement.h"

#include "engine/objects/Object.h"
#include "engine/objects/World.h"

namespace Engine {

// Setting what is already set changes nothing on screen, and marking it would keep an idle window
// awake (a paused animation sets the same scale in every frame).
void Placement::Changed() {
    _owner.MarkForRedraw();
}

void Placement::SetAnchoredPosition(Vec2 position) {
    if (_anchoredPosition == position)
        return;
    _anchoredPosition = position;
    Changed();
}

void Placement::SetLocalPosition(Vec3 position) {
    if (_anchoredPosition == position.XY() && _z == position.z)
        return;
    _anchoredPosition = position.XY();
    _z = position.z;
    Changed();
}

void Placement::SetLocalScale(Vec3 scale) {
    if (_localScale == scale)
        return;
    _localScale = scale;
    Changed();
}

void Placement::SetSize(Vec2 size) {
    if (_size == size)
        return;
    _size = size;
    Changed();
}

void Placement::SetAnchors(Vec2 anchorMin, Vec2 anchorMax) {
    if (_anchorMin == anchorMin && _anchorMax == anchorMax)
        return;
    _anchorMin = anchorMin;
    _anchorMax = anchorMax;
    Changed();
}

void Placement::SetPivot(Vec2 pivot) {
    if (_pivot == pivot)
        return;
    _pivot = pivot;
    Changed();
}

void Placement::Fill(float inset) {
    // With the anchors at opposite corners, RectSize is the parent's size plus _size: an inset of
    // 10 in a parent 200 wide gives 200 - 20 = 180, which the default pivot of 0.5 leaves centred.
    _anchorMin = {0, 0};
    _anchorMax = {1, 1};
    _size = {-2 * inset, -2 * inset};
    _anchoredPosition = {};
    Changed();
}

Rect Placement::ParentLocalRect() const {
    if (const Object* parent = _owner.Parent()) {
        const Placement& p = parent->GetPlacement();
        const Vec2 size = p.RectSize();
        // The origin is the parent's pivot, not its corner: a 200 x 100 parent with pivot 0.5, 0.5
        // gives {-100, -50, 200, 100}.
        return {-p._pivot.x * size.x, -p._pivot.y * size.y, size.x, size.y};
    }
    const World* world = _owner.FindWorld();
    // A root object measures from the canvas centre; outside any world a fixed canvas size stands
    // in, so the queries still give a result.
    const Vec2 canvas = world ? world->CanvasSize() : Vec2{1920, 1080};
    return {-canvas.x / 2, -canvas.y / 2, canvas.x, canvas.y};
}

Vec2 Placement::RectSize() const {
    const Rect parent = ParentLocalRect();
    return {(_anchorMax.x - _anchorMin.x) * parent.width + _size.x,
            (_anchorMax.y - _anchorMin.y) * parent.height + _size.y};
}

Vec2 Placement::AnchorReference() const {
    const Rect parent = ParentLocalRect();
    const Vec2 min{parent.x + _anchorMin.x * parent.width, parent.y + _anchorMin.y * parent.height};
    const Vec2 max{parent.x + _anchorMax.x * parent.width, parent.y + _anchorMax.y * parent.height};
    // The pivot picks the point between the two anchors; when they are equal the span is zero and
    // the pivot has no effect here.
    return {min.x + (max.x - min.x) * _pivot.x, min.y + (max.y - min.y) * _pivot.y};
}

Vec2 Placement::WorldScale() const {
    const Vec2 local{_localScale.x, _localScale.y};
    if (const Object* parent = _owner.Parent())
        return parent->GetPlacement().WorldScale() * local;
    return local;
}

Vec2 Placement::WorldPosition() const {
    const Vec2 local = AnchorReference() + _anchoredPosition;
    if (const Object* parent = _owner.Parent()) {
        const Placement& p = parent->GetPlacement();
        // The parent's scale stretches the offset, while the object's own scale is left out
        // because it never moves its own pivot.
        return p.WorldPosition() + p.WorldScale() * local;
    }
    return local;
}

Rect Placement::WorldRect() const {
    const Vec2 scale = WorldScale();
    const Vec2 size = RectSize() * scale;
    const Vec2 pivot = WorldPosition();
    // Scaling happens around the pivot: a width of 100 at scale 2 with pivot 0.5 starts 100 to the
    // left of it.
    return {pivot.x - _pivot.x * size.x, pivot.y - _pivot.y * size.y, size.x, size.y};
}

void Placement::SetWorldPosition(Vec2 position) {
    Vec2 parentPosition{};
    Vec2 parentScale{1, 1};
    if (const Object* parent = _owner.Parent()) {
        parentPosition = parent->GetPlacement().WorldPosition();
        parentScale = parent->GetPlacement().WorldScale();
    }
    // Undoes WorldPosition step by step: with the parent at 100 and scale 2, a target of 300 is
    // (300 - 100) / 2 = 100 in the parent's frame, from which the anchor reference is then taken.
    const Vec2 offset = position - parentPosition;
    const Vec2 local{parentScale.x != 0 ? offset.x / parentScale.x : _anchoredPosition.x,
                     parentScale.y != 0 ? offset.y / parentScale.y : _anchoredPosition.y};
    SetAnchoredPosition(local - AnchorReference());
}

} // namespace Engine
