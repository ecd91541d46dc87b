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

// A destination for a picture, as a locked texture provides one.
SpriteBatch::Request Into(SDL_Surface* surface, const Sprite& sprite) {
    return {sprite, surface->w, surface->h, surface->pixels, surface->pitch};
}

SDL_Surface* Canvas(int width, int height) {
    return SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
}

TEST(SpriteBatchTest, APictureDrawnInBandsMatchesItDrawnWhole) {
    const Sprite sprite = Sprite::FromSvgAtSize("scenery", &Scenery, 900, 700);
    const Sprite small = Sprite::FromSvgAtSize("small", &Scenery, 40, 30);
    SDL_Surface* whole = SpriteRasterizer::Rasterize(sprite, 900, 700);
    ASSERT_NE(whole, nullptr);
    SDL_Surface* wholeArgb = SDL_ConvertSurfaceFormat(whole, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_Surface* banded = Canvas(900, 700);
    SDL_Surface* little = Canvas(40, 30);

    SpriteBatch batch;
    batch.Start({Into(banded, sprite), Into(little, small)});
    const auto results = batch.Finish();
    ASSERT_EQ(results.size(), 2u);
    EXPECT_TRUE(results[0].drawn);
    EXPECT_TRUE(results[0].opaque);
    EXPECT_TRUE(results[1].drawn);
    // The same picture. Only the edge of the long slanted line may land a fraction of a pixel
    // apart (drawn whole, the rasteriser steps along the edge from its start and rounds as it goes).
    const Difference difference = Compare(banded, wholeArgb);
    EXPECT_LT(difference.pixels, 900 * 700 / 200);
    for (const auto& [x, y] :
         {std::pair{450, 200}, std::pair{450, 500}, std::pair{10, 690}, std::pair{890, 10}})
        ExpectNear(PixelOf(banded, x, y), PixelOf(wholeArgb, x, y), 1);
    ExpectNear(PixelOf(little, 20, 15), PixelOf(wholeArgb, 450, 350), 40);

    for (SDL_Surface* surface : {whole, wholeArgb, banded, little})
        SDL_FreeSurface(surface);
}

TEST(SpriteBatchTest, ASoftPictureDrawnSmallerAndSmoothedUpMatchesItDrawnAtSize) {
    // Sizes that halve evenly and oddly, a soft picture batched with one drawn at its size, its
    // pixels given at the start or delivered while the workers draw.
    struct Case {
        int width, height;
        bool late;
    };
    for (const auto& [width, height, late] : {Case{900, 700, true}, Case{301, 151, false}}) {
        SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
        const Sprite soft = Sprite::FromSoftSvgAtSize("soft", &Scenery, width, height, 0.5f);
        const Sprite sharp = Sprite::FromSvgAtSize("sharp", &Scenery, width, height);
        SDL_Surface* smoothed = Canvas(width, height);
        SDL_Surface* exact = Canvas(width, height);
        // Every pixel must be written: a clear magenta left anywhere would show.
        SDL_FillRect(smoothed, nullptr, SDL_MapRGBA(smoothed->format, 255, 0, 255, 0));

        SpriteBatch batch;
        SpriteBatch::Request softRequest = Into(smoothed, soft);
        if (late)
            softRequest.pixels = nullptr;
        batch.Start({softRequest, Into(exact, sharp)});
        if (late) {
            batch.Deliver(0, smoothed->pixels, smoothed->pitch);
            batch.Delivered();
        }
        const auto results = batch.Finish();
        ASSERT_EQ(results.size(), 2u);
        EXPECT_TRUE(results[0].drawn);
        EXPECT_TRUE(results[0].opaque);
        int clear = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                clear +=
                    (static_cast<const Uint32*>(smoothed->pixels)[y * smoothed->pitch / 4 + x] >> 24) != 0xFF;
        EXPECT_EQ(clear, 0);
        // The gradient and the circle's inside match; only edges (the circle's rim, the thin
        // line) come out softer, a few pixels to either side.
        const Difference difference = Compare(smoothed, exact);
        EXPECT_LT(difference.pixels, 12 * (width + height));
        for (const auto& [x, y] : {std::pair{width / 2, height / 2}, std::pair{width / 10, height * 9 / 10},
                                   std::pair{width * 9 / 10, height / 10}, std::pair{0, height - 1}})
            ExpectNear(PixelOf(smoothed, x, y), PixelOf(exact, x, y), 4);
        for (SDL_Surface* surface : {smoothed, exact})
            SDL_FreeSurface(surface);
    }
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
    const Sprite round = Sprite::FromSvg(
        "round",
        R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64"><circle cx="32" cy="32" r="30" fill="#f00"/></svg>)svg",
        64, 64);
    SDL_Surface* a = Canvas(600, 600);
    SDL_Surface* c = Canvas(64, 64);
    SpriteBatch batch;
    batch.Start({Into(a, broken), Into(c, round)});
    const auto results = batch.Finish();
    ASSERT_EQ(results.size(), 2u);
    EXPECT_FALSE(results[0].drawn);
    EXPECT_TRUE(results[1].drawn);
    EXPECT_FALSE(results[1].opaque); // the corners around the disc are clear
    ExpectNear(PixelOf(c, 32, 32), {255, 0, 0});
    for (SDL_Surface* surface : {a, c})
        SDL_FreeSurface(surface);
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
