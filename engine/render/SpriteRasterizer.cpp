#include "engine/render/SpriteRasterizer.h"

#include "engine/core/Log.h"
#include "engine/render/Sprite.h"

#include <SDL.h>
#include <SDL_image.h>
#include <exception>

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

} // namespace Engine
