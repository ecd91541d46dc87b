#pragma once

struct SDL_Renderer;
struct SDL_Surface;

namespace Engine {

struct Draw;

// A large translucent fill onto a software-drawn output (a page's dimmer over the whole screen)
// blended straight into the output's pixels with SDL's own arithmetic, a row at a time. SDL blends
// it pixel by pixel with four divisions each: 4-8 ms for a full screen at 1920 x 1080, the largest
// part of the frame that opens a page over a game.
class DirectFill {
public:
    explicit DirectFill(SDL_Renderer* renderer) : _renderer(renderer) {}

    // The picture the renderer draws into when no texture is its target (a headless display's);
    // nullptr leaves every fill to SDL.
    void SetOutput(SDL_Surface* output) { _output = output; }
    // Makes the draw when it is such a fill: blended, onto the output, covering the whole of the
    // clip (or the output) with room to spare, so that SDL's rounding of its edges cannot matter.
    // False: SDL must.
    bool TryFill(const Draw& draw);

    // Below this many pixels SDL's own fill is as quick. A dimmer redrawn in many small rectangles
    // (a page over a scene whose parts change) is worth taking too.
    static constexpr int LeastPixels = 64 * 64;

private:
    SDL_Renderer* _renderer;
    SDL_Surface* _output = nullptr;
};

} // namespace Engine
