#include "engine/render/Backdrop.h"

#include "engine/render/DisplayList.h"
#include "engine/render/LayerCache.h"
#include "engine/render/ListReplayer.h"
#include "engine/render/RenderFixture.h"
#include "engine/render/RenderStats.h"
#include "engine/render/Renderer.h"

#include <SDL.h>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
namespace {

constexpr int Width = 640;
constexpr int Height = 360;
const Color Clear{0.07f, 0.09f, 0.16f, 1};

// A software renderer on a picture of its own, as a headless display draws. Each frame is drawn
// through the backdrop and compared, byte for byte, with the same list replayed in full on a
// cleared picture.
class BackdropTest : public ::testing::Test {
protected:
    void SetUp() override {
        output = SDL_CreateRGBSurfaceWithFormat(0, Width, Height, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(output, nullptr);
        renderer = SDL_CreateSoftwareRenderer(output);
        ASSERT_NE(renderer, nullptr);
        layers = std::make_unique<LayerCache>(renderer, stats);
        replayer = std::make_unique<ListReplayer>(renderer, *layers, stats);
        backdrop = std::make_unique<Backdrop>(renderer, *replayer, stats);
        background = Noise(Width / 2, Height / 2, 255);
        picture = Noise(64, 48, 160);
    }
    void TearDown() override {
        backdrop.reset();
        replayer.reset();
        layers.reset();
        for (SDL_Texture* texture : textures)
            SDL_DestroyTexture(texture);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(output);
    }
    // Every pixel differs from its neighbours, so a pixel taken one off shows.
    SDL_Texture* Noise(int width, int height, std::uint32_t alpha, std::uint32_t seed = 12345) {
        std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
        std::uint32_t state = seed;
        for (std::uint32_t& pixel : pixels) {
            state = state * 1664525u + 1013904223u;
            pixel = (alpha << 24) | (state >> 8);
        }
        SDL_Texture* texture =
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height);
        EXPECT_NE(texture, nullptr);
        SDL_UpdateTexture(texture, nullptr, pixels.data(), width * 4);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
        textures.push_back(texture);
        return texture;
    }
    // The full-screen background, scaled up twice from half size and copied opaque.
    Draw Background() const {
        Draw draw;
        draw.kind = Draw::Kind::Copy;
        draw.texture = background;
        draw.target = draw.bounds = {0, 0, Width, Height};
        draw.blend = SDL_BLENDMODE_NONE;
        draw.opaque = true;
        draw.key = 1;
        return draw;
    }
    static Draw Fill(SDL_Rect rect, Uint8 alpha, std::size_t key) {
        Draw draw;
        draw.kind = Draw::Kind::Fill;
        draw.bounds = rect;
        draw.fractional = {static_cast<float>(rect.x), static_cast<float>(rect.y), static_cast<float>(rect.w),
                           static_cast<float>(rect.h)};
        draw.r = static_cast<Uint8>(key * 37);
        draw.g = static_cast<Uint8>(key * 91);
        draw.b = 200;
        draw.a = alpha;
        draw.key = key * 1000 + alpha;
        return draw;
    }
    // The translucent picture, unscaled, with its alpha dimmed.
    Draw Picture(int x, int y, Uint8 alpha) const {
        Draw draw;
        draw.kind = Draw::Kind::Copy;
        draw.texture = picture;
        draw.target = draw.bounds = {x, y, 64, 48};
        draw.a = alpha;
        draw.key = 7u * 100000u + static_cast<std::size_t>(x) * 1000u + static_cast<std::size_t>(y) + alpha;
        return draw;
    }
    std::vector<std::uint8_t> Pixels() const {
        const auto* bytes = static_cast<const std::uint8_t*>(output->pixels);
        return {bytes, bytes + static_cast<std::ptrdiff_t>(output->pitch) * output->h};
    }
    // The list replayed in full on a cleared output, as a frame without a backdrop draws.
    std::vector<std::uint8_t> Replayed(const DisplayList& list) {
        SDL_RenderSetClipRect(renderer, nullptr);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer, ColorChannel(Clear.r), ColorChannel(Clear.g), ColorChannel(Clear.b),
                               255);
        SDL_RenderClear(renderer);
        replayer->ReplayAll(list);
        SDL_RenderFlush(renderer);
        return Pixels();
    }
    // The frame through the backdrop, over a picture scribbled on first (a back buffer's pixels are
    // undefined).
    std::vector<std::uint8_t> Composed(const DisplayList& list) {
        SDL_FillRect(output, nullptr, 0xff00ff00u);
        if (!backdrop->Present(list, Width, Height, Clear))
            return Replayed(list);
        SDL_RenderFlush(renderer);
        return Pixels();
    }
    static DisplayList ListOf(std::vector<Draw> draws) {
        DisplayList list;
        list.draws = std::move(draws);
        return list;
    }

    SDL_Surface* output = nullptr;
    SDL_Renderer* renderer = nullptr;
    RenderStats stats;
    std::unique_ptr<LayerCache> layers;
    std::unique_ptr<ListReplayer> replayer;
    std::unique_ptr<Backdrop> backdrop;
    SDL_Texture* background = nullptr;
    SDL_Texture* picture = nullptr;
    std::vector<SDL_Texture*> textures;
};

TEST_F(BackdropTest, EveryFrameShowsWhatAFullReplayShows) {
    // Frames in turn; draws at odd places, so a background redrawn clipped there would show a shift.
    const Draw board = Fill({41, 23, 201, 151}, 140, 2);
    const Draw card = Picture(101, 57, 200);
    const Draw overCard = Fill({131, 77, 33, 21}, 90, 3);
    const Draw clipped = [&] {
        Draw draw = Picture(301, 201, 255);
        draw.clip = {true, {311.0f, 205.0f, 31.0f, 17.0f}};
        return draw;
    }();
    struct Case {
        std::string name;
        std::vector<std::vector<Draw>> frames;
        // In the last frame: how many draws the backdrop held.
        std::size_t heldAtLast;
    };
    std::vector<std::vector<Draw>> moving;
    for (int frame = 0; frame < 5; ++frame)
        moving.push_back({Background(), board, Picture(95 + 7 * frame, 51 + 3 * frame, 180), card, overCard});
    std::vector<std::vector<Draw>> blinking;
    for (int frame = 0; frame < 7; ++frame)
        blinking.push_back(
            {Background(), board, Fill({121, 67, 45, 35}, frame == 3 ? 250 : 120, 4), overCard});
    const std::vector<Case> cases{
        {"still frames",
         {{Background(), board, card, overCard, clipped},
          {Background(), board, card, overCard, clipped},
          {Background(), board, card, overCard, clipped}},
         5},
        // The moving picture lies under the card and its overlay: they stay out with it.
        {"a changing draw keeps the still ones over it out", moving, 2},
        {"a draw leaves",
         {{Background(), board, card, overCard},
          {Background(), board, card, overCard},
          {Background(), board, overCard}},
         3},
        {"a draw appears under others",
         {{Background(), card, overCard},
          {Background(), card, overCard},
          {Background(), board, card, overCard},
          {Background(), board, card, overCard}},
         4},
        // A blinking cell is composed in as it changes; changing back where it just changed, it
        // leaves, and comes back once it stayed as it is for a frame.
        {"a draw changes once", blinking, 4},
        {"two draws swap",
         {{Background(), board, card},
          {Background(), board, card},
          {Background(), card, board},
          {Background(), card, board}},
         3},
        {"without a background", {{board, card}, {board, card}, {board, overCard}, {board, overCard}}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        backdrop->Invalidate();
        for (std::size_t frame = 0; frame < c.frames.size(); ++frame) {
            SCOPED_TRACE(frame);
            const DisplayList list = ListOf(c.frames[frame]);
            const std::vector<std::uint8_t> composed = Composed(list);
            ASSERT_EQ(composed, Replayed(list));
        }
        EXPECT_EQ(backdrop->HeldDraws(), c.heldAtLast);
    }
}

TEST_F(BackdropTest, StillFramesComposeNothingAgain) {
    const DisplayList list = ListOf({Background(), Fill({41, 23, 201, 151}, 140, 2), Picture(101, 57, 200)});
    EXPECT_FALSE(backdrop->Present(list, Width, Height, Clear)); // nothing is known to stay still yet
    ASSERT_TRUE(backdrop->Present(list, Width, Height, Clear));
    EXPECT_EQ(backdrop->ComposedPixels(), static_cast<std::uint64_t>(Width * Height));
    EXPECT_EQ(backdrop->Bytes(), static_cast<std::size_t>(Width * Height * 4));
    ASSERT_TRUE(backdrop->Present(list, Width, Height, Clear));
    EXPECT_EQ(backdrop->ComposedPixels(), 0u);
    EXPECT_EQ(backdrop->HeldDraws(), 3u);
    // A draw that changes once is composed in again, only where it lies (on even edges); one that
    // goes on changing there is drawn over the copy, with what lies over it.
    for (const Uint8 alpha : {141, 142}) {
        SCOPED_TRACE(alpha);
        const DisplayList changed =
            ListOf({Background(), Fill({41, 23, 201, 151}, alpha, 2), Picture(101, 57, 200)});
        ASSERT_TRUE(backdrop->Present(changed, Width, Height, Clear));
        EXPECT_EQ(backdrop->HeldDraws(), alpha == 141 ? 3u : 1u);
        EXPECT_LE(backdrop->ComposedPixels(), 202u * 152u);
        EXPECT_GT(backdrop->ComposedPixels(), 0u);
    }
}

TEST_F(BackdropTest, ADrawChangingEveryOtherFrameStaysOutUntilItRests) {
    // A panel's last steps under a burst: the panel moves a pixel every other frame while a piece
    // over it moves every frame; then both rest.
    const std::vector<int> panel{100, 100, 100, 101, 101, 102, 102, 103, 103, 103, 103, 103};
    std::vector<std::uint64_t> composed;
    for (std::size_t frame = 0; frame < panel.size(); ++frame) {
        SCOPED_TRACE(frame);
        const int piece = 120 + 3 * static_cast<int>(std::min<std::size_t>(frame, 8));
        const DisplayList list = ListOf({Background(), Fill({41, 23, 201, 151}, 140, 2),
                                         Picture(panel[frame], 57, 200), Fill({piece, 70, 12, 12}, 200, 5)});
        ASSERT_EQ(Composed(list), Replayed(list));
        composed.push_back(backdrop->ComposedPixels());
    }
    // From its first step the panel stays out with the piece: its place is composed again as it
    // leaves and as each comes to rest, not in and out at every step it holds still.
    const std::vector<std::uint64_t> again(composed.begin() + 3, composed.end());
    EXPECT_EQ(std::count_if(again.begin(), again.end(), [](std::uint64_t pixels) { return pixels > 0; }), 3)
        << ::testing::PrintToString(again);
    EXPECT_EQ(backdrop->HeldDraws(), 4u) << "at rest both are held";
}

TEST_F(BackdropTest, InvalidatedItComposesAnewWhatTheSameDrawsNowShow) {
    // The same draws, keys and all, over a texture whose pixels changed (refined pictures, a device
    // that lost its textures): only invalidating shows the new pixels.
    const DisplayList list = ListOf({Background(), Picture(101, 57, 200)});
    Composed(list);
    Composed(list);
    SDL_Texture* other = Noise(Width / 2, Height / 2, 255, 999);
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(Width / 2 * Height / 2));
    void* locked = nullptr;
    int pitch = 0;
    ASSERT_EQ(SDL_LockTexture(other, nullptr, &locked, &pitch), 0);
    std::memcpy(pixels.data(), locked, pixels.size() * 4);
    SDL_UnlockTexture(other);
    SDL_UpdateTexture(background, nullptr, pixels.data(), Width / 2 * 4);
    const std::vector<std::uint8_t> stale = Composed(list);
    backdrop->Invalidate();
    const std::vector<std::uint8_t> composed = Composed(list);
    EXPECT_EQ(backdrop->ComposedPixels(), static_cast<std::uint64_t>(Width * Height));
    EXPECT_EQ(composed, Replayed(list));
    EXPECT_NE(stale, composed);
}

TEST_F(BackdropTest, ANewOutputSizeMakesANewTextureAndReleaseFreesIt) {
    const DisplayList list = ListOf({Background(), Picture(101, 57, 200)});
    backdrop->Present(list, Width, Height, Clear);
    ASSERT_TRUE(backdrop->Present(list, Width, Height, Clear));
    ASSERT_TRUE(backdrop->Present(list, Width / 2, Height / 2, Clear));
    EXPECT_EQ(backdrop->Bytes(), static_cast<std::size_t>(Width / 2 * Height / 2 * 4));
    EXPECT_EQ(backdrop->ComposedPixels(), static_cast<std::uint64_t>(Width / 2 * Height / 2));
    backdrop->Release();
    EXPECT_EQ(backdrop->Bytes(), 0u);
    EXPECT_FALSE(backdrop->Present(list, Width, Height, Clear)); // it knows nothing stays still
}

} // namespace
} // namespace Engine

namespace Engine::Testing {
namespace {

class RendererBackdropTest : public RenderFixture {};

// Only an output painted in full every frame keeps a backdrop (8 MB at 1920 x 1080), and whatever
// asks for everything to be redrawn (an expose, lost render targets) has it composed anew.
TEST_F(RendererBackdropTest, OnlyAFullRedrawKeepsOneAndARedrawAskedForComposesItAnew) {
    Open(640, 360);
    Build([](Scene& scene) {
        AddBackdrop(scene, {0.2f, 0.3f, 0.4f, 1});
        Object& panel = scene.AddRoot("Panel");
        panel.GetPlacement().SetSize({400, 300});
        panel.AddComponent<Image>().SetColor({1, 0, 0, 0.5f});
    });
    Renderer& renderer = display->GetRenderer();
    const Backdrop& backdrop = renderer.GetBackdrop();
    Draw();
    Draw();
    EXPECT_EQ(backdrop.Bytes(), 0u);
    renderer.SetRedrawsChangesOnly(false);
    Draw();
    EXPECT_EQ(backdrop.HeldDraws(), 0u); // nothing known to stay still yet
    Draw();
    EXPECT_EQ(backdrop.HeldDraws(), 2u);
    EXPECT_EQ(backdrop.ComposedPixels(), 640u * 360u);
    Draw();
    EXPECT_EQ(backdrop.ComposedPixels(), 0u);
    ExpectNear(At({0, 0}), {153, 38, 51}, 2);
    ExpectNear(At({-800, 400}), {51, 77, 102}, 2);
    renderer.RedrawAll();
    Draw();
    EXPECT_EQ(backdrop.ComposedPixels(), 640u * 360u);
    ExpectNear(At({0, 0}), {153, 38, 51}, 2);
    renderer.SetRedrawsChangesOnly(true);
    EXPECT_EQ(backdrop.Bytes(), 0u);
}

} // namespace
} // namespace Engine::Testing
