#pragma once

#include <string>

struct SDL_Surface;

namespace Engine {

class Sprite;

// Turns a sprite into pixels: its SVG through SDL2_image, or its painter.
class SpriteRasterizer {
public:
    // A new surface of about the given size (the caller frees it), or nullptr with an error logged.
    // An SVG keeps its own aspect ratio and fits inside the size.
    static SDL_Surface* Rasterize(const Sprite& sprite, int width, int height);
    // The rows top..top+bandHeight of an SVG document drawn at width x height, as a document of
    // their own (its root's size and view box narrowed to the band); empty when the root cannot be
    // read.
    static std::string BandDocument(const std::string& svg, int width, int height, int top, int bandHeight);
};

} // namespace Engine
