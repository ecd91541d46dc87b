/*
 * Builds the shared, read-only description behind a picture and works out the pixel size to
 * rasterise it at. Each factory starts from Blank, sets one source (a document, a painter or a
 * function of the size), and FromData freezes the result behind a shared pointer. Nothing is drawn
 * here.
 */
#include "engine/render/Sprite.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {
// Name returns a reference, so an empty sprite needs a string that outlives the call.
const std::string emptyName;

Sprite::Data Blank(std::string name, int width, int height) {
    Sprite::Data data;
    data.name = std::move(name);
    data.width = width;
    data.height = height;
    return data;
}
} // namespace

// Equality compares this pointer, so two sprites built from identical arguments are still
// different, and SpriteCache keys them apart.
Sprite Sprite::FromData(Data data) {
    Sprite sprite;
    sprite._data = std::make_shared<const Data>(std::move(data));
    return sprite;
}

Sprite Sprite::FromSvg(std::string name, std::string svg, int width, int height) {
    Data data = Blank(std::move(name), width, height);
    data.svg = std::move(svg);
    return FromData(std::move(data));
}

Sprite Sprite::FromPainter(std::string name, Painter painter, int width, int height) {
    Data data = Blank(std::move(name), width, height);
    data.painter = std::move(painter);
    return FromData(std::move(data));
}

Sprite Sprite::FromSvgAtSize(std::string name, SvgAtSize svgAtSize, int width, int height) {
    Data data = Blank(std::move(name), width, height);
    data.svgAtSize = std::move(svgAtSize);
    return FromData(std::move(data));
}

Sprite Sprite::FromSoftSvgAtSize(std::string name, SvgAtSize svgAtSize, int width, int height, float detail) {
    Data data = Blank(std::move(name), width, height);
    data.svgAtSize = std::move(svgAtSize);
    data.detail = std::clamp(detail, 0.1f, 1.0f);
    return FromData(std::move(data));
}

Sprite Sprite::FromSidedSvgAtSize(std::string name, SvgAtSize svgAtSize, int width, int height,
                                  int sideWidth) {
    Data data = Blank(std::move(name), width, height);
    data.svgAtSize = std::move(svgAtSize);
    // Zero, which negative widths become, leaves the picture unsided in MadeSize.
    data.sideWidth = std::max(sideWidth, 0);
    return FromData(std::move(data));
}

Sprite::Size Sprite::MadeSize(int drawnWidth, int drawnHeight) const {
    if (!_data)
        return {drawnWidth, drawnHeight};
    if (_data->detail < 1.0f) {
        const auto scaled = [this](int extent) {
            // At detail 0.25 a side of 101 gives 25.25, so 25; the minimum of 1 keeps a thin side
            // from rounding to nothing.
            return std::max(1, static_cast<int>(std::lround(static_cast<float>(extent) * _data->detail)));
        };
        return {scaled(drawnWidth), scaled(drawnHeight)};
    }
    // With sides of 20 the cap is 2 * 20 + 128 = 168: 500 wide is made 168 wide, 100 stays 100.
    if (_data->sideWidth > 0)
        return {std::min(drawnWidth, 2 * _data->sideWidth + MiddleWidth), drawnHeight};
    return {drawnWidth, drawnHeight};
}

const std::string& Sprite::Name() const {
    return _data ? _data->name : emptyName;
}

int Sprite::Width() const {
    return _data ? _data->width : 0;
}

int Sprite::Height() const {
    return _data ? _data->height : 0;
}

} // namespace Engine
