/*
 * Checks that an opaque scaled copy written straight into the output matches SDL's own copy byte
 * for byte. Each case paints a flat colour, lets SDL copy a noise texture over it and keeps the
 * bytes, then paints the flat colour again and has DirectCopy do the same draw. A second test goes
 * through draws that must be turned down, and through changes of clip and render target, which
 * stay on the shared renderer until they are reset.
 */
#include "engine/render/DirectCopy.h"

#include "engine/render/DisplayList.h"

#include <SDL.h>
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <vector>

namespace Engine {
namespace {

// A software renderer on a picture of its own, as a headless display draws, and streaming textures
// of noise: every pixel differs from its neighbours, so a row or column taken one off shows.
class DirectCopyTest : public ::testing::Test {
protected:
    void SetUp() override {
        output = SDL_CreateRGBSurfaceWithFormat(0, 640, 360, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(output, nullptr);
        renderer = SDL_CreateSoftwareRenderer(output);
        ASSERT_NE(renderer, nullptr);
    }
    void TearDown() override {
        // The textures go while their renderer is still alive, since destroying it would free them
        // too; the surface it draws into goes last.
        for (SDL_Texture* texture : textures)
            SDL_DestroyTexture(texture);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(output);
    }
    SDL_Texture* Noise(int width, int height, int access = SDL_TEXTUREACCESS_STREAMING,
                       SDL_ScaleMode mode = SDL_ScaleModeNearest) {
        std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
        std::uint32_t state = 12345;
        for (std::uint32_t& pixel : pixels) {
            state = state * 1664525u + 1013904223u;
            // Full alpha, with the colour taken from the upper 24 bits of the state, because the
            // low bits of such a generator repeat soonest. The first state, 87628868, gives
            // 0xff05391c.
            pixel = 0xff000000u | (state >> 8);
        }
        SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, access, width, height);
        EXPECT_NE(texture, nullptr);
        SDL_UpdateTexture(texture, nullptr, pixels.data(), width * 4);
        SDL_SetTextureScaleMode(texture, mode);
        textures.push_back(texture);
        return texture;
    }
    static Draw OpaqueCopy(SDL_Texture* texture, SDL_Rect target) {
        Draw draw;
        draw.kind = Draw::Kind::Copy;
        draw.texture = texture;
        draw.target = target;
        draw.bounds = target;
        draw.blend = SDL_BLENDMODE_NONE;
        draw.opaque = true;
        return draw;
    }
    void Fill(Uint32 value) { SDL_FillRect(output, nullptr, value); }
    std::vector<std::uint8_t> Pixels() const {
        const auto* bytes = static_cast<const std::uint8_t*>(output->pixels);
        return {bytes, bytes + static_cast<std::ptrdiff_t>(output->pitch) * output->h};
    }
    // What SDL's own copy paints, over the same starting picture.
    std::vector<std::uint8_t> BySdl(const Draw& draw) {
        Fill(0xff203040u);
        // SDL takes the blend mode from the texture and knows nothing of the draw's own field, so
        // plain overwriting is set here.
        SDL_SetTextureBlendMode(draw.texture, SDL_BLENDMODE_NONE);
        SDL_RenderCopy(renderer, draw.texture, nullptr, &draw.target);
        // The copy may still be queued, so it is carried out before the surface is read.
        SDL_RenderFlush(renderer);
        return Pixels();
    }

    SDL_Surface* output = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::vector<SDL_Texture*> textures;
};

TEST_F(DirectCopyTest, PaintsWhatSdlPaintsByteForByte) {
    struct Case {
        const char* name;
        int width, height;
        SDL_Rect target;
    };
    // The last case is 213 * 3 = 639 columns, one short of the output's 640, and 120 * 3 = 360
    // rows. The one set in ends at x 624 and y 340, so a border of the flat colour must survive on
    // all four sides.
    for (const Case& c : {
             Case{"twice the size, the whole output", 320, 180, {0, 0, 640, 360}},
             Case{"an odd scale, the whole output", 333, 187, {0, 0, 640, 360}},
             Case{"shrunk", 700, 400, {0, 0, 640, 360}},
             Case{"scaled, set in", 200, 150, {13, 7, 611, 333}},
             Case{"three times the size, a pixel short", 213, 120, {0, 0, 639, 360}},
         }) {
        SCOPED_TRACE(c.name);
        const Draw draw = OpaqueCopy(Noise(c.width, c.height), c.target);
        const std::vector<std::uint8_t> expected = BySdl(draw);
        // Without this SDL's finished picture would still be there, and a TryCopy that painted
        // nothing would pass.
        Fill(0xff203040u);
        DirectCopy direct(renderer);
        direct.SetOutput(output);
        ASSERT_TRUE(direct.TryCopy(draw));
        EXPECT_TRUE(Pixels() == expected);
    }
}

TEST_F(DirectCopyTest, LeavesToSdlWhatItCannotPaintTheSameWay) {
    SDL_Texture* streaming = Noise(320, 180);
    const SDL_Rect whole{0, 0, 640, 360};
    struct Case {
        const char* name;
        Draw draw;
    };
    // Each of these differs in one respect from the plain whole-output copy that is accepted
    // further down, so that difference is what gets it refused.
    Draw blended = OpaqueCopy(streaming, whole);
    blended.blend = SDL_BLENDMODE_BLEND;
    Draw tinted = OpaqueCopy(streaming, whole);
    tinted.g = 200;
    Draw translucent = OpaqueCopy(streaming, whole);
    translucent.a = 128;
    Draw flipped = OpaqueCopy(streaming, whole);
    flipped.flip = SDL_FLIP_HORIZONTAL;
    Draw part = OpaqueCopy(streaming, whole);
    part.wholeSource = false;
    part.source = {0, 0, 100, 100};
    for (const Case& c : {
             Case{"blended", blended},
             Case{"tinted", tinted},
             Case{"translucent", translucent},
             Case{"flipped", flipped},
             Case{"a part of its texture", part},
             Case{"reaching past the output", OpaqueCopy(streaming, {-10, 0, 650, 360})},
             Case{"small", OpaqueCopy(streaming, {0, 0, 200, 200})},
             Case{"unscaled (SDL copies each row as quickly)",
                  OpaqueCopy(Noise(300, 300), {17, 5, 300, 300})},
             Case{"smoothed as it scales",
                  OpaqueCopy(Noise(320, 180, SDL_TEXTUREACCESS_STREAMING, SDL_ScaleModeLinear), whole)},
             Case{"from a texture that cannot be locked",
                  OpaqueCopy(Noise(320, 180, SDL_TEXTUREACCESS_STATIC), whole)},
         }) {
        SCOPED_TRACE(c.name);
        DirectCopy direct(renderer);
        direct.SetOutput(output);
        EXPECT_FALSE(direct.TryCopy(c.draw));
    }
    const Draw fine = OpaqueCopy(streaming, whole);
    DirectCopy off(renderer);
    EXPECT_FALSE(off.TryCopy(fine)) << "no output picture given";
    DirectCopy direct(renderer);
    direct.SetOutput(output);
    // A pass clip narrower than the copy crops it: SDL's cropping of a scaled copy is its own.
    const SDL_Rect clip{0, 0, 320, 360};
    SDL_RenderSetClipRect(renderer, &clip);
    EXPECT_FALSE(direct.TryCopy(fine));
    // A clip exactly as large as the copy crops nothing, so having a clip set is no reason for
    // refusal by itself.
    SDL_RenderSetClipRect(renderer, &whole);
    EXPECT_TRUE(direct.TryCopy(fine));
    // Cleared so that the last check turns on the render target alone.
    SDL_RenderSetClipRect(renderer, nullptr);
    // Drawing into a layer's texture, not the output.
    SDL_Texture* layer =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 640, 360);
    textures.push_back(layer);
    SDL_SetRenderTarget(renderer, layer);
    EXPECT_FALSE(direct.TryCopy(fine));
    // The output is the target again before TearDown destroys the layer.
    SDL_SetRenderTarget(renderer, nullptr);
}

} // namespace
} // namespace Engine
