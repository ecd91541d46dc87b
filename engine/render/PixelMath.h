#pragma once

#include <SDL_rect.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// The arithmetic the software drawing shares with SDL's own, so what it writes straight into a
// picture is what SDL would have written.
namespace Engine::PixelMath {

// SDL's (a * b) / 255, exact for any two channels, without the division.
constexpr unsigned MulDiv255(unsigned a, unsigned b) {
    const unsigned t = a * b;
    return (t + 1 + (t >> 8)) >> 8;
}

#if defined(__SSE2__)
// The same in each of eight 16-bit lanes, each holding a channel.
inline __m128i MulDiv255(__m128i a, __m128i b) {
    const __m128i t = _mm_mullo_epi16(a, b);
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(t, _mm_set1_epi16(1)), _mm_srli_epi16(t, 8)), 8);
}
#endif

constexpr bool Contains(const SDL_Rect& outer, const SDL_Rect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

} // namespace Engine::PixelMath
