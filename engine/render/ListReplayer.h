#pragma once

#include "engine/render/DirectBlend.h"
#include "engine/render/DirectCopy.h"
#include "engine/render/DirectFill.h"
#include "engine/render/DisplayList.h"

#include <SDL_rect.h>
#include <cstddef>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;

namespace Engine {

class LayerCache;
struct RenderStats;

// The replay pass: performs a prepared list's draws on the current target, each clipped to its own
// clip rectangle; the SDL clip is left set by the last draw.
class ListReplayer {
public:
    ListReplayer(SDL_Renderer* renderer, LayerCache& layers, RenderStats& stats)
        : _renderer(renderer), _layers(layers), _stats(stats), _direct(renderer), _fill(renderer),
          _blend(renderer) {}

    // The software-drawn output's picture, which large opaque copies, large translucent fills and
    // tinted or smoothly scaled blended copies are then made into directly (DirectCopy, DirectFill,
    // DirectBlend); nullptr: every draw goes through SDL.
    void SetOutput(SDL_Surface* output) {
        _direct.SetOutput(output);
        _fill.SetOutput(output);
        _blend.SetOutput(output);
    }
    // Now and then: what the direct copies kept and no longer use goes.
    void ReleaseUnused() { _blend.ReleaseUnused(); }

    void ReplayAll(const DisplayList& list);
    // Only what touches the changed rectangles, each draw repeated clipped to every one it touches,
    // and in each only from the last draw that paints all of it on.
    void ReplayChanged(const DisplayList& list, const std::vector<SDL_Rect>& changed);
    // The index of the last draw that paints every pixel of `rect` (opaque and unclipped): nothing
    // drawn before it shows there. The list's size when none does.
    static std::size_t LastCovering(const DisplayList& list, const SDL_Rect& rect);

private:
    void ApplyClip(const DrawClip& clip);
    // `stretched`: the scratch a scaled copy was stretched into (once per draw).
    void Perform(const Draw& draw, SDL_Texture*& stretched);
    // The draw's texture stretched to its target in the scratch (the first time), or its own texture.
    SDL_Texture* StretchedSource(const Draw& draw, SDL_Texture*& stretched);

    SDL_Renderer* _renderer;
    LayerCache& _layers;
    RenderStats& _stats;
    DirectCopy _direct;
    DirectFill _fill;
    DirectBlend _blend;
};

} // namespace Engine
