#pragma once

#include <SDL_rect.h>

struct SDL_Renderer;
struct SDL_Surface;

namespace Engine {

struct Draw;

// A tinted or faded copy blended onto a software-drawn output (the count-in's growing word and its
// outline, its band fading out), made with the pixels SDL's software renderer makes. SDL blends
// such a copy pixel by pixel with divisions (5 ns a pixel here), and for a smoothly scaled one first
// allocates and zeroes a picture of the target's size to stretch it into: the word's two copies took
// 4 ms of every frame it grew. Here the stretch is SDL's own, into a kept scratch, and the blend is
// SDL's arithmetic, exact, four channels at a time.
class DirectBlend {
public:
    explicit DirectBlend(SDL_Renderer* renderer) : _renderer(renderer) {}
    ~DirectBlend();
    DirectBlend(const DirectBlend&) = delete;
    DirectBlend& operator=(const DirectBlend&) = delete;

    // The picture the renderer draws into when no texture is its target (a headless display's);
    // nullptr leaves every copy to SDL.
    void SetOutput(SDL_Surface* output) { _output = output; }
    // Makes the draw when it is such a copy: blended, unflipped, from a streaming ARGB8888 texture,
    // onto the output, either unscaled and tinted or faded, or scaled smoothly and lying inside the
    // output. False: SDL must.
    bool TryBlend(const Draw& draw);
    // Called now and then: the scratch goes if nothing was stretched into it since the last call, so
    // a screen without scaled copies keeps no megabyte for them.
    void ReleaseUnused();

    // Below this many pixels SDL's own copy is as quick.
    static constexpr int LeastPixels = 32 * 32;

private:
    // Where SDL's scaled blit lands and what part of the source it stretches there, the clip
    // applied as SDL applies it (in doubles, rounded), so a clipped stretch picks SDL's pixels.
    static bool ScaledParts(const SDL_Rect& source, int sourceWidth, int sourceHeight, const SDL_Rect& target,
                            const SDL_Rect& clip, SDL_Rect& finalSource, SDL_Rect& finalTarget);
    SDL_Surface* Scratch(int width, int height);
    void ReleaseScratch();

    SDL_Renderer* _renderer;
    SDL_Surface* _output = nullptr;
    SDL_Surface* _scratch = nullptr;
    bool _scratchUsed = false;
};

} // namespace Engine
