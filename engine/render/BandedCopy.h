#pragma once

#include "engine/render/BandWorkers.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace Engine {

struct Draw;

// A large opaque copy onto a software-drawn output (the full-screen background, scaled up from
// half size) made in horizontal bands by several threads straight into the output's pixels, pixel
// for pixel as SDL's software renderer makes it: on one thread it is a third of a busy frame.
class BandedCopy {
public:
    explicit BandedCopy(SDL_Renderer* renderer);

    // The picture the renderer draws into when no texture is its target (a headless display's);
    // nullptr leaves every copy to SDL.
    void SetOutput(SDL_Surface* output) { _output = output; }
    // Makes the draw when it is such a copy: untinted, unblended, unflipped, whole, onto the output
    // and inside it, unclipped (a scaled copy clipped is cropped differently), from a streaming
    // texture in the output's format, scaled taking the nearest pixel if at all. False: SDL must.
    bool TryCopy(const Draw& draw);

    // Below this many pixels the threads cost more than they save.
    static constexpr int LeastPixels = 256 * 256;

private:
    SDL_Renderer* _renderer;
    SDL_Surface* _output = nullptr;
    BandWorkers _workers;
};

} // namespace Engine
