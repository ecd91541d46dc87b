/*
 * Makes SDL textures and owns them, each object holding one with its size and a flag telling
 * whether it is fully opaque. The factories give back an empty object when an argument is unusable
 * or SDL fails. Opacity is scanned once for pixels that come from a surface, and stated by the
 * caller for pixels written between Lock and Unlock. Ownership moves from object to object, and
 * the last holder destroys the texture.
 */
#include "engine/render/Texture.h"

#include <SDL.h>
#include <cstddef>
#include <utility>

namespace Engine {

namespace {
bool AllOpaque(SDL_Surface* surface) {
    if (!surface->format->Amask)
        return true;
    // The scan reads 32-bit values straight from memory, so other pixel sizes and surfaces that
    // need locking get the cautious answer.
    if (surface->format->BytesPerPixel != 4 || SDL_MUSTLOCK(surface))
        return false;
    const Uint32 mask = surface->format->Amask;
    for (int y = 0; y < surface->h; ++y) {
        // Rows are stepped by the pitch in bytes, as they may be padded beyond width times four.
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) +
                                                          static_cast<std::ptrdiff_t>(y) * surface->pitch);
        // With mask 0xFF000000, a pixel 0xFE102030 leaves 0xFE000000, so a single slightly
        // transparent pixel settles the answer.
        for (int x = 0; x < surface->w; ++x)
            if ((row[x] & mask) != mask)
                return false;
    }
    return true;
}
bool SoftwareDrawing(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    // A failed query counts as not software, which sends FromSurface down the plain SDL path.
    return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

// Drawn in software, a texture is a picture in memory either way; one that can be locked lets the
// direct copies read its pixels (DirectBlend) instead of leaving its tinted copies to SDL.
SDL_Texture* StreamingCopy(SDL_Renderer* renderer, SDL_Surface* surface) {
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                             surface->w, surface->h);
    // SDL_UpdateTexture copies bytes without converting them, so the format is checked before it
    // runs. The fallback texture is static, and Lock returns nullptr for it.
    if (!texture || surface->format->format != SDL_PIXELFORMAT_ARGB8888 || SDL_MUSTLOCK(surface) ||
        SDL_UpdateTexture(texture, nullptr, surface->pixels, surface->pitch) != 0) {
        if (texture)
            SDL_DestroyTexture(texture);
        return SDL_CreateTextureFromSurface(renderer, surface);
    }
    return texture;
}
} // namespace

Texture Texture::FromSurface(SDL_Renderer* renderer, SDL_Surface* surface) {
    Texture texture;
    if (!renderer || !surface)
        return texture;
    // Pictures are kept in the format drawing targets use, so no copy converts pixels per frame.
    SDL_Surface* converted = nullptr;
    // If converting fails, the caller's surface is used as it is. Only the converted copy is freed
    // here; the caller keeps its own.
    if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
        converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
        if (converted)
            surface = converted;
    }
    texture._texture = SoftwareDrawing(renderer) ? StreamingCopy(renderer, surface)
                                                 : SDL_CreateTextureFromSurface(renderer, surface);
    if (!texture._texture) {
        SDL_FreeSurface(converted);
        return texture;
    }
    SDL_SetTextureBlendMode(texture._texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture._texture, SDL_ScaleModeLinear);
    texture._width = surface->w;
    texture._height = surface->h;
    // Must come before the free below, since the surface may be the converted copy.
    texture._opaque = AllOpaque(surface);
    SDL_FreeSurface(converted);
    return texture;
}

Texture Texture::Streaming(SDL_Renderer* renderer, int width, int height) {
    Texture texture;
    if (!renderer || width <= 0 || height <= 0)
        return texture;
    texture._texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height);
    if (!texture._texture)
        return texture;
    SDL_SetTextureBlendMode(texture._texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture._texture, SDL_ScaleModeLinear);
    texture._width = width;
    texture._height = height;
    return texture;
}

Texture Texture::Target(SDL_Renderer* renderer, int width, int height) {
    Texture texture;
    if (!renderer || width <= 0 || height <= 0)
        return texture;
    texture._texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!texture._texture)
        return texture;
    texture._width = width;
    texture._height = height;
    return texture;
}

// The pitch is meaningful only when the result is not null.
void* Texture::Lock(int& pitch) {
    void* pixels = nullptr;
    if (!_texture || SDL_LockTexture(_texture, nullptr, &pixels, &pitch) != 0)
        return nullptr;
    return pixels;
}

// The flag is taken on trust, without a scan, so it must match the pixels just written.
void Texture::Unlock(bool opaque) {
    if (_texture)
        SDL_UnlockTexture(_texture);
    _opaque = opaque;
}

Texture::~Texture() {
    if (_texture)
        SDL_DestroyTexture(_texture);
}

// The source is left empty, so its destructor destroys nothing.
Texture::Texture(Texture&& other) noexcept
    : _texture(std::exchange(other._texture, nullptr)), _width(std::exchange(other._width, 0)),
      _height(std::exchange(other._height, 0)), _opaque(std::exchange(other._opaque, false)) {}

Texture& Texture::operator=(Texture&& other) noexcept {
    // Without this check, assigning an object to itself would destroy the texture it goes on
    // holding.
    if (this != &other) {
        if (_texture)
            SDL_DestroyTexture(_texture);
        _texture = std::exchange(other._texture, nullptr);
        _width = std::exchange(other._width, 0);
        _height = std::exchange(other._height, 0);
        _opaque = std::exchange(other._opaque, false);
    }
    return *this;
}

} // namespace Engine
