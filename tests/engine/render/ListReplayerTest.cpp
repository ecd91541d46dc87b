#include "engine/render/ListReplayer.h"

#include "engine/render/DisplayList.h"
#include "engine/render/LayerCache.h"
#include "engine/render/RenderStats.h"

#include <SDL.h>
#include <algorithm>
#include <cstdint>
#include <gtest/gtest.h>
#include <vector>

namespace Engine {
namespace {

// A page that covers the screen with an opaque picture over a scene, and a translucent panel on it:
// replayed only where it changed, what the page hides is not drawn, and the pixels are the ones a
// replay of everything makes.
class ListReplayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        output = SDL_CreateRGBSurfaceWithFormat(0, 320, 180, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(output, nullptr);
        renderer = SDL_CreateSoftwareRenderer(output);
        ASSERT_NE(renderer, nullptr);
        scene = Texture(0xff336699u, SDL_BLENDMODE_NONE);
        page = Texture(0xff102030u, SDL_BLENDMODE_NONE);
        panel = Texture(0x80f0e0d0u, SDL_BLENDMODE_BLEND);
        list.draws = {Copy(scene, {0, 0, 320, 180}, true), Copy(panel, {20, 20, 100, 60}, false),
                      Copy(page, {0, 0, 320, 180}, true), Copy(panel, {150, 40, 120, 90}, false)};
    }
    void TearDown() override {
        for (SDL_Texture* texture : {scene, page, panel})
            SDL_DestroyTexture(texture);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(output);
    }
    SDL_Texture* Texture(std::uint32_t pixel, SDL_BlendMode blend) {
        std::vector<std::uint32_t> pixels(64 * 64, pixel);
        SDL_Texture* texture =
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 64, 64);
        EXPECT_NE(texture, nullptr);
        SDL_UpdateTexture(texture, nullptr, pixels.data(), 64 * 4);
        SDL_SetTextureBlendMode(texture, blend);
        return texture;
    }
    static Draw Copy(SDL_Texture* texture, SDL_Rect target, bool opaque) {
        Draw draw;
        draw.kind = Draw::Kind::Copy;
        draw.texture = texture;
        draw.target = target;
        draw.bounds = target;
        draw.opaque = opaque;
        draw.blend = opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
        return draw;
    }
    std::vector<std::uint8_t> Pixels() const {
        const auto* bytes = static_cast<const std::uint8_t*>(output->pixels);
        return {bytes, bytes + static_cast<std::ptrdiff_t>(output->pitch) * output->h};
    }
    std::vector<std::uint8_t> Replayed(const std::vector<SDL_Rect>* changed) {
        SDL_FillRect(output, nullptr, 0xff000000u);
        stats.drawCalls = 0;
        ListReplayer replayer(renderer, layers, stats);
        if (changed)
            replayer.ReplayChanged(list, *changed);
        else
            replayer.ReplayAll(list);
        SDL_RenderFlush(renderer);
        return Pixels();
    }

    SDL_Surface* output = nullptr;
    SDL_Renderer* renderer = nullptr;
    RenderStats stats;
    LayerCache layers{nullptr, stats};
    SDL_Texture* scene = nullptr;
    SDL_Texture* page = nullptr;
    SDL_Texture* panel = nullptr;
    DisplayList list;
};

TEST_F(ListReplayerTest, DrawsNothingThatAnOpaqueDrawAboveHides) {
    const std::vector<std::uint8_t> all = Replayed(nullptr);
    ASSERT_EQ(stats.drawCalls, 4u);
    const std::vector<SDL_Rect> whole{{0, 0, 320, 180}};
    EXPECT_TRUE(Replayed(&whole) == all);
    EXPECT_EQ(stats.drawCalls, 2u) << "the scene and its panel lie under the page";
    EXPECT_EQ(ListReplayer::LastCovering(list, whole.front()), 2u);
}

TEST_F(ListReplayerTest, DrawsWhatShowsWhereNothingCoversIt) {
    // The page drawn translucent (fading in) or clipped covers nothing: all four are drawn.
    const std::vector<SDL_Rect> whole{{0, 0, 320, 180}};
    list.draws[2].opaque = false;
    list.draws[2].blend = SDL_BLENDMODE_BLEND;
    const std::vector<std::uint8_t> translucent = Replayed(nullptr);
    EXPECT_TRUE(Replayed(&whole) == translucent);
    EXPECT_EQ(stats.drawCalls, 4u);
    list.draws[2].opaque = true;
    list.draws[2].blend = SDL_BLENDMODE_NONE;
    list.draws[2].clip = {true, {0, 0, 200, 180}};
    const std::vector<std::uint8_t> clipped = Replayed(nullptr);
    EXPECT_TRUE(Replayed(&whole) == clipped);
    EXPECT_EQ(stats.drawCalls, 4u);
    // The scene's own background still covers it all.
    EXPECT_EQ(ListReplayer::LastCovering(list, whole.front()), 0u);
}

TEST_F(ListReplayerTest, ReplaysEachRectangleFromWhatCoversIt) {
    // One rectangle under the page, one beside it only the scene covers: only the scene's panel is
    // hidden in the first, and the page's panel does not reach either.
    list.draws[2].bounds = list.draws[2].target = {0, 0, 160, 180};
    const std::vector<std::uint8_t> all = Replayed(nullptr);
    const std::vector<SDL_Rect> changed{{10, 10, 120, 80}, {170, 100, 100, 60}};
    const std::vector<std::uint8_t> replayed = Replayed(&changed);
    // The first: the page alone; the second: the scene and the page's panel, which it touches.
    EXPECT_EQ(stats.drawCalls, 3u);
    for (const SDL_Rect& rect : changed)
        for (int y = rect.y; y < rect.y + rect.h; ++y) {
            const auto row = static_cast<std::ptrdiff_t>(y) * output->pitch + rect.x * 4;
            ASSERT_TRUE(std::equal(all.begin() + row, all.begin() + row + rect.w * 4, replayed.begin() + row))
                << "row " << y;
        }
}

} // namespace
} // namespace Engine
