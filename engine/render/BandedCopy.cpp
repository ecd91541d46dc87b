/*
 * Copies a large opaque picture into the output surface on several threads, or returns false and
 * leaves the draw to the caller. TryCopy first tests the draw, the target and the texture, then
 * flushes the renderer, locks the texture and splits the target's rows into bands for the workers.
 * A scaled copy goes through StretchRows band by band, an unscaled one copies whole rows. Bands
 * write separate rows and only read the source, so they need no lock among themselves.
 */
#include "engine/render/BandedCopy.h"

#include "engine/core/Processors.h"
#include "engine/render/DisplayList.h"

#include <SDL.h>
#include <algorithm>
#include <cstdint>
#include <cstring>

namespace Engine {

namespace {
// The copy is bound by memory: past a few threads more only wait for it.
constexpr unsigned MostThreads = 4;

// Shared edges count as inside, so a target of exactly the output's size passes.
bool Contains(const SDL_Rect& outer, const SDL_Rect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

// Rows [first, last) of the target, each source pixel chosen as SDL's nearest-pixel stretch
// chooses it (16.16 fixed point, starting half a step in).
void StretchRows(const std::uint8_t* source, int sourcePitch, int sourceWidth, int sourceHeight,
                 std::uint8_t* target, int targetPitch, int targetWidth, int targetHeight, int first,
                 int last) {
    // Source pixels per target pixel. From 540 rows to 1080 stepY is 32768 and y starts at 16384,
    // so rows 0 and 1 read source row 0 and row 2 (81920 >> 16) reads row 1.
    const std::uint64_t stepY =
        (static_cast<std::uint64_t>(sourceHeight) << 16) / static_cast<std::uint64_t>(targetHeight);
    const std::uint64_t stepX =
        (static_cast<std::uint64_t>(sourceWidth) << 16) / static_cast<std::uint64_t>(targetWidth);
    // Worked out from the band's first row, so a band picks the same source rows as one pass over
    // the whole target would.
    std::uint64_t y = stepY / 2 + stepY * static_cast<std::uint64_t>(first);
    for (int row = first; row < last; ++row, y += stepY) {
        const auto* from = reinterpret_cast<const std::uint32_t*>(
            source + (y >> 16) * static_cast<std::uint64_t>(sourcePitch));
        auto* to = reinterpret_cast<std::uint32_t*>(target + static_cast<std::ptrdiff_t>(row) * targetPitch);
        std::uint64_t x = stepX / 2;
        for (int column = 0; column < targetWidth; ++column, x += stepX)
            to[column] = from[x >> 16];
    }
}
} // namespace

BandedCopy::BandedCopy(SDL_Renderer* renderer)
    : _renderer(renderer), _workers(std::min(Processors::Usable(), MostThreads)) {}

bool BandedCopy::TryCopy(const Draw& draw) {
    // The AND of the four channels is 255 only when each of them is, so one test finds a tint or a
    // fade.
    if (!_output || draw.kind != Draw::Kind::Copy || !draw.wholeSource || draw.flip != SDL_FLIP_NONE ||
        draw.blend != SDL_BLENDMODE_NONE || (draw.r & draw.g & draw.b & draw.a) != 255 || !draw.texture)
        return false;
    const SDL_Rect& target = draw.target;
    if (target.w * target.h < LeastPixels || !Contains({0, 0, _output->w, _output->h}, target))
        return false;
    if (SDL_RenderIsClipEnabled(_renderer)) {
        SDL_Rect clip;
        SDL_RenderGetClipRect(_renderer, &clip);
        if (!Contains(clip, target))
            return false;
    }
    if (SDL_GetRenderTarget(_renderer) != nullptr)
        return false;
    Uint32 format = 0;
    int access = 0;
    int width = 0;
    int height = 0;
    if (SDL_QueryTexture(draw.texture, &format, &access, &width, &height) != 0 ||
        access != SDL_TEXTUREACCESS_STREAMING || format != _output->format->format ||
        SDL_BYTESPERPIXEL(format) != 4 || SDL_MUSTLOCK(_output))
        return false;
    const bool scaled = width != target.w || height != target.h;
    SDL_ScaleMode mode = SDL_ScaleModeLinear;
    if (scaled && (SDL_GetTextureScaleMode(draw.texture, &mode) != 0 || mode != SDL_ScaleModeNearest))
        return false;
    // What SDL was asked to draw before lands first.
    if (SDL_RenderFlush(_renderer) != 0)
        return false;
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(draw.texture, nullptr, &pixels, &pitch) != 0)
        return false;
    const auto* source = static_cast<const std::uint8_t*>(pixels);
    // The target's top-left pixel, which StretchRows and the row copies count from; four bytes a
    // pixel was checked above.
    auto* output = static_cast<std::uint8_t*>(_output->pixels) +
                   static_cast<std::ptrdiff_t>(target.y) * _output->pitch +
                   static_cast<std::ptrdiff_t>(target.x) * 4;
    const int outputPitch = _output->pitch;
    // Smaller bands than threads: the caller goes on with them while helpers are still waking.
    const int bands = static_cast<int>(_workers.Width()) * 4;
    // The lambda holds references to locals, which works because Run returns only when every band
    // is done; the texture must stay locked until then.
    _workers.Run(bands, [&](int band) {
        // A band ends where the next begins, so rounding leaves no gap or overlap: 1080 rows in 16
        // bands give 0 to 67, then 67 to 135.
        const int first = target.h * band / bands;
        const int last = target.h * (band + 1) / bands;
        if (scaled) {
            StretchRows(source, pitch, width, height, output, outputPitch, target.w, target.h, first, last);
            return;
        }
        for (int row = first; row < last; ++row)
            std::memcpy(output + static_cast<std::ptrdiff_t>(row) * outputPitch,
                        source + static_cast<std::ptrdiff_t>(row) * pitch,
                        static_cast<std::size_t>(target.w) * 4);
    });
    SDL_UnlockTexture(draw.texture);
    return true;
}

} // namespace Engine
