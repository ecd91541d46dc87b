#include "engine/render/Texture.h"

#include <SDL.h>
#include <utility>

namespace Engine {

Texture Texture::FromSurface(SDL_Renderer* renderer, SDL_Surface* surface) {
    Texture texture;
    if (!renderer || !surface)
        return texture;
    texture._texture = SDL_CreateTextureFromSurface(renderer, surface);
    if (!texture._texture)
        return texture;
    SDL_SetTextureBlendMode(texture._texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture._texture, SDL_ScaleModeLinear);
    texture._width = surface->w;
    texture._height = surface->h;
    return texture;
}

Texture::~Texture() {
    if (_texture)
        SDL_DestroyTexture(_texture);
}

Texture::Texture(Texture&& other) noexcept
    : _texture(std::exchange(other._texture, nullptr)), _width(std::exchange(other._width, 0)),
      _height(std::exchange(other._height, 0)) {}

Texture& Texture::operator=(Texture&& other) noexcept {
    if (this != &other) {
        if (_texture)
            SDL_DestroyTexture(_texture);
        _texture = std::exchange(other._texture, nullptr);
        _width = std::exchange(other._width, 0);
        _height = std::exchange(other._height, 0);
    }
    return *this;
}

} // namespace Engine
