/*
 * Places an object's active children around its centre as a row, column or grid. Each frame
 * OnAnimate hashes the settings and the children's order, sizes and pivots, and calls Arrange only
 * when the result differs from the stored signature, so the setters need only store their values.
 * Arrange works out the centres and PlaceCentre writes just the placement values that differ.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/objects/Object.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace Engine {

namespace {
// The running seed is mixed into each step, so the order of the values matters: swapping two
// children changes the signature.
void Combine(std::size_t& seed, std::size_t value) {
    seed ^= value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
}
void Combine(std::size_t& seed, float value) {
    Combine(seed, std::hash<float>{}(value));
}
void Combine(std::size_t& seed, Vec2 value) {
    Combine(seed, value.x);
    Combine(seed, value.y);
}

bool Arranged(const Object& child) {
    return child.ActiveSelf() && !child.DestroyRequested();
}

std::vector<Object*> ActiveChildren(const Object& object) {
    std::vector<Object*> children;
    for (const auto& child : object.Children())
        if (Arranged(*child))
            children.push_back(child.get());
    return children;
}

// Puts the child's centre at `centre` (relative to the centre of its parent's rectangle).
void PlaceCentre(Object& child, Vec2 centre, const Vec2* size) {
    Placement& placement = child.GetPlacement();
    // Read before the anchors change, because a stretched child takes its size from them; the size
    // is then written back so the child keeps its extent.
    const Vec2 own = size ? *size : placement.RectSize();
    const Vec2 middle{0.5f, 0.5f};
    if (placement.AnchorMin() != middle || placement.AnchorMax() != middle) {
        placement.SetAnchor(middle);
        if (!size)
            placement.SetSize(own);
    }
    if (size && placement.Size() != *size)
        placement.SetSize(*size);
    const Vec2 pivot = placement.Pivot();
    // The anchored position locates the pivot, not the centre. With pivot x 0, width 100 and a
    // centre at 0, the position is -50.
    const Vec2 position{centre.x + (pivot.x - 0.5f) * own.x, centre.y + (pivot.y - 0.5f) * own.y};
    if (placement.AnchoredPosition() != position)
        placement.SetAnchoredPosition(position);
}
} // namespace

void LayoutGroup::OnCreate() {
    Arrange();
}

void LayoutGroup::OnAnimate() {
    // Hashing the layout's inputs is a walk over the children: cheap next to placing them.
    std::size_t signature = static_cast<std::size_t>(_direction);
    Combine(signature, _spacing);
    Combine(signature, _cellSize);
    // The casts choose the integer overload; a plain int or bool would be ambiguous between it and
    // the float one.
    Combine(signature, static_cast<std::size_t>(_columns));
    Combine(signature, static_cast<std::size_t>(_controlChildSize));
    Combine(signature, _padding);
    // The group's own size counts because the automatic column number depends on its width.
    Combine(signature, GetObject().GetPlacement().RectSize());
    // Every frame: the children are looked at where they are, not gathered.
    for (const auto& child : GetObject().Children()) {
        if (!Arranged(*child))
            continue;
        Combine(signature, std::hash<const void*>{}(child.get()));
        Combine(signature, child->GetPlacement().RectSize());
        Combine(signature, child->GetPlacement().Pivot());
    }
    if (signature != _arrangedSignature) {
        Arrange();
        // This is the signature from before the placing. When Arrange has forced new child sizes,
        // the next frame's signature differs once more, a second pass finds nothing to move, and
        // it settles.
        _arrangedSignature = signature;
    }
}

void LayoutGroup::Arrange() {
    const std::vector<Object*> children = ActiveChildren(GetObject());
    if (children.empty())
        return;
    const bool controlSize = _controlChildSize || _direction == LayoutDirection::Grid;
    auto sizeOf = [&](Object* child) { return controlSize ? _cellSize : child->GetPlacement().RectSize(); };
    const Vec2* forced = controlSize ? &_cellSize : nullptr;
    // The early return for no children keeps this subtraction from wrapping round.
    const float gaps = static_cast<float>(children.size() - 1);

    switch (_direction) {
    case LayoutDirection::Horizontal: {
        float total = _spacing.x * gaps;
        for (Object* child : children)
            total += sizeOf(child).x;
        // Starts at the left edge of the centred row. Widths 100 and 50 with spacing 10 total 160,
        // so x starts at -80 and the centres fall at -30 and 55.
        float x = -total / 2;
        for (Object* child : children) {
            const float width = sizeOf(child).x;
            PlaceCentre(*child, {x + width / 2, 0}, forced);
            x += width + _spacing.x;
        }
        break;
    }
    case LayoutDirection::Vertical: {
        float total = _spacing.y * gaps;
        for (Object* child : children)
            total += sizeOf(child).y;
        // Y grows upwards, so the first child goes at the top and y decreases from there.
        float y = total / 2;
        for (Object* child : children) {
            const float height = sizeOf(child).y;
            PlaceCentre(*child, {0, y - height / 2}, forced);
            y -= height + _spacing.y;
        }
        break;
    }
    case LayoutDirection::Grid: {
        int columns = _columns;
        if (columns <= 0) {
            const float room = GetObject().GetPlacement().RectSize().x - 2 * _padding;
            const float pitch = _cellSize.x + _spacing.x;
            // N cells need only N - 1 gaps, so one spacing is added to the room before dividing.
            // Width 340 with padding 10 leaves 320; cells of 100 with spacing 10 give 330 / 110 =
            // 3 columns.
            columns = pitch > 0 ? static_cast<int>(std::floor((room + _spacing.x) / pitch)) : 1;
        }
        const int count = static_cast<int>(children.size());
        // At least one column avoids a division by zero; no more columns than children keeps a
        // short single row centred.
        columns = std::clamp(columns, 1, count);
        // Rounds up: 7 children in 3 columns take 3 rows. The last, partly filled row starts at
        // the left column.
        const int rows = (count + columns - 1) / columns;
        const float width =
            static_cast<float>(columns) * _cellSize.x + static_cast<float>(columns - 1) * _spacing.x;
        const float height =
            static_cast<float>(rows) * _cellSize.y + static_cast<float>(rows - 1) * _spacing.y;
        for (int i = 0; i < count; ++i) {
            const int row = i / columns;
            const int column = i % columns;
            const Vec2 centre{
                -width / 2 + static_cast<float>(column) * (_cellSize.x + _spacing.x) + _cellSize.x / 2,
                height / 2 - static_cast<float>(row) * (_cellSize.y + _spacing.y) - _cellSize.y / 2};
            PlaceCentre(*children[static_cast<std::size_t>(i)], centre, forced);
        }
        break;
    }
    }
}

} // namespace Engine
