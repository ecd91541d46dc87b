#include "engine/render/Sprite.h"

#include <algorithm>

namespace Engine {

namespace {
const std::string emptyName;
}

Sprite Sprite::FromSvg(std::string name, std::string svg, int width, int height) {
    Sprite sprite;
    auto data = std::make_shared<Data>();
    data->name = std::move(name);
    data->svg = std::move(svg);
    data->width = width;
    data->height = height;
    sprite._data = std::move(data);
    return sprite;
}

Sprite Sprite::FromPainter(std::string name, Painter painter, int width, int height) {
    Sprite sprite;
    auto data = std::make_shared<Data>();
    data->name = std::move(name);
    data->painter = std::move(painter);
    data->width = width;
    data->height = height;
    sprite._data = std::move(data);
    return sprite;
}

Sprite Sprite::FromSvgAtSize(std::string name, SvgAtSize svgAtSize, int width, int height) {
    Sprite sprite;
    auto data = std::make_shared<Data>();
    data->name = std::move(name);
    data->svgAtSize = std::move(svgAtSize);
    data->width = width;
    data->height = height;
    sprite._data = std::move(data);
    return sprite;
}

Sprite Sprite::FromSoftSvgAtSize(std::string name, SvgAtSize svgAtSize, int width, int height, float detail) {
    Sprite sprite;
    auto data = std::make_shared<Data>();
    data->name = std::move(name);
    data->svgAtSize = std::move(svgAtSize);
    data->width = width;
    data->height = height;
    data->detail = std::clamp(detail, 0.1f, 1.0f);
    sprite._data = std::move(data);
    return sprite;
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
