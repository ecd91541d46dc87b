#pragma once

#include "engine/core/Vec2.h"
#include "engine/objects/Component.h"

namespace Engine {

enum class LayoutDirection { Horizontal, Vertical, Grid };

// Arranges the active children of its object in a row, a column or a grid, in child order,
// centred in the object's rectangle. It re-arranges whenever its children change.
class LayoutGroup : public Component {
public:
    explicit LayoutGroup(LayoutDirection direction = LayoutDirection::Vertical) : _direction(direction) {}

    LayoutDirection Direction() const { return _direction; }
    void SetSpacing(Vec2 spacing) { _spacing = spacing; }
    // Grid only: the cell size and the number of columns (0: as many as fit).
    void SetCellSize(Vec2 size) { _cellSize = size; }
    void SetColumns(int columns) { _columns = columns; }
    // Sets each child's size to the cell size (grids always do).
    void SetControlChildSize(bool value) { _controlChildSize = value; }
    void SetPadding(float padding) { _padding = padding; }

    // Places the children now.
    void Arrange();

    void OnCreate() override;
    void OnAnimate() override;

private:
    LayoutDirection _direction;
    Vec2 _spacing{0, 0};
    Vec2 _cellSize{100, 100};
    int _columns = 0;
    bool _controlChildSize = false;
    float _padding = 0;
    std::size_t _arrangedSignature = 0;
};

} // namespace Engine
