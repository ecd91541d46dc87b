#include "engine/render/SpriteBatch.h"

#include "engine/objects/Object.h"
#include "engine/render/SpriteRasterizer.h"
#include "tests/engine/render/RenderFixture.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <string>
#include <utility>

namespace Engine::Testing {
namespace {

// A picture written for its size: a gradient, a circle across the middle and a thin diagonal, so
// any band drawn out of place or out of scale shows.
std::string Scenery(int width, int height) {
    const std::string w = std::to_string(width);
    const std::string h = std::to_string(height);
    return R"svg(<svg xmlns="http://www.w3.org/2000/svg" width=")svg" + w + R"svg(" height=")svg" + h +
           R"svg(" viewBox="0 0 )svg" + w + " " + h +
           R"svg("><defs><linearGradient id="g" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#203080"/>)svg"
           R"svg(<stop offset="1" stop-color="#e08040"/></linearGradient></defs><rect x="0" y="0" width=")svg" +
           w + R"svg(" height=")svg" + h + R"svg(" fill="url(#g)"/><circle cx=")svg" +
           std::to_string(width / 2) + R"svg(" cy=")svg" + std::to_string(height / 2) + R"svg(" r=")svg" +
           std::to_string(height / 3) + R"svg(" fill="#ffffff" fill-opacity="0.6"/><path d="M0 0 L)svg" + w +
           " " + h + R"svg(" stroke="#000000" stroke-width="3"/></svg>)svg";
}

struct Difference {
    int largest = 0;
    int pixels = 0; // differing by more than a rounding step
};

Difference Compare(SDL_Surface* a, SDL_Surface* b) {
    Difference difference;
    for (int y = 0; y < a->h; ++y)
        for (int x = 0; x < a->w; ++x) {
            const Pixel p = PixelOf(a, x, y);
            const Pixel q = PixelOf(b, x, y);
            const int d = std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
            difference.largest = std::max(difference.largest, d);
            difference.pixels += d > 3 ? 1 : 0;
        }
    return difference;
}

TEST(SpriteBatchTest, APictureDrawnInBandsMatchesItDrawnWhole) {
    const Sprite sprite = Sprite::FromSvgAtSize("scenery", &Scenery, 900, 700);
    const Sprite small = Sprite::FromSvgAtSize("small", &Scenery, 40, 30);
    SDL_Surface* whole = SpriteRasterizer::Rasterize(sprite, 900, 700);
    ASSERT_NE(whole, nullptr);
    SDL_Surface* wholeArgb = SDL_ConvertSurfaceFormat(whole, SDL_PIXELFORMAT_ARGB8888, 0);

    SpriteBatch batch;
    batch.Start({{sprite, 900, 700}, {small, 40, 30}});
    auto results = batch.Finish();
    ASSERT_EQ(results.size(), 2u);
    SDL_Surface* banded = results[0].surface;
    ASSERT_NE(banded, nullptr);
    EXPECT_EQ(banded->w, 900);
    EXPECT_EQ(banded->h, 700);
    EXPECT_EQ(banded->format->format, SDL_PIXELFORMAT_ARGB8888);
    // The same picture. Only the edge of the long slanted line may land a fraction of a pixel
    // apart (drawn whole, the rasteriser steps along the edge from its start and rounds as it goes).
    const Difference difference = Compare(banded, wholeArgb);
    EXPECT_LT(difference.pixels, 900 * 700 / 200);
    for (const auto& [x, y] :
         {std::pair{450, 200}, std::pair{450, 500}, std::pair{10, 690}, std::pair{890, 10}})
        ExpectNear(PixelOf(banded, x, y), PixelOf(wholeArgb, x, y), 1);
    ASSERT_NE(results[1].surface, nullptr);
    EXPECT_EQ(results[1].surface->w, 40);

    for (auto& result : results)
        SDL_FreeSurface(result.surface);
    SDL_FreeSurface(wholeArgb);
    SDL_FreeSurface(whole);
}

TEST(SpriteBatchTest, ABrokenPictureFailsAloneAndPaintersAreLeftToTheCaller) {
    const Sprite broken = Sprite::FromSvgAtSize(
        "broken", [](int, int) -> std::string { throw std::runtime_error("no"); }, 600, 600);
    const Sprite painted = Sprite::FromPainter(
        "painted",
        [](int w, int h) { return SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888); },
        10, 10);
    EXPECT_FALSE(SpriteBatch::Handles(painted));
    EXPECT_TRUE(SpriteBatch::Handles(broken));
    const Sprite fine = Sprite::FromSvgAtSize("fine", &Scenery, 64, 64);
    SpriteBatch batch;
    batch.Start({{broken, 600, 600}, {fine, 64, 64}});
    auto results = batch.Finish();
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0].surface, nullptr);
    ASSERT_NE(results[1].surface, nullptr);
    SDL_FreeSurface(results[1].surface);
}

TEST(SpriteBatchTest, TheBandDocumentNarrowsTheRootToTheBand) {
    const std::string band = SpriteRasterizer::BandDocument(Scenery(800, 600), 800, 600, 150, 100);
    const std::string root = band.substr(0, band.find('>'));
    EXPECT_NE(root.find(R"(height="100")"), std::string::npos);
    EXPECT_NE(root.find(R"(viewBox="0 150 800 100")"), std::string::npos);
    EXPECT_EQ(root.find(R"(height="600")"), std::string::npos);
    EXPECT_NE(root.find(R"(xmlns="http://www.w3.org/2000/svg")"), std::string::npos);
    // The drawing itself is untouched.
    EXPECT_EQ(band.substr(band.find('>')), Scenery(800, 600).substr(Scenery(800, 600).find('>')));
    EXPECT_EQ(SpriteRasterizer::BandDocument("not a picture", 800, 600, 0, 100), "");
}

} // namespace
} // namespace Engine::Testing
