#pragma once

struct SDL_Surface;

namespace Engine {

class Sprite;

// Turns a sprite into pixels: its SVG through SDL2_image, or its painter.
class SpriteRasterizer {
public:
    // A new surface of about the given size (the caller frees it), or nullptr with an error logged.
    // An SVG keeps its own aspect ratio and fits inside the size.
    static SDL_Surface* Rasterize(const Sprite& sprite, int width, int height);
};

} // namespace Engine
