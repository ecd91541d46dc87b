#include "engine/render/DirectFill.h"

#include "engine/render/DisplayList.h"
#include "engine/render/PixelMath.h"

#include <SDL.h>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Engine {

namespace {
using PixelMath::MulDiv255;

// SDL's blended fill of ARGB8888 pixels: the colour premultiplied by its alpha, added to what was
// there times the alpha left, alpha included. The sums stay within a channel.
void BlendPixels(std::uint32_t* pixels, int width, unsigned inverse, std::uint32_t r, std::uint32_t g,
                 std::uint32_t b, std::uint32_t a) {
    for (int i = 0; i < width; ++i) {
        const std::uint32_t pixel = pixels[i];
        const std::uint32_t pa = MulDiv255(inverse, pixel >> 24) + a;
        const std::uint32_t pr = MulDiv255(inverse, (pixel >> 16) & 0xff) + r;
        const std::uint32_t pg = MulDiv255(inverse, (pixel >> 8) & 0xff) + g;
        const std::uint32_t pb = MulDiv255(inverse, pixel & 0xff) + b;
        pixels[i] = (pa << 24) | (pr << 16) | (pg << 8) | pb;
    }
}

// The same, four pixels at a time where the processor has SSE2: every channel widened to 16 bits,
// where a channel times the alpha left still fits.
void BlendRow(std::uint32_t* pixels, int width, unsigned inverse, std::uint32_t r, std::uint32_t g,
              std::uint32_t b, std::uint32_t a) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i left = _mm_set1_epi16(static_cast<short>(inverse));
    const auto lane = [](std::uint32_t value) { return static_cast<short>(value); };
    const __m128i colour =
        _mm_set_epi16(lane(a), lane(r), lane(g), lane(b), lane(a), lane(r), lane(g), lane(b));
    const auto blend = [&](__m128i channels) { return _mm_add_epi16(MulDiv255(channels, left), colour); };
    for (; i + 4 <= width; i += 4) {
        auto* at = reinterpret_cast<__m128i*>(pixels + i);
        const __m128i four = _mm_loadu_si128(at);
        _mm_storeu_si128(
            at, _mm_packus_epi16(blend(_mm_unpacklo_epi8(four, zero)), blend(_mm_unpackhi_epi8(four, zero))));
    }
#endif
    BlendPixels(pixels + i, width - i, inverse, r, g, b, a);
}

bool CoversWithMargin(const SDL_FRect& fill, const SDL_Rect& area) {
    return fill.x <= static_cast<float>(area.x - 1) && fill.y <= static_cast<float>(area.y - 1) &&
           fill.x + fill.w >= static_cast<float>(area.x + area.w + 1) &&
           fill.y + fill.h >= static_cast<float>(area.y + area.h + 1);
}
} // namespace

bool DirectFill::TryFill(const Draw& draw) {
    if (!_output || draw.kind != Draw::Kind::Fill || _output->format->format != SDL_PIXELFORMAT_ARGB8888 ||
        SDL_MUSTLOCK(_output) || SDL_GetRenderTarget(_renderer) != nullptr)
        return false;
    // The fill's rectangle reaches the surface as given only without a scale or a viewport's offset.
    float scaleX = 0;
    float scaleY = 0;
    SDL_RenderGetScale(_renderer, &scaleX, &scaleY);
    SDL_Rect viewport;
    SDL_RenderGetViewport(_renderer, &viewport);
    if (scaleX != 1 || scaleY != 1 || viewport.x != 0 || viewport.y != 0)
        return false;
    SDL_Rect area{0, 0, _output->w, _output->h};
    if (SDL_RenderIsClipEnabled(_renderer)) {
        SDL_Rect clip;
        SDL_RenderGetClipRect(_renderer, &clip);
        if (!SDL_IntersectRect(&clip, &area, &area))
            return true; // SDL would paint nothing either
    }
    if (area.w * area.h < LeastPixels || !CoversWithMargin(draw.fractional, area))
        return false;
    // What SDL was asked to draw before lands first.
    if (SDL_RenderFlush(_renderer) != 0)
        return false;
    const unsigned alpha = draw.a;
    const unsigned inverse = 255 - alpha;
    auto* rows = static_cast<std::uint8_t*>(_output->pixels) +
                 static_cast<std::ptrdiff_t>(area.y) * _output->pitch +
                 static_cast<std::ptrdiff_t>(area.x) * 4;
    for (int row = 0; row < area.h; ++row, rows += _output->pitch)
        BlendRow(reinterpret_cast<std::uint32_t*>(rows), area.w, inverse, MulDiv255(draw.r, alpha),
                 MulDiv255(draw.g, alpha), MulDiv255(draw.b, alpha), alpha);
    return true;
}

} // namespace Engine
