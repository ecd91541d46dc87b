/*
 * Holds DirectBlend to SDL's own software blending, byte for byte. A test describes a texture copy
 * as a Draw, lets SDL paint it over seeded noise and keeps the bytes, then lays the same noise
 * again and hands the Draw to DirectBlend. Both runs share one surface, one renderer and its clip,
 * so noise and clip are set anew before the second. Other tests check which draws are refused, and
 * that drawing already queued with SDL ends up beneath the direct copy.
 */
#include "engine/render/DirectBlend.h"

#include "engine/render/DisplayList.h"
#include "engine/render/Texture.h"

#include <SDL.h>
#include <cstdint>
#include <gtest/gtest.h>
#include <vector>

namespace Engine {
namespace {

// A software renderer on a picture of its own, as a headless display draws, both the picture and the
// textures noise in every channel, alpha included (with clear and opaque pixels among them): a
// channel blended one off, or a pixel stretched from a neighbour, shows.
class DirectBlendTest : public ::testing::Test {
protected:
    void SetUp() override {
        output = SDL_CreateRGBSurfaceWithFormat(0, 640, 360, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(output, nullptr);
        renderer = SDL_CreateSoftwareRenderer(output);
        ASSERT_NE(renderer, nullptr);
    }
    // Textures go before the renderer that made them, because SDL_DestroyRenderer frees whatever
    // textures it still has and the handles in the list would then dangle. The surface goes last,
    // as the software renderer draws into it.
    void TearDown() override {
        for (SDL_Texture* texture : textures)
            SDL_DestroyTexture(texture);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(output);
    }
    // A linear congruential step that wraps at 32 bits, so one seed gives the same noise on every
    // run. From 12345 the first value is 87628868.
    static std::uint32_t Next(std::uint32_t& state) {
        state = state * 1664525u + 1013904223u;
        return state;
    }
    // The seed is fixed, so each call lays down the same picture; the comparisons rest on that.
    // Rows are stepped in bytes, as the pitch counts them.
    void Noise() {
        std::uint32_t state = 987654;
        for (int y = 0; y < output->h; ++y) {
            auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(output->pixels) +
                                                         static_cast<std::ptrdiff_t>(y) * output->pitch);
            for (int x = 0; x < output->w; ++x)
                row[x] = Next(state);
        }
    }
    SDL_Texture* Texture(int width, int height, int access = SDL_TEXTUREACCESS_STREAMING,
                         SDL_ScaleMode mode = SDL_ScaleModeLinear) {
        std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
        std::uint32_t state = 12345;
        for (std::uint32_t& pixel : pixels) {
            pixel = Next(state);
            // Remainder 0 forces alpha to 255, remainder 1 forces it to 0 but keeps the colour
            // bits, and the others keep the alpha they drew. The first pixel, 87628868, leaves 3
            // and so stays at alpha 5.
            const std::uint32_t kind = pixel % 5;
            if (kind == 0)
                pixel |= 0xff000000u;
            else if (kind == 1)
                pixel &= 0x00ffffffu;
        }
        SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, access, width, height);
        EXPECT_NE(texture, nullptr);
        SDL_UpdateTexture(texture, nullptr, pixels.data(), width * 4);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, mode);
        textures.push_back(texture);
        return texture;
    }
    std::vector<std::uint8_t> Pixels() const {
        const auto* bytes = static_cast<const std::uint8_t*>(output->pixels);
        return {bytes, bytes + static_cast<std::ptrdiff_t>(output->pitch) * output->h};
    }
    static Draw Copy(SDL_Texture* texture, SDL_FRect target, Uint8 r, Uint8 g, Uint8 b, Uint8 a) {
        Draw draw;
        draw.kind = Draw::Kind::CopyFractional;
        draw.texture = texture;
        draw.fractional = target;
        draw.bounds = PixelBounds(target);
        draw.r = r;
        draw.g = g;
        draw.b = b;
        draw.a = a;
        return draw;
    }
    void SetClip(const SDL_Rect* clip) { SDL_RenderSetClipRect(renderer, clip); }
    // What SDL's own copy paints over the noise.
    std::vector<std::uint8_t> BySdl(const Draw& draw, const SDL_Rect* clip) {
        Noise();
        SetClip(clip);
        SDL_SetTextureColorMod(draw.texture, draw.r, draw.g, draw.b);
        SDL_SetTextureAlphaMod(draw.texture, draw.a);
        if (draw.kind == Draw::Kind::CopyFractional)
            SDL_RenderCopyF(renderer, draw.texture, nullptr, &draw.fractional);
        else
            SDL_RenderCopy(renderer, draw.texture, draw.wholeSource ? nullptr : &draw.source, &draw.target);
        // SDL may batch its commands; without the flush the surface could still hold bare noise
        // when it is read.
        SDL_RenderFlush(renderer);
        return Pixels();
    }

    SDL_Surface* output = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::vector<SDL_Texture*> textures;
};

TEST_F(DirectBlendTest, BlendsWhatSdlBlendsByteForByte) {
    SDL_Texture* word = Texture(301, 97);
    SDL_Texture* small = Texture(40, 30);
    const SDL_Rect band{0, 120, 640, 100};
    const SDL_Rect corner{200, 50, 173, 61};
    // Starts left of the output and ends at y 490, below its 360 rows. Of the 500 by 160 target at
    // (5, 100) it leaves columns 5 to 309 and all the rows.
    const SDL_Rect across{-20, 90, 330, 400};
    // Sizes are chosen against the textures: 301.9 by 97.2 still counts as unscaled for the 301 by
    // 97 word once the fractions are cut, while 302 by 98 grows it by a single pixel each way.
    struct Case {
        const char* name;
        SDL_Texture* texture;
        SDL_FRect target;
        const SDL_Rect* clip;
        Uint8 r, g, b, a;
    } cases[] = {
        {"unscaled, tinted", word, {100, 60, 301, 97}, nullptr, 250, 200, 40, 255},
        {"unscaled, faded", word, {100.75f, 60.5f, 301.9f, 97.2f}, nullptr, 255, 255, 255, 194},
        {"unscaled, tinted and faded, clipped", word, {100, 60, 301, 97}, &corner, 30, 20, 90, 77},
        {"grown, tinted", word, {90.4f, 55.6f, 345.7f, 111.2f}, nullptr, 250, 200, 40, 255},
        {"grown a pixel, faded", word, {100, 60, 302, 98}, nullptr, 255, 255, 255, 128},
        {"grown, tinted, clipped across its middle",
         word,
         {90.4f, 55.6f, 345.7f, 111.2f},
         &band,
         250,
         200,
         40,
         255},
        {"grown, clipped at a corner", word, {90.4f, 55.6f, 345.7f, 111.2f}, &corner, 10, 200, 255, 254},
        {"grown, clipped past the output's edge", word, {5, 100, 500, 160}, &across, 250, 200, 40, 255},
        {"shrunk, tinted and faded", word, {250.3f, 170.1f, 110.6f, 35.3f}, nullptr, 200, 100, 50, 30},
        {"stretched out of its aspect, clipped", small, {10, 10, 600, 90}, &band, 1, 2, 3, 4},
        {"grown, untinted", word, {90.4f, 55.6f, 345.7f, 111.2f}, nullptr, 255, 255, 255, 255},
        {"grown, untinted, clipped", word, {90.4f, 55.6f, 345.7f, 111.2f}, &corner, 255, 255, 255, 255},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Draw draw = Copy(c.texture, c.target, c.r, c.g, c.b, c.a);
        const std::vector<std::uint8_t> expected = BySdl(draw, c.clip);
        // SDL's result is still on the surface, so the noise has to come back or the word would be
        // blended twice.
        Noise();
        SetClip(c.clip);
        DirectBlend blend(renderer);
        blend.SetOutput(output);
        ASSERT_TRUE(blend.TryBlend(draw));
        EXPECT_TRUE(Pixels() == expected);
    }
}

TEST_F(DirectBlendTest, GrowingInManySizesAndPlacesPicksSdlsPixels) {
    // A word growing frame by frame, every size and fractional place different, clipped as a changed
    // rectangle clips it; the scratch is kept from size to size.
    SDL_Texture* word = Texture(211, 73);
    DirectBlend blend(renderer);
    blend.SetOutput(output);
    for (int step = 0; step < 24; ++step) {
        SCOPED_TRACE(step);
        // With the factor 1.9 the word runs from 0.665 to 1.976 of its own size, about 140 to 417
        // pixels wide. Steps 0 to 5 shrink it, and step 6, at 1.007, is the first to grow it.
        const float scale = 0.35f + 0.03f * static_cast<float>(step);
        // Taking off half the scaled size (105.5 and 36.5 are half of 211 and 73) centres the word
        // on (320, 180); 0.37 a step then drifts it sideways.
        const SDL_FRect target{320 - 105.5f * scale * 1.9f + 0.37f * static_cast<float>(step),
                               180 - 36.5f * scale * 1.9f, 211 * scale * 1.9f, 73 * scale * 1.9f};
        const SDL_Rect clip{300 - 7 * step, 150 - 3 * step, 40 + 11 * step, 50 + 4 * step};
        const Draw draw = Copy(word, target, 250, 200, 40, static_cast<Uint8>(255 - 9 * step));
        const std::vector<std::uint8_t> expected = BySdl(draw, step % 2 ? &clip : nullptr);
        Noise();
        SetClip(step % 2 ? &clip : nullptr);
        ASSERT_TRUE(blend.TryBlend(draw));
        EXPECT_TRUE(Pixels() == expected);
    }
}

TEST_F(DirectBlendTest, BlendsPartOfATextureAsSdlDoes) {
    // A sided picture's middle: a part of its texture, unscaled, faded with its page.
    SDL_Texture* panel = Texture(274, 120);
    Draw draw;
    draw.kind = Draw::Kind::Copy;
    draw.texture = panel;
    draw.wholeSource = false;
    // The middle 128 of 274 columns, leaving 73 on each side. The target has the same size, so
    // nothing is scaled.
    draw.source = {73, 0, 128, 120};
    draw.target = {150, 100, 128, 120};
    draw.bounds = draw.target;
    draw.a = 194;
    const SDL_Rect clip{160, 90, 300, 70};
    // The cast gives both list entries one type; a bare nullptr beside &clip would not compile
    // here.
    for (const SDL_Rect* c : {static_cast<const SDL_Rect*>(nullptr), &clip}) {
        const std::vector<std::uint8_t> expected = BySdl(draw, c);
        Noise();
        SetClip(c);
        DirectBlend blend(renderer);
        blend.SetOutput(output);
        ASSERT_TRUE(blend.TryBlend(draw));
        EXPECT_TRUE(Pixels() == expected);
    }
}

TEST_F(DirectBlendTest, LeavesToSdlWhatItCannotMakeTheSame) {
    SDL_Texture* word = Texture(301, 97);
    DirectBlend blend(renderer);
    // The last line of the test shows this draw accepted, so the refusals made from it come from
    // the one thing changed each time.
    const Draw grown = Copy(word, {90, 55, 345, 111}, 250, 200, 40, 255);
    EXPECT_FALSE(blend.TryBlend(grown)) << "no output picture was given";
    blend.SetOutput(output);
    SetClip(nullptr);
    // Neither scaled, tinted nor faded. White at full alpha is accepted once the word is grown, as
    // the "grown, untinted" case above shows.
    EXPECT_FALSE(blend.TryBlend(Copy(word, {100, 60, 301, 97}, 255, 255, 255, 255))) << "a plain blend";
    EXPECT_FALSE(blend.TryBlend(Copy(word, {-30, 60, 345, 111}, 250, 200, 40, 255))) << "past the output";
    EXPECT_FALSE(blend.TryBlend(Copy(Texture(301, 97, SDL_TEXTUREACCESS_STREAMING, SDL_ScaleModeNearest),
                                     {90, 55, 345, 111}, 250, 200, 40, 255)))
        << "a nearest-pixel stretch";
    EXPECT_FALSE(blend.TryBlend(
        Copy(Texture(301, 97, SDL_TEXTUREACCESS_STATIC), {90, 55, 345, 111}, 250, 200, 40, 255)))
        << "pixels that cannot be read";
    Draw flipped = grown;
    flipped.flip = SDL_FLIP_HORIZONTAL;
    EXPECT_FALSE(blend.TryBlend(flipped));
    Draw unblended = grown;
    unblended.blend = SDL_BLENDMODE_NONE;
    EXPECT_FALSE(blend.TryBlend(unblended));
    // Has the output's own size, so only the render target tells this case apart from the accepted
    // one.
    SDL_Texture* target =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 640, 360);
    ASSERT_NE(target, nullptr);
    SDL_SetRenderTarget(renderer, target);
    EXPECT_FALSE(blend.TryBlend(grown)) << "drawn into a texture";
    SDL_SetRenderTarget(renderer, nullptr);
    SDL_DestroyTexture(target);
    EXPECT_TRUE(blend.TryBlend(grown));
}

TEST_F(DirectBlendTest, LandsWhatSdlWasAskedToDrawFirst) {
    SDL_Texture* word = Texture(301, 97);
    const Draw grown = Copy(word, {90.5f, 55.5f, 345, 111}, 250, 200, 40, 200);
    const SDL_Rect under{50, 50, 300, 200};
    const auto drawUnder = [&] {
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer, 200, 100, 50, 255);
        SDL_RenderFillRect(renderer, &under);
    };
    Noise();
    SetClip(nullptr);
    drawUnder();
    DirectBlend blend(renderer);
    blend.SetOutput(output);
    // The rectangle may still be waiting in SDL's queue here. If it landed after the direct blend,
    // it would wipe out the part of the word it covers.
    ASSERT_TRUE(blend.TryBlend(grown));
    const std::vector<std::uint8_t> direct = Pixels();
    Noise();
    drawUnder();
    // Spelled out instead of calling BySdl, which would lay the noise again over the rectangle.
    SDL_SetTextureColorMod(word, 250, 200, 40);
    SDL_SetTextureAlphaMod(word, 200);
    SDL_RenderCopyF(renderer, word, nullptr, &grown.fractional);
    SDL_RenderFlush(renderer);
    EXPECT_TRUE(Pixels() == direct);
}

TEST_F(DirectBlendTest, TakesTheTexturesMadeFromPicturesInSoftware) {
    // Texts and pictures made from surfaces: drawn in software, their pixels can be read, so their
    // tinted and growing copies are made here.
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, 120, 50, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(picture, nullptr);
    SDL_FillRect(picture, nullptr, 0x80ff8040u);
    // The class needs its namespace here because the fixture's Texture() hides the name. It is not
    // in the textures list: as a local it is destroyed before TearDown destroys the renderer.
    Engine::Texture texture = Engine::Texture::FromSurface(renderer, picture);
    SDL_FreeSurface(picture);
    ASSERT_TRUE(texture);
    const Draw grown = Copy(texture.Get(), {100.5f, 80.25f, 150.5f, 62.5f}, 250, 200, 40, 255);
    const std::vector<std::uint8_t> expected = BySdl(grown, nullptr);
    Noise();
    SetClip(nullptr);
    DirectBlend blend(renderer);
    blend.SetOutput(output);
    ASSERT_TRUE(blend.TryBlend(grown));
    EXPECT_TRUE(Pixels() == expected);
}

} // namespace
} // namespace Engine
