#include "engine/render/SpriteRasterizer.h"

#include "engine/core/Log.h"
#include "engine/render/Sprite.h"

#include <SDL.h>
#include <SDL_image.h>
#include <cstdio>
#include <exception>
#include <regex>

namespace Engine {

namespace {
SDL_Surface* FromSvg(const std::string& svg, int width, int height) {
    SDL_RWops* source = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    if (!source)
        return nullptr;
    SDL_Surface* surface = IMG_LoadSizedSVG_RW(source, width, height);
    SDL_RWclose(source);
    return surface;
}

SDL_Surface* FromSvgAtSize(const Sprite::Data& data, int width, int height) {
    try {
        return FromSvg(data.svgAtSize(width, height), width, height);
    } catch (const std::exception& error) {
        Log::Error("Picture of sprite " + data.name + " failed: " + error.what());
        return nullptr;
    }
}

SDL_Surface* FromPainter(const Sprite::Data& data, int width, int height) {
    try {
        return data.painter(width, height);
    } catch (const std::exception& error) {
        Log::Error("Painter of sprite " + data.name + " failed: " + error.what());
        return nullptr;
    }
}
} // namespace

SDL_Surface* SpriteRasterizer::Rasterize(const Sprite& sprite, int width, int height) {
    const Sprite::Data* data = sprite.GetData();
    if (!data || width <= 0 || height <= 0)
        return nullptr;
    SDL_Surface* surface = nullptr;
    if (data->painter)
        surface = FromPainter(*data, width, height);
    else if (data->svgAtSize)
        surface = FromSvgAtSize(*data, width, height);
    else if (!data->svg.empty())
        surface = FromSvg(data->svg, width, height);
    if (!surface)
        Log::Error("Sprite " + data->name + " could not be drawn: " + SDL_GetError());
    return surface;
}

std::string SpriteRasterizer::BandDocument(const std::string& svg, int width, int height, int top,
                                           int bandHeight) {
    const std::size_t open = svg.find("<svg");
    const std::size_t close = open == std::string::npos ? open : svg.find('>', open);
    if (close == std::string::npos || width <= 0 || height <= 0)
        return {};
    std::string tag = svg.substr(open, close - open);
    // The view box the root maps onto the picture; without one, user units are pixels.
    float view[4] = {0, 0, static_cast<float>(width), static_cast<float>(height)};
    static const std::regex viewBox(
        R"(\sviewBox\s*=\s*"\s*([-0-9.eE+]+)[\s,]+([-0-9.eE+]+)[\s,]+([-0-9.eE+]+)[\s,]+([-0-9.eE+]+)\s*")");
    if (std::smatch match; std::regex_search(tag, match, viewBox))
        for (int i = 0; i < 4; ++i)
            view[i] = std::stof(match[static_cast<std::size_t>(i) + 1].str());
    static const std::regex sizing(R"(\s(width|height|viewBox|preserveAspectRatio)\s*=\s*"[^"]*")");
    tag = std::regex_replace(tag, sizing, "");
    const float unitsPerRow = view[3] / static_cast<float>(height);
    char attributes[256];
    std::snprintf(attributes, sizeof attributes,
                  " width=\"%d\" height=\"%d\" viewBox=\"%g %g %g %g\" preserveAspectRatio=\"none\"", width,
                  bandHeight, view[0], view[1] + static_cast<float>(top) * unitsPerRow, view[2],
                  static_cast<float>(bandHeight) * unitsPerRow);
    tag.insert(4, attributes);
    return svg.substr(0, open) + tag + svg.substr(close);
}

} // namespace Engine
