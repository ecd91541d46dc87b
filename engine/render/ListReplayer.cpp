/*
 * Performs a list's draws in order on the renderer's current target, either all of them or only
 * inside changed rectangles. Both ways set the clip first and then call Perform, which offers
 * fills and copies to the direct painters and falls back to SDL for what they decline. A scaled
 * source is stretched into a scratch texture whose pointer lives for one draw, so that draw's
 * later passes reuse it. Clip, colour and alpha settings stay on the renderer and textures
 * afterwards, so each draw sets what it depends on.
 */
#include "engine/render/ListReplayer.h"

#include "engine/render/LayerCache.h"
#include "engine/render/PixelMath.h"
#include "engine/render/RenderStats.h"

#include <SDL.h>

namespace Engine {

void ListReplayer::ReplayAll(const DisplayList& list) {
    for (const Draw& draw : list.draws) {
        ApplyClip(draw.clip);
        // Reset for each draw, since a stretch made from one texture must not serve the next.
        SDL_Texture* stretched = nullptr;
        Perform(draw, stretched);
    }
}

std::size_t ListReplayer::LastCovering(const DisplayList& list, const SDL_Rect& rect) {
    // The test comes before the decrement, so the unsigned index runs from the last draw down to 0
    // and an empty list skips the loop.
    for (std::size_t i = list.draws.size(); i-- > 0;) {
        const Draw& draw = list.draws[i];
        // A group not drawn yet (no texture) paints nothing as itself.
        if (draw.opaque && !draw.clip.active && (draw.kind == Draw::Kind::Fill || draw.texture) &&
            PixelMath::Contains(draw.bounds, rect))
            return i;
    }
    return list.draws.size();
}

void ListReplayer::ReplayChanged(const DisplayList& list, const std::vector<SDL_Rect>& changed) {
    // A page over the whole screen hides what lies under it: the scene behind is not drawn.
    std::vector<std::size_t> from(changed.size());
    for (std::size_t r = 0; r < changed.size(); ++r) {
        const std::size_t covering = LastCovering(list, changed[r]);
        // With an opaque page at index 3 covering the rectangle, draws 0 to 2 are skipped there;
        // with no cover it starts from 0.
        from[r] = covering == list.draws.size() ? 0 : covering;
    }
    // Draws are the outer loop, which keeps the painting order in every rectangle and lets one
    // draw's passes share a stretch. The rectangles should not overlap, or a translucent draw
    // would blend twice where they do.
    for (std::size_t index = 0; index < list.draws.size(); ++index) {
        const Draw& draw = list.draws[index];
        SDL_Texture* stretched = nullptr;
        for (std::size_t r = 0; r < changed.size(); ++r) {
            if (index < from[r])
                continue;
            const SDL_Rect& rect = changed[r];
            SDL_Rect clip;
            if (!SDL_IntersectRect(&rect, &draw.bounds, &clip))
                continue;
            if (draw.clip.active) {
                const SDL_Rect own = draw.clip.Pixels();
                SDL_Rect both;
                if (!SDL_IntersectRect(&clip, &own, &both))
                    continue;
                clip = both;
            }
            // Not empty here, because a failed intersection above skips the pass; SDL would take
            // an empty clip as none.
            SDL_RenderSetClipRect(_renderer, &clip);
            Perform(draw, stretched);
        }
    }
}

SDL_Texture* ListReplayer::StretchedSource(const Draw& draw, SDL_Texture*& stretched) {
    // Stretched once, in the first pass that draws (the pass's clip is kept across it).
    if (!stretched) {
        SDL_Rect passClip;
        SDL_RenderGetClipRect(_renderer, &passClip);
        // Asked separately because an unclipped pass must be restored with nullptr, not with the
        // rectangle read.
        const bool clipped = SDL_RenderIsClipEnabled(_renderer);
        stretched = _layers.Stretched(draw.texture, draw.target.w, draw.target.h);
        SDL_RenderSetClipRect(_renderer, clipped ? &passClip : nullptr);
    }
    // After a failed stretch the pointer stays null, so the next pass tries again. Callers compare
    // the result with the draw's own texture to choose the source rectangle.
    return stretched ? stretched : draw.texture;
}

void ListReplayer::ApplyClip(const DrawClip& clip) {
    if (!clip.active) {
        SDL_RenderSetClipRect(_renderer, nullptr);
        return;
    }
    const SDL_Rect rect = clip.Pixels();
    // SDL treats an empty clip rectangle as "no clipping"; a one-pixel rectangle off-screen hides all.
    if (rect.w <= 0 || rect.h <= 0) {
        const SDL_Rect nothing{-2, -2, 1, 1};
        SDL_RenderSetClipRect(_renderer, &nothing);
        return;
    }
    SDL_RenderSetClipRect(_renderer, &rect);
}

// The caller must have set the clip already.
void ListReplayer::Perform(const Draw& draw, SDL_Texture*& stretched) {
    switch (draw.kind) {
    case Draw::Kind::Fill:
        if (_fill.TryFill(draw))
            break;
        SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(_renderer, draw.r, draw.g, draw.b, draw.a);
        SDL_RenderFillRectF(_renderer, &draw.fractional);
        break;
    case Draw::Kind::Copy:
        // A draw marked for stretching is not offered to the blender, leaving it to the scratch
        // path below.
        if (_direct.TryCopy(draw) || (!draw.stretch && _blend.TryBlend(draw)))
            break;
        // Must precede StretchedSource, which takes the tint from the texture.
        SDL_SetTextureColorMod(draw.texture, draw.r, draw.g, draw.b);
        if (draw.stretch && draw.wholeSource && draw.flip == SDL_FLIP_NONE) {
            // The tint goes into the stretched pixels; the alpha applies as they are blended.
            SDL_Texture* source = StretchedSource(draw, stretched);
            if (source != draw.texture) {
                // Names the target-sized corner explicitly, so the copy does not depend on the
                // scratch's own size.
                const SDL_Rect part{0, 0, draw.target.w, draw.target.h};
                SDL_SetTextureAlphaMod(source, draw.a);
                SDL_SetTextureBlendMode(source, draw.blend);
                SDL_RenderCopy(_renderer, source, &part, &draw.target);
                break;
            }
        }
        // Reached also when the stretch failed; SDL then does any scaling itself.
        SDL_SetTextureAlphaMod(draw.texture, draw.a);
        SDL_SetTextureBlendMode(draw.texture, draw.blend);
        // The software renderer copies through temporary surfaces for any RenderCopyEx; a plain copy
        // blits directly.
        if (draw.flip == SDL_FLIP_NONE)
            SDL_RenderCopy(_renderer, draw.texture, draw.wholeSource ? nullptr : &draw.source, &draw.target);
        else
            SDL_RenderCopyEx(_renderer, draw.texture, draw.wholeSource ? nullptr : &draw.source, &draw.target,
                             0, nullptr, static_cast<SDL_RendererFlip>(draw.flip));
        break;
    case Draw::Kind::CopyFractional:
        if (_blend.TryBlend(draw))
            break;
        SDL_SetTextureColorMod(draw.texture, draw.r, draw.g, draw.b);
        SDL_SetTextureAlphaMod(draw.texture, draw.a);
        SDL_SetTextureBlendMode(draw.texture, draw.blend);
        SDL_RenderCopyF(_renderer, draw.texture, nullptr, &draw.fractional);
        break;
    case Draw::Kind::Group: {
        if (!draw.texture)
            return;
        // Only alpha and blend mode are applied to a group; its colour values are not used.
        SDL_Texture* source = draw.stretch ? StretchedSource(draw, stretched) : draw.texture;
        const SDL_Rect part{0, 0, draw.target.w, draw.target.h};
        SDL_SetTextureAlphaMod(source, draw.a);
        SDL_SetTextureBlendMode(source, draw.blend);
        SDL_RenderCopy(_renderer, source, source == draw.texture ? nullptr : &part, &draw.target);
        break;
    }
    }
    // Counts passes rather than draws: one repeated in three rectangles adds 3, whether painted
    // directly or by SDL. A group without a texture returns before this.
    ++_stats.drawCalls;
}

} // namespace Engine
