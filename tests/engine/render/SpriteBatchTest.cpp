#include "engine/render/SpriteBatch.h"

#include "engine/objects/Object.h"
#include "engine/render/SpriteRasterizer.h"
#include "engine/ui/Image.h"
#include "tests/engine/platform/TempDirectory.h"
#include "tests/engine/render/RenderFixture.h"

#include <SDL.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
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

// A soft picture is made at half its drawn size and scaled up as it is drawn: the gradient and
// the circle's inside show as the picture drawn sharp does, only edges come out softer.
TEST(SoftSpriteTest, IsMadeSmallerAndDrawnScaledUpLikeTheSharpOne) {
    struct Case {
        int width, height;
        bool cheapScaling;
    };
    for (const auto& [width, height, cheap] : {Case{900, 700, true}, Case{301, 151, false}}) {
        SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
        const Sprite soft = Sprite::FromSoftSvgAtSize("soft", &Scenery, width, height, 0.5f);
        const Sprite::Size made = soft.MadeSize(width, height);
        EXPECT_EQ(made.width, (width + 1) / 2);
        EXPECT_EQ(made.height, (height + 1) / 2);

        Display display(Display::Mode::Headless, 1920, 1080);
        World world;
        display.RefreshOutputSize();
        display.GetRenderer().SetSoftwareDrawing(cheap);
        world.RegisterScene(0, "soft", [&](Scene& scene) {
            const auto add = [&scene, width, height](const char* name, const Sprite& sprite, float x) {
                Object& object = scene.AddRoot(name);
                object.GetPlacement().SetAnchoredPosition({x, 0});
                object.GetPlacement().SetSize({static_cast<float>(width), static_cast<float>(height)});
                object.AddComponent<Image>().SetSprite(sprite);
            };
            add("Soft", soft, -480);
            add("Sharp", Sprite::FromSvgAtSize("sharp", &Scenery, width, height), 480);
        });
        ASSERT_TRUE(world.LoadSceneNow(0));
        world.Step(1.0 / 60);
        display.Draw(world);
        // The first frame drew the soft one coarsely; it is compared once refined.
        EXPECT_TRUE(display.GetRenderer().FinishRefining());
        display.Draw(world);
        SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, 1920, 1080, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_RenderReadPixels(display.GetRenderer().Target(), nullptr, SDL_PIXELFORMAT_ARGB8888, frame->pixels,
                             frame->pitch);
        const Vec2 softAt = display.GetRenderer().Mapping().ToPixel({-480.0f - width / 2.0f, height / 2.0f});
        const Vec2 sharpAt = display.GetRenderer().Mapping().ToPixel({480.0f - width / 2.0f, height / 2.0f});
        const auto at = [frame](Vec2 origin, int x, int y) {
            return PixelOf(frame, static_cast<int>(origin.x) + x, static_cast<int>(origin.y) + y);
        };
        int differing = 0;
        for (int y = 1; y < height - 1; ++y)
            for (int x = 1; x < width - 1; ++x) {
                const Pixel p = at(softAt, x, y);
                const Pixel q = at(sharpAt, x, y);
                differing += std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)}) > 12;
            }
        EXPECT_LT(differing, 12 * (width + height));
        for (const auto& [x, y] : {std::pair{width / 2, height / 2}, std::pair{width / 10, height * 9 / 10},
                                   std::pair{width * 9 / 10, height / 10}})
            ExpectNear(at(softAt, x, y), at(sharpAt, x, y), 8);
        SDL_FreeSurface(frame);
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

// A picture of its own aspect ratio asked a pixel wider than it comes out (a layout rounding) is
// drawn by the batch too, over the whole size, not left for the main thread to draw again.
TEST(SpriteBatchTest, APictureOfItsOwnAspectFillsASizeOfAnotherAspect) {
    const Sprite square = Sprite::FromSvg(
        "square",
        R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64"><rect x="0" y="0" width="64" height="64" fill="#00f"/></svg>)svg",
        64, 64);
    SDL_Surface* canvas = Canvas(60, 59);
    SpriteBatch batch;
    batch.Start({Into(canvas, square)});
    const auto results = batch.Finish();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_TRUE(results[0].drawn);
    EXPECT_TRUE(results[0].opaque);
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{59, 0}, std::pair{59, 58}, std::pair{0, 58}})
        ExpectNear(PixelOf(canvas, x, y), {0, 0, 255});
    SDL_FreeSurface(canvas);
}

// The next start reads what this one drew: the same pixels, and nothing drawn again.
TEST(SpriteBatchTest, APictureStoredByOneBatchIsReadByTheNextInsteadOfDrawn) {
    TempDirectory directory;
    const auto store = std::make_shared<PictureStore>(directory.File("pictures"));
    // In bands (written for its size), whole, and clear at its corners.
    const Sprite scenery = Sprite::FromSvgAtSize("scenery", &Scenery, 900, 700);
    const Sprite round = Sprite::FromSvg(
        "round",
        R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64"><circle cx="32" cy="32" r="30" fill="#f00"/></svg>)svg",
        64, 64);
    const auto run = [&](SDL_Surface* large, SDL_Surface* small) {
        SpriteBatch batch;
        batch.SetStore(store);
        batch.Start({Into(large, scenery), Into(small, round)});
        return batch.Finish();
    };
    SDL_Surface* drawn[] = {Canvas(900, 700), Canvas(64, 64)};
    SDL_Surface* read[] = {Canvas(900, 700), Canvas(64, 64)};
    const auto first = run(drawn[0], drawn[1]);
    ASSERT_EQ(first.size(), 2u);
    EXPECT_FALSE(first[0].stored);
    EXPECT_FALSE(first[1].stored);
    EXPECT_TRUE(std::filesystem::exists(store->FileFor(Scenery(900, 700), 900, 700)));

    const auto second = run(read[0], read[1]);
    ASSERT_EQ(second.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(second[i].stored);
        EXPECT_TRUE(second[i].drawn);
        EXPECT_EQ(second[i].opaque, first[i].opaque);
        EXPECT_EQ(Compare(read[i], drawn[i]).largest, 0);
    }
    EXPECT_TRUE(second[0].opaque);
    EXPECT_FALSE(second[1].opaque);
    for (SDL_Surface* surface : {drawn[0], drawn[1], read[0], read[1]})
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
