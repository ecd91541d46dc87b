#include "engine/objects/Object.h"
#include "engine/render/RenderFixture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace Engine::Testing {
namespace {

std::string Field(const char* opacity) {
    return std::string("<svg xmlns='http://www.w3.org/2000/svg' width='160' height='90'><rect width='160' "
                       "height='90' fill='#3b2363' fill-opacity='") +
           opacity + "'/></svg>";
}

const std::string Badge = "<svg xmlns='http://www.w3.org/2000/svg' width='64' height='64'><circle cx='32' "
                          "cy='32' r='30' fill='#ffc83d'/></svg>";

// A menu whose page shows over the whole screen on its own copy of the background, and a panel
// under it that opens while the page shows (as the main menu does under the setup page after a game).
class CoveredCommandsTest : public RenderFixture {
protected:
    void BuildWith(const char* pageOpacity) {
        Open(640, 360);
        Build([this, pageOpacity](Scene& scene) {
            AddBackdrop(scene, {0.1f, 0.2f, 0.3f, 1});
            Object& under = scene.AddRoot("Under");
            under.GetPlacement().SetSize({800, 400});
            under.AddComponent<Image>().SetSprite(Sprite::FromSvg("badge", Badge, 64, 64));
            Object& label = under.AddChild("Label");
            label.GetPlacement().SetSize({600, 120});
            Text& text = label.AddComponent<Text>();
            text.SetText("MAIN MENU");
            text.SetFontSize(80);
            under.SetActive(false);
            this->under = &under;
            Object& page = scene.AddRoot("Page");
            page.GetPlacement().Fill();
            page.AddComponent<Image>().SetSprite(Sprite::FromSvg("field", Field(pageOpacity), 160, 90));
            Object& title = page.AddChild("Title");
            title.GetPlacement().SetSize({500, 100});
            title.AddComponent<Text>().SetText("SETUP");
            this->page = &page;
        });
        Draw();
        world->Step(1.0 / 60);
        Draw();
    }
    std::uint64_t Made() {
        Renderer& renderer = display->GetRenderer();
        return renderer.Sprites().Rasterizations() + renderer.Texts().Rasterizations();
    }
    std::vector<unsigned char> Frame() {
        SDL_Surface* frame = ReadFrame();
        std::vector<unsigned char> bytes(static_cast<std::size_t>(frame->pitch) * frame->h);
        std::memcpy(bytes.data(), frame->pixels, bytes.size());
        SDL_FreeSurface(frame);
        return bytes;
    }

    Object* under = nullptr;
    Object* page = nullptr;
};

// What opens under a page's opaque backdrop is neither made nor drawn, and the screen stays as it
// was; once the page closes it is made and shows. Under a translucent page it is made at once.
TEST_F(CoveredCommandsTest, WhatOpensUnderAPagesOpaqueBackdropIsMadeOnlyOnceThePageCloses) {
    for (const bool opaque : {true, false}) {
        SCOPED_TRACE(opaque ? "opaque page" : "translucent page");
        TearDown();
        BuildWith(opaque ? "1" : "0.5");
        const std::uint64_t made = Made();
        const std::vector<unsigned char> before = Frame();
        under->SetActive(true);
        world->Step(1.0 / 60);
        Draw();
        if (opaque) {
            EXPECT_EQ(Made(), made) << "made under the page";
            EXPECT_TRUE(Frame() == before) << "the page changed";
        } else {
            EXPECT_EQ(Made(), made + 2) << "the badge and the label, seen through the page";
        }
        const std::uint64_t shown = Made();
        page->SetActive(false);
        world->Step(1.0 / 60);
        Draw();
        EXPECT_EQ(Made(), shown + (opaque ? 2 : 0)) << "made as the page closed";
        EXPECT_GT(display->GetRenderer().LastList().draws.size(), 2u);
    }
}

} // namespace
} // namespace Engine::Testing
