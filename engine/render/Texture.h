#pragma once

#include <cstddef>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace Engine {

// An owned SDL texture with its pixel size. Empty when the upload failed.
class Texture {
public:
    Texture() = default;
    // Uploads the surface (which stays the caller's) with alpha blending and linear filtering, and
    // notes whether every pixel of it is opaque.
    static Texture FromSurface(SDL_Renderer* renderer, SDL_Surface* surface);
    // An ARGB8888 texture whose pixels are written in place between Lock and Unlock (by any
    // thread while it is locked), so a large picture is never held twice.
    static Texture Streaming(SDL_Renderer* renderer, int width, int height);
    // An ARGB8888 texture to draw into (SDL_SetRenderTarget), with SDL's defaults for blending and
    // scaling.
    static Texture Target(SDL_Renderer* renderer, int width, int height);
    // The pixels and the bytes per row, or nullptr.
    void* Lock(int& pitch);
    void Unlock(bool opaque);
    ~Texture();
    Texture(Texture&& other) noexcept;
    Texture& operator=(Texture&& other) noexcept;
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    SDL_Texture* Get() const { return _texture; }
    int Width() const { return _width; }
    int Height() const { return _height; }
    std::size_t Bytes() const {
        return static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height) * 4;
    }
    bool Opaque() const { return _opaque; }
    explicit operator bool() const { return _texture != nullptr; }

private:
    SDL_Texture* _texture = nullptr;
    int _width = 0;
    int _height = 0;
    bool _opaque = false;
};

} // namespace Engine
