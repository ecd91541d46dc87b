/*
 * Blends a tinted, faded or smoothly scaled copy straight into the output surface. TryBlend turns
 * down draws it can't match, works out the visible source and target rectangles, then flushes the
 * renderer and locks the texture. An unscaled copy is blended from the texture by BlendRows; a
 * scaled one is first stretched into the scratch surface, and blended from there by BlendRows if
 * tinted or by SDL if not. The scratch is kept between draws, and ReleaseUnused frees it after a
 * period without use.
 */
#include "engine/render/DirectBlend.h"

#include "engine/render/DisplayList.h"
#include "engine/render/PixelMath.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Engine {

namespace {
using PixelMath::Contains;
using PixelMath::MulDiv255;

// SDL's tinted blend of ARGB8888 pixels: the source tinted and faded, premultiplied by its alpha,
// added to what was there times the alpha left, alpha included. An untinted channel is the same
// multiplied by 255, so one formula serves every tint.
void BlendPixels(const std::uint32_t* from, std::uint32_t* to, int width, unsigned r, unsigned g, unsigned b,
                 unsigned a) {
    for (int i = 0; i < width; ++i) {
        const std::uint32_t source = from[i];
        // A white opaque pixel faded with a = 128 gives sa = 128 and colours of 128, leaving 127
        // for what was there. Over opaque black the result is alpha 128 + 127 = 255 and colours of
        // 128.
        const unsigned sa = MulDiv255(source >> 24, a);
        const unsigned sr = MulDiv255(MulDiv255((source >> 16) & 0xff, r), sa);
        const unsigned sg = MulDiv255(MulDiv255((source >> 8) & 0xff, g), sa);
        const unsigned sb = MulDiv255(MulDiv255(source & 0xff, b), sa);
        const unsigned left = 255 - sa;
        const std::uint32_t pixel = to[i];
        // A premultiplied colour is at most sa and the old pixel's share at most 255 - sa, so each
        // sum fits in eight bits and can't carry into the next channel.
        to[i] = ((sa + MulDiv255(left, pixel >> 24)) << 24) |
                ((sr + MulDiv255(left, (pixel >> 16) & 0xff)) << 16) |
                ((sg + MulDiv255(left, (pixel >> 8) & 0xff)) << 8) | (sb + MulDiv255(left, pixel & 0xff));
    }
}

// The same, four pixels at a time where the processor has SSE2: every channel widened to 16 bits,
// where a product of two channels still fits.
void BlendRow(const std::uint32_t* from, std::uint32_t* to, int width, unsigned r, unsigned g, unsigned b,
              unsigned a) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i full = _mm_set1_epi16(255);
    const auto lane = [](unsigned value) { return static_cast<short>(value); };
    // _mm_set_epi16 takes the highest lane first, so from the lowest up the lanes are b, g, r, a,
    // the order of an ARGB8888 pixel's bytes in memory. Two pixels fit in one register.
    const __m128i tint =
        _mm_set_epi16(lane(a), lane(r), lane(g), lane(b), lane(a), lane(r), lane(g), lane(b));
    // The alpha lane keeps its own value when the colour lanes are premultiplied.
    const __m128i alphaLane = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
    const auto blend = [&](__m128i source, __m128i pixel) {
        const __m128i tinted = MulDiv255(source, tint);
        // Copies each pixel's alpha, lane 3 of its half, into all four of its lanes.
        const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(tinted, _MM_SHUFFLE(3, 3, 3, 3)),
                                                  _MM_SHUFFLE(3, 3, 3, 3));
        // Colour lanes are multiplied by the alpha and the alpha lane by 255, which leaves it as
        // it was.
        const __m128i by = _mm_or_si128(_mm_and_si128(alphaLane, full), _mm_andnot_si128(alphaLane, alpha));
        const __m128i premultiplied = MulDiv255(tinted, by);
        return _mm_add_epi16(premultiplied, MulDiv255(pixel, _mm_sub_epi16(full, alpha)));
    };
    // Whole groups of four only: a width of 10 takes two passes here and leaves the last 2 pixels
    // to BlendPixels.
    for (; i + 4 <= width; i += 4) {
        // Unaligned loads, since a clipped copy can start at any pixel of a row.
        const __m128i source = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
        auto* at = reinterpret_cast<__m128i*>(to + i);
        const __m128i pixel = _mm_loadu_si128(at);
        // Interleaving with zero widens bytes to 16 bits: low holds pixels 0 and 1, high pixels 2
        // and 3, and the pack below puts them back in that order.
        const __m128i low = blend(_mm_unpacklo_epi8(source, zero), _mm_unpacklo_epi8(pixel, zero));
        const __m128i high = blend(_mm_unpackhi_epi8(source, zero), _mm_unpackhi_epi8(pixel, zero));
        _mm_storeu_si128(at, _mm_packus_epi16(low, high));
    }
#endif
    // Finishes the row, or makes all of it when there is no SSE2 and i is still 0.
    BlendPixels(from + i, to + i, width - i, r, g, b, a);
}

void BlendRows(const std::uint8_t* from, int fromPitch, std::uint8_t* to, int toPitch, int width, int height,
               const Draw& draw) {
    // Pitches are in bytes and can exceed the width's bytes, so the byte pointers step and are
    // cast for each row.
    for (int row = 0; row < height; ++row, from += fromPitch, to += toPitch)
        BlendRow(reinterpret_cast<const std::uint32_t*>(from), reinterpret_cast<std::uint32_t*>(to), width,
                 draw.r, draw.g, draw.b, draw.a);
}

// Checks no bounds and takes four bytes a pixel, so the caller passes a point inside a 32-bit
// surface.
std::uint8_t* At(SDL_Surface* surface, int x, int y) {
    return static_cast<std::uint8_t*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch +
           static_cast<std::ptrdiff_t>(x) * 4;
}
} // namespace

DirectBlend::~DirectBlend() {
    ReleaseScratch();
}

void DirectBlend::ReleaseUnused() {
    // Reads the flag and clears it in one step: the first call after a stretch keeps the scratch,
    // and the next one frees it if Scratch wasn't called in between.
    if (!std::exchange(_scratchUsed, false))
        ReleaseScratch();
}

void DirectBlend::ReleaseScratch() {
    SDL_FreeSurface(_scratch);
    // Cleared so that Scratch makes a new surface and a second release frees nothing.
    _scratch = nullptr;
}

// Returns a surface at least as large as asked, with old pixels still in it, or null if none could
// be made. It still belongs to this object, and a later call may free it.
SDL_Surface* DirectBlend::Scratch(int width, int height) {
    if (!_scratch || _scratch->w < width || _scratch->h < height) {
        // With room to grow: a word growing in asks for a larger one every frame, and a new one is
        // zeroed page by page as it is first written.
        const auto roomy = [](int extent, int step) { return (extent + step - 1) / step * step; };
        // Rounds up to a multiple of the step: a width of 200 becomes 256. Taking the old extent
        // into account keeps one axis from shrinking when the other grows. Both sizes are read
        // before ReleaseScratch clears the old surface.
        const int w = roomy(_scratch ? std::max(_scratch->w, width) : width, 128);
        const int h = roomy(_scratch ? std::max(_scratch->h, height) : height, 64);
        ReleaseScratch();
        _scratch = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        // SDL_LowerBlit needs this mode to blend the untinted stretch instead of overwriting the
        // output.
        if (_scratch)
            SDL_SetSurfaceBlendMode(_scratch, SDL_BLENDMODE_BLEND);
    }
    _scratchUsed = true;
    return _scratch;
}

// Cuts the target to the clip and takes the matching share off the source. A source 100 wide drawn
// at x = 100, 200 wide, with a clip from 150 to 250 has a scale of 2: 50 target pixels go at each
// side, so the source becomes 25 to 75. Source and target sizes must be above zero, as both are
// divided by. False means nothing is left to paint.
bool DirectBlend::ScaledParts(const SDL_Rect& source, int sourceWidth, int sourceHeight,
                              const SDL_Rect& target, const SDL_Rect& clip, SDL_Rect& finalSource,
                              SDL_Rect& finalTarget) {
    const double scaleX = static_cast<double>(target.w) / source.w;
    const double scaleY = static_cast<double>(target.h) / source.h;
    double sourceX0 = source.x;
    double sourceY0 = source.y;
    double sourceX1 = sourceX0 + source.w;
    double sourceY1 = sourceY0 + source.h;
    // In the clip's own coordinates.
    double targetX0 = target.x - clip.x;
    double targetY0 = target.y - clip.y;
    double targetX1 = targetX0 + target.w;
    double targetY1 = targetY0 + target.h;
    if (targetX0 < 0) {
        // targetX0 is negative here, so subtracting moves the source's left edge to the right.
        sourceX0 -= targetX0 / scaleX;
        targetX0 = 0;
    }
    if (targetX1 > clip.w) {
        sourceX1 -= (targetX1 - clip.w) / scaleX;
        targetX1 = clip.w;
    }
    if (targetY0 < 0) {
        sourceY0 -= targetY0 / scaleY;
        targetY0 = 0;
    }
    if (targetY1 > clip.h) {
        sourceY1 -= (targetY1 - clip.h) / scaleY;
        targetY1 = clip.h;
    }
    targetX0 += clip.x;
    targetX1 += clip.x;
    targetY0 += clip.y;
    targetY1 += clip.y;
    finalSource = {static_cast<int>(std::round(sourceX0)), static_cast<int>(std::round(sourceY0)),
                   static_cast<int>(std::round(sourceX1 - sourceX0)),
                   static_cast<int>(std::round(sourceY1 - sourceY0))};
    finalTarget = {static_cast<int>(std::round(targetX0)), static_cast<int>(std::round(targetY0)),
                   static_cast<int>(std::round(targetX1 - targetX0)),
                   static_cast<int>(std::round(targetY1 - targetY0))};
    // Rounding can carry the source part past the texture's edge, where the stretch must not read.
    const SDL_Rect whole{0, 0, sourceWidth, sourceHeight};
    if (!SDL_IntersectRect(&whole, &finalSource, &finalSource) ||
        !SDL_IntersectRect(&clip, &finalTarget, &finalTarget))
        return false;
    return finalSource.w > 0 && finalSource.h > 0;
}

// True means the draw needs nothing more, which includes a draw with no visible pixels. On false
// the caller still has to have SDL draw it.
bool DirectBlend::TryBlend(const Draw& draw) {
    if (!_output || (draw.kind != Draw::Kind::Copy && draw.kind != Draw::Kind::CopyFractional) ||
        !draw.texture || draw.blend != SDL_BLENDMODE_BLEND || draw.flip != SDL_FLIP_NONE ||
        _output->format->format != SDL_PIXELFORMAT_ARGB8888 || SDL_MUSTLOCK(_output) ||
        SDL_GetRenderTarget(_renderer) != nullptr)
        return false;
    // The copy's rectangle reaches the surface as given only without a scale or a viewport's offset.
    float scaleX = 0;
    float scaleY = 0;
    SDL_RenderGetScale(_renderer, &scaleX, &scaleY);
    SDL_Rect viewport;
    SDL_RenderGetViewport(_renderer, &viewport);
    if (scaleX != 1 || scaleY != 1 || viewport.x != 0 || viewport.y != 0)
        return false;
    Uint32 format = 0;
    int access = 0;
    int width = 0;
    int height = 0;
    if (SDL_QueryTexture(draw.texture, &format, &access, &width, &height) != 0 ||
        access != SDL_TEXTUREACCESS_STREAMING || format != SDL_PIXELFORMAT_ARGB8888)
        return false;
    const SDL_Rect source = draw.wholeSource ? SDL_Rect{0, 0, width, height} : draw.source;
    // The blend reads source rows without a bounds check, so a part reaching outside the texture
    // is left to SDL.
    if (source.w <= 0 || source.h <= 0 || !Contains({0, 0, width, height}, source))
        return false;
    // The software renderer takes a fractional rectangle's edges and size cut to whole pixels.
    const SDL_Rect target =
        draw.kind == Draw::Kind::Copy
            ? draw.target
            : SDL_Rect{static_cast<int>(draw.fractional.x), static_cast<int>(draw.fractional.y),
                       static_cast<int>(draw.fractional.w), static_cast<int>(draw.fractional.h)};
    if (target.w <= 0 || target.h <= 0)
        return false;
    const bool scaled = target.w != source.w || target.h != source.h;
    const bool tinted = (draw.r & draw.g & draw.b & draw.a) != 255;
    // An untinted unscaled copy SDL blends as quickly; a scaled one reaching past the output SDL
    // stretches whole first; a nearest-pixel stretch it samples its own way.
    SDL_ScaleMode mode = SDL_ScaleModeNearest;
    if (scaled) {
        if (!Contains({0, 0, _output->w, _output->h}, target) ||
            SDL_GetTextureScaleMode(draw.texture, &mode) != 0 || mode != SDL_ScaleModeLinear)
            return false;
    } else if (!tinted) {
        return false;
    }
    // Starts as the whole output and can only shrink, which keeps the later writes inside the
    // surface: neither BlendRows nor SDL_LowerBlit clips.
    SDL_Rect clip{0, 0, _output->w, _output->h};
    if (SDL_RenderIsClipEnabled(_renderer)) {
        SDL_Rect asked;
        SDL_RenderGetClipRect(_renderer, &asked);
        if (!SDL_IntersectRect(&asked, &clip, &clip))
            return true; // SDL would paint nothing either
    }
    SDL_Rect from = source;
    SDL_Rect to = target;
    if (scaled) {
        if (!ScaledParts(source, width, height, target, clip, from, to))
            return true;
    } else {
        SDL_Rect visible;
        if (!SDL_IntersectRect(&target, &clip, &visible))
            return true;
        // Moves the source start by as much as was cut from the target: drawn at x = -10, the
        // visible part starts at 0 and the source 10 pixels in.
        from = {source.x + visible.x - target.x, source.y + visible.y - target.y, visible.w, visible.h};
        to = visible;
    }
    // Measured after clipping, so a large copy with a small visible part goes to SDL as well.
    if (to.w * to.h < LeastPixels)
        return false;
    // Obtained before the flush and the lock, so a failure here has nothing to undo.
    SDL_Surface* scratch = scaled ? Scratch(to.w, to.h) : nullptr;
    if (scaled && !scratch)
        return false;
    // What SDL was asked to draw before lands first.
    if (SDL_RenderFlush(_renderer) != 0)
        return false;
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(draw.texture, nullptr, &pixels, &pitch) != 0)
        return false;
    bool made = true;
    if (scaled) {
        // Wraps the locked pixels without copying them; freeing this surface leaves the texture's
        // pixels alone.
        SDL_Surface* texture =
            SDL_CreateRGBSurfaceWithFormatFrom(pixels, width, height, 32, pitch, SDL_PIXELFORMAT_ARGB8888);
        // The stretch fills the scratch from its corner, and only this rectangle is read back, so
        // older pixels around it don't matter.
        SDL_Rect stretched{0, 0, to.w, to.h};
        made = texture && SDL_SoftStretchLinear(texture, &from, scratch, &stretched) == 0;
        SDL_FreeSurface(texture);
        // The scratch can be wider than the stretch, so its own pitch steps the rows.
        if (made && tinted)
            BlendRows(At(scratch, 0, 0), scratch->pitch, At(_output, to.x, to.y), _output->pitch, to.w, to.h,
                      draw);
        else if (made)
            // Untinted, SDL's own blend (its arithmetic differs from the tinted one's).
            made = SDL_LowerBlit(scratch, &stretched, _output, &to) == 0;
    } else {
        BlendRows(static_cast<const std::uint8_t*>(pixels) + static_cast<std::ptrdiff_t>(from.y) * pitch +
                      static_cast<std::ptrdiff_t>(from.x) * 4,
                  pitch, At(_output, to.x, to.y), _output->pitch, to.w, to.h, draw);
    }
    // Reached whether the stretch worked or not, once the surface wrapping the pixels is gone.
    SDL_UnlockTexture(draw.texture);
    return made;
}

} // namespace Engine
