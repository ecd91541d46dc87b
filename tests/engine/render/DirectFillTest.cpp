/*
 * Compares a blended rectangle written straight into the output with SDL's own blended fill, byte
 * for byte. SDL draws over seeded noise first and its bytes are kept; the same noise and clip are
 * then set again and DirectFill makes the same draw. The remaining tests cover which fills are
 * refused, and the order in which a direct fill and SDL's queued drawing reach the surface.
 */
#include "engine/render/DirectFill.h"

#include "engine/render/DisplayList.h"

#include <SDL.h>
#include <cstdint>
#include <gtest/gtest.h>
#include <vector>

namespace Engine {
namespace {

// A software renderer on a picture of its own, as a headless display draws, filled with noise in
// every channel, alpha included: a channel blended one off anywhere shows.
class DirectFillTest : public ::testing::Test {
protected:
    void SetUp() override {
        output = SDL_CreateRGBSurfaceWithFormat(0, 640, 360, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(output, nullptr);
        renderer = SDL_CreateSoftwareRenderer(output);
        ASSERT_NE(renderer, nullptr);
    }
    void TearDown() override {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(output);
    }
    void Noise() {
        // A fixed seed, so each call lays the same noise and two runs can be compared; the state
        // wraps at 32 bits.
        std::uint32_t state = 987654;
        for (int y = 0; y < output->h; ++y) {
            auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(output->pixels) +
                                                         static_cast<std::ptrdiff_t>(y) * output->pitch);
            for (int x = 0; x < output->w; ++x) {
                state = state * 1664525u + 1013904223u;
                row[x] = state;
            }
        }
    }
    std::vector<std::uint8_t> Pixels() const {
        const auto* bytes = static_cast<const std::uint8_t*>(output->pixels);
        return {bytes, bytes + static_cast<std::ptrdiff_t>(output->pitch) * output->h};
    }
    static Draw Dimmer(SDL_FRect area, Uint8 r, Uint8 g, Uint8 b, Uint8 a) {
        Draw draw;
        draw.kind = Draw::Kind::Fill;
        draw.fractional = area;
        draw.bounds = PixelBounds(area);
        draw.r = r;
        draw.g = g;
        draw.b = b;
        draw.a = a;
        return draw;
    }
    void SetClip(const SDL_Rect* clip) { SDL_RenderSetClipRect(renderer, clip); }
    // What SDL's own blended fill paints over the noise.
    std::vector<std::uint8_t> BySdl(const Draw& draw, const SDL_Rect* clip) {
        Noise();
        SetClip(clip);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer, draw.r, draw.g, draw.b, draw.a);
        SDL_RenderFillRectF(renderer, &draw.fractional);
        // Carries out the fill if SDL has only queued it, so that Pixels() sees it.
        SDL_RenderFlush(renderer);
        return Pixels();
    }

    SDL_Surface* output = nullptr;
    SDL_Renderer* renderer = nullptr;
};

TEST_F(DirectFillTest, BlendsWhatSdlBlendsByteForByte) {
    // Runs from (-1920, -1080.5) to (1920.25, 1079.5), so its edges all lie outside the 640 by 360
    // output and only the clip decides which pixels are touched.
    const SDL_FRect screenAndMore{-1920, -1080.5f, 3840.25f, 2160};
    const SDL_Rect band{0, 120, 640, 120};
    const SDL_Rect inner{37, 11, 401, 313};
    // The alphas include both ends of the range and their neighbours, 0, 1, 254 and 255, where a
    // rounding difference or a shortcut would show.
    struct Case {
        const char* name;
        SDL_FRect area;
        const SDL_Rect* clip;
        Uint8 r, g, b, a;
    } cases[] = {
        {"the whole output, a dark dimmer", screenAndMore, nullptr, 8, 12, 30, 166},
        {"clipped to a band", screenAndMore, &band, 8, 12, 30, 166},
        {"clipped inside, a light colour", screenAndMore, &inner, 250, 240, 201, 77},
        {"nearly clear", screenAndMore, nullptr, 255, 0, 128, 1},
        {"nearly opaque", screenAndMore, &inner, 3, 200, 99, 254},
        {"opaque", screenAndMore, nullptr, 40, 50, 60, 255},
        {"clear", screenAndMore, &band, 40, 50, 60, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Draw draw = Dimmer(c.area, c.r, c.g, c.b, c.a);
        const std::vector<std::uint8_t> expected = BySdl(draw, c.clip);
        Noise();
        SetClip(c.clip);
        DirectFill fill(renderer);
        fill.SetOutput(output);
        ASSERT_TRUE(fill.TryFill(draw));
        EXPECT_TRUE(Pixels() == expected);
    }
}

TEST_F(DirectFillTest, LeavesToSdlWhatItCannotMakeTheSame) {
    DirectFill fill(renderer);
    // Reaches 100 pixels past the output on all four sides. It is the fill accepted at the end, so
    // the refusals that use it come from the missing output, the clip or the render target.
    const Draw whole = Dimmer({-100, -100, 840, 560}, 0, 0, 0, 128);
    EXPECT_FALSE(fill.TryFill(whole)) << "no output picture was given";
    fill.SetOutput(output);
    SetClip(nullptr);
    // Edges inside the area: SDL's rounding of a fractional edge decides where it stops.
    EXPECT_FALSE(fill.TryFill(Dimmer({10.5f, 0, 600, 360}, 0, 0, 0, 128)));
    // Covering the output exactly is not enough: these edges lie on its border instead of beyond
    // it.
    EXPECT_FALSE(fill.TryFill(Dimmer({0, 0, 640, 360}, 0, 0, 0, 128)));
    // Too small to be worth it.
    const SDL_Rect small{0, 0, 60, 60};
    // Leaves 60 * 60 = 3600 pixels of a fill that is accepted when unclipped.
    SetClip(&small);
    EXPECT_FALSE(fill.TryFill(whole));
    // Drawn into a texture, not the output.
    SetClip(nullptr);
    SDL_Texture* target =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 640, 360);
    ASSERT_NE(target, nullptr);
    // The texture has the output's size, so only the render target has changed.
    SDL_SetRenderTarget(renderer, target);
    EXPECT_FALSE(fill.TryFill(whole));
    SDL_SetRenderTarget(renderer, nullptr);
    SDL_DestroyTexture(target);
    EXPECT_TRUE(fill.TryFill(whole));
}

TEST_F(DirectFillTest, LandsWhatSdlWasAskedToDrawFirst) {
    // A fill queued with SDL before the direct one is blended under it, as SDL would.
    const Draw dimmer = Dimmer({-10, -10, 660, 380}, 20, 30, 40, 100);
    Noise();
    SetClip(nullptr);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, 200, 100, 50, 255);
    const SDL_Rect under{50, 50, 300, 200};
    SDL_RenderFillRect(renderer, &under);
    DirectFill fill(renderer);
    fill.SetOutput(output);
    // The rectangle may still be in SDL's queue and has to land first. A pixel inside it then gets
    // a red of about 129, from 20 * 100 / 255 + 200 * 155 / 255; a rectangle landing afterwards
    // would leave 200.
    ASSERT_TRUE(fill.TryFill(dimmer));
    const std::vector<std::uint8_t> direct = Pixels();
    // The same two fills again, this time both by SDL. BySdl would not do, as it lays the noise
    // anew and would lose the rectangle.
    Noise();
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, 200, 100, 50, 255);
    SDL_RenderFillRect(renderer, &under);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, 20, 30, 40, 100);
    SDL_RenderFillRectF(renderer, &dimmer.fractional);
    SDL_RenderFlush(renderer);
    EXPECT_TRUE(Pixels() == direct);
}

} // namespace
} // namespace Engine
