#pragma once

#include "engine/core/Rect.h"
#include "engine/core/Vec2.h"

namespace Engine {

// How the canvas lies on the output. The whole reference area (1920 x 1080 units) fits the output;
// on an output wider or taller than the reference the canvas grows on that axis, so elements
// anchored to an edge stay at the edge. Canvas: origin at the centre, y up. Pixels: origin at the
// top-left, y down.
class CanvasMapping {
public:
    static constexpr Vec2 ReferenceSize{1920, 1080};

    CanvasMapping() : CanvasMapping(static_cast<int>(ReferenceSize.x), static_cast<int>(ReferenceSize.y)) {}
    CanvasMapping(int pixelWidth, int pixelHeight, Vec2 reference = ReferenceSize);

    // Canvas size in units: the reference size grown on one axis.
    Vec2 CanvasSize() const { return _canvasSize; }
    // Pixels per canvas unit.
    float Scale() const { return _scale; }
    Vec2 OutputSize() const { return _outputSize; }

    Vec2 ToPixel(Vec2 canvas) const;
    Vec2 ToCanvas(Vec2 pixel) const;
    // A point given as fractions of the output (0..1 from the top-left), as touch events report it.
    Vec2 FractionToCanvas(Vec2 fraction) const;
    // The pixel rectangle (x, y = top-left) of a canvas rectangle.
    Rect ToPixelRect(Rect canvas) const;

private:
    Vec2 _outputSize;
    Vec2 _canvasSize;
    float _scale = 1;
};

} // namespace Engine
