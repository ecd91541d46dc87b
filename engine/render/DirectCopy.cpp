#include "engine/render/DirectCopy.h"

#include "engine/render/DisplayList.h"
#include "engine/render/PixelMath.h"

#include <SDL.h>
#include <cstdint>
#include <cstring>

namespace Engine {

namespace {
using PixelMath::Contains;

// Every row of the target, each source pixel chosen as SDL's nearest-pixel stretch chooses it
// (16.16 fixed point, starting half a step in). A row that samples the same source row as the one
// above it is that row again, copied; at twice the width each source pixel is two.
void StretchRows(const std::uint8_t* source, int sourcePitch, int sourceWidth, int sourceHeight,
                 std::uint8_t* target, int targetPitch, int targetWidth, int targetHeight) {
    const std::uint64_t stepY =
        (static_cast<std::uint64_t>(sourceHeight) << 16) / static_cast<std::uint64_t>(targetHeight);
    const std::uint64_t stepX =
        (static_cast<std::uint64_t>(sourceWidth) << 16) / static_cast<std::uint64_t>(targetWidth);
    const bool doubled = stepX == (1u << 15) && targetWidth == 2 * sourceWidth;
    const auto rowBytes = static_cast<std::size_t>(targetWidth) * 4;
    std::uint64_t y = stepY / 2;
    std::uint64_t lastSourceRow = ~std::uint64_t{0};
    for (int row = 0; row < targetHeight; ++row, y += stepY) {
        auto* to = target + static_cast<std::ptrdiff_t>(row) * targetPitch;
        const std::uint64_t sourceRow = y >> 16;
        if (sourceRow == lastSourceRow) {
            std::memcpy(to, to - targetPitch, rowBytes);
            continue;
        }
        lastSourceRow = sourceRow;
        const auto* from = reinterpret_cast<const std::uint32_t*>(
            source + sourceRow * static_cast<std::uint64_t>(sourcePitch));
        auto* pixels = reinterpret_cast<std::uint32_t*>(to);
        if (doubled) {
            for (int column = 0; column < sourceWidth; ++column)
                pixels[2 * column] = pixels[2 * column + 1] = from[column];
            continue;
        }
        std::uint64_t x = stepX / 2;
        for (int column = 0; column < targetWidth; ++column, x += stepX)
            pixels[column] = from[x >> 16];
    }
}
} // namespace

bool DirectCopy::TryCopy(const Draw& draw) {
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
    // An unscaled copy SDL makes as quickly (a copy of each row).
    if (width == target.w && height == target.h)
        return false;
    SDL_ScaleMode mode = SDL_ScaleModeLinear;
    if (SDL_GetTextureScaleMode(draw.texture, &mode) != 0 || mode != SDL_ScaleModeNearest)
        return false;
    // What SDL was asked to draw before lands first.
    if (SDL_RenderFlush(_renderer) != 0)
        return false;
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(draw.texture, nullptr, &pixels, &pitch) != 0)
        return false;
    auto* output = static_cast<std::uint8_t*>(_output->pixels) +
                   static_cast<std::ptrdiff_t>(target.y) * _output->pitch +
                   static_cast<std::ptrdiff_t>(target.x) * 4;
    StretchRows(static_cast<const std::uint8_t*>(pixels), pitch, width, height, output, _output->pitch,
                target.w, target.h);
    SDL_UnlockTexture(draw.texture);
    return true;
}

} // namespace Engine
