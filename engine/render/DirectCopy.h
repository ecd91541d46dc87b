#pragma once

struct SDL_Renderer;
struct SDL_Surface;

namespace Engine {

struct Draw;

// A large opaque copy onto a software-drawn output (the full-screen background, scaled up from
// half size) made straight into the output's pixels, the same pixels SDL's software renderer's
// nearest-pixel stretch picks: a row that samples the source row the row above it sampled is
// copied from it, and at twice the width each source pixel is written twice. SDL samples every
// pixel of every row: at 1920 x 1080, 1.0-1.5 ms against 0.35-0.55 ms, a fifth of a busy frame.
class DirectCopy {
public:
    explicit DirectCopy(SDL_Renderer* renderer) : _renderer(renderer) {}

    // The picture the renderer draws into when no texture is its target (a headless display's);
    // nullptr leaves every copy to SDL.
    void SetOutput(SDL_Surface* output) { _output = output; }
    // Makes the draw when it is such a copy: untinted, unblended, unflipped, whole, onto the output
    // and inside it, unclipped (a scaled copy clipped is cropped differently), from a streaming
    // texture in the output's format, scaled taking the nearest pixel. False: SDL must.
    bool TryCopy(const Draw& draw);

    // Below this many pixels SDL's own copy is as quick.
    static constexpr int LeastPixels = 256 * 256;

private:
    SDL_Renderer* _renderer;
    SDL_Surface* _output = nullptr;
};

} // namespace Engine
