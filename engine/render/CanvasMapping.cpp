/*
 * Fits the reference area into the output with one scale for both axes, then converts points and
 * rectangles between canvas and pixels with that scale, the output's centre and a flipped y.
 */
#include "engine/render/CanvasMapping.h"

#include <algorithm>

namespace Engine {

CanvasMapping::CanvasMapping(int pixelWidth, int pixelHeight, Vec2 reference)
    : _outputSize{static_cast<float>(std::max(pixelWidth, 1)), static_cast<float>(std::max(pixelHeight, 1))} {
    // The smaller ratio lets both axes fit: 1440 x 1080 gives 0.75 and a canvas of 1920 x 1440.
    _scale = std::min(_outputSize.x / reference.x, _outputSize.y / reference.y);
    // The fitted axis stays exactly at the reference; only the other one grows.
    _canvasSize = {_outputSize.x / _scale, _outputSize.y / _scale};
    if (_outputSize.x / reference.x <= _outputSize.y / reference.y)
        _canvasSize.x = reference.x;
    else
        _canvasSize.y = reference.y;
}

Vec2 CanvasMapping::ToPixel(Vec2 canvas) const {
    return {_outputSize.x / 2 + canvas.x * _scale, _outputSize.y / 2 - canvas.y * _scale};
}

Vec2 CanvasMapping::ToCanvas(Vec2 pixel) const {
    return {(pixel.x - _outputSize.x / 2) / _scale, (_outputSize.y / 2 - pixel.y) / _scale};
}

Vec2 CanvasMapping::FractionToCanvas(Vec2 fraction) const {
    return ToCanvas(fraction * _outputSize);
}

Rect CanvasMapping::ToPixelRect(Rect canvas) const {
    // With y up, the top edge is y + height.
    const Vec2 topLeft = ToPixel({canvas.x, canvas.y + canvas.height});
    return {topLeft.x, topLeft.y, canvas.width * _scale, canvas.height * _scale};
}

} // namespace Engine
