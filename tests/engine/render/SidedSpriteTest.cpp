#include "engine/objects/Object.h"
#include "engine/render/RenderFixture.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

#include <gtest/gtest.h>
#include <string>

namespace Engine::Testing {
namespace {

// A panel as the art draws them: rounded corners, a border and a vertical gradient, written for
// the exact pixel size; every column is alike but for `Side` pixels at either end.
constexpr int Side = 40;
std::string PanelAtSize(int width, int height) {
    const std::string w = std::to_string(width);
    const std::string h = std::to_string(height);
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + w + "\" height=\"" + h + "\">" +
           "<defs><linearGradient id=\"g\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\"><stop offset=\"0\" " +
           "stop-color=\"#ffcc66\"/><stop offset=\"1\" stop-color=\"#cc3366\"/></linearGradient></defs>" +
           "<rect x=\"3\" y=\"3\" width=\"" + std::to_string(width - 6) + "\" height=\"" +
           std::to_string(height - 6) +
           "\" rx=\"30\" fill=\"url(#g)\" stroke=\"#332255\" stroke-width=\"6\"/>" + "</svg>";
}

class SidedSpriteTest : public RenderFixture {};

// Drawn wide, a sided picture is made narrow and repeated, and shows exactly as the whole picture.
TEST_F(SidedSpriteTest, AWidePanelShowsAsTheWholePictureFromANarrowTexture) {
    const Sprite whole = Sprite::FromSvgAtSize("whole", &PanelAtSize, 256, 256);
    const Sprite sided = Sprite::FromSidedSvgAtSize("sided", &PanelAtSize, 256, 256, Side);
    EXPECT_EQ(sided.MadeSize(300, 90).width, 2 * Side + Sprite::MiddleWidth);
    EXPECT_EQ(sided.MadeSize(150, 90).width, 150);
    EXPECT_EQ(whole.MadeSize(900, 90).width, 900);
    Build([&](Scene& scene) {
        const auto add = [&scene](const char* name, const Sprite& sprite, float y) {
            Object& object = scene.AddRoot(name);
            object.GetPlacement().SetAnchoredPosition({0, y});
            object.GetPlacement().SetSize({901, 200});
            object.AddComponent<Image>().SetSprite(sprite);
        };
        add("Whole", whole, 250);
        add("Sided", sided, -250);
    });
    Draw();
    // Both are compared as drawn in full, after the coarse first frame.
    EXPECT_TRUE(display->GetRenderer().FinishRefining());
    Draw();
    EXPECT_LT(display->GetRenderer().Sprites().Size(), 3u);
    SDL_Surface* frame = ReadFrame();
    const Vec2 wholeTop = display->GetRenderer().Mapping().ToPixel({-450.5f, 350});
    const Vec2 sidedTop = display->GetRenderer().Mapping().ToPixel({-450.5f, -150});
    int differing = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 901; ++x) {
            const Pixel a =
                PixelOf(frame, static_cast<int>(wholeTop.x) + x, static_cast<int>(wholeTop.y) + y);
            const Pixel b =
                PixelOf(frame, static_cast<int>(sidedTop.x) + x, static_cast<int>(sidedTop.y) + y);
            if (std::abs(a.r - b.r) > 4 || std::abs(a.g - b.g) > 4 || std::abs(a.b - b.b) > 4)
                ++differing;
        }
    SDL_FreeSurface(frame);
    EXPECT_EQ(differing, 0);
}

} // namespace
} // namespace Engine::Testing
