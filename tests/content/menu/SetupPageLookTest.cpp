#include "content/menu/MenuScene.h"
#include "engine/objects/Object.h"
#include "engine/platform/Preferences.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/RenderFixture.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputSystem.h"
#include "engine/ui/Text.h"
#include "game/menu/MenuPageHandler.h"
#include "game/menu/PlayersPageHandler.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace Quendal::Tests {
namespace {

using Frame = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// The game setup page as the player sees it, drawn on the smallest window.
class SetupPageLookTest : public Engine::Testing::RenderFixture {
protected:
    void Settle() {
        for (int i = 0; i < 40; ++i)
            world->Step(1.0 / 60);
        Draw();
    }
    static int Differing(SDL_Surface* a, SDL_Surface* b) {
        int differing = 0;
        for (int y = 0; y < a->h; y += 2) {
            for (int x = 0; x < a->w; x += 2) {
                const Engine::Testing::Pixel p = Engine::Testing::PixelOf(a, x, y);
                const Engine::Testing::Pixel q = Engine::Testing::PixelOf(b, x, y);
                differing += std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)}) > 12;
            }
        }
        return differing;
    }
};

// After PLAY AGAIN the menu scene opens with the main menu and the setup page both shown: the page
// looks just as it does when the main menu's PLAY opened it, with nothing of the menu around it.
TEST_F(SetupPageLookTest, AfterPlayAgainNothingOfTheMainMenuShowsAroundThePage) {
    Open(1280, 720);
    Engine::Preferences::SetInt("OpenThemes", 0);
    Build(&Content::MenuScene::Build);
    Settle();
    const Engine::Object& play = *MenuPageHandler::Instance->MainObj->Find("PlayButton");
    Engine::InputSystem::Tap(play.GetPlacement().WorldRect().Center());
    Settle();
    ASSERT_FALSE(MenuPageHandler::Instance->MainObj->ActiveSelf());
    const Frame fromMenu(ReadFrame(), SDL_FreeSurface);

    world = std::make_unique<Engine::World>();
    Engine::Preferences::SetInt("OpenThemes", 1);
    Build(&Content::MenuScene::Build);
    Settle();
    ASSERT_TRUE(MenuPageHandler::Instance->MainObj->ActiveSelf());
    const Frame afterGame(ReadFrame(), SDL_FreeSurface);

    EXPECT_EQ(Differing(fromMenu.get(), afterGame.get()), 0);
}

// The ball speed's caption keeps inside its own place, clear of the drop-down's arrow, whichever
// speed is chosen.
TEST_F(SetupPageLookTest, EverySpeedCaptionClearsTheDropdownArrow) {
    Open(1280, 720);
    Build(&Content::MenuScene::Build);
    Settle();
    Engine::FontLibrary fonts;
    ASSERT_TRUE(fonts.Available());
    Engine::Dropdown& speed = *PlayersPageHandler::Instance->speedChoice;
    std::vector<Engine::Text*> texts;
    speed.GetObject().GetComponentsInChildren(texts);
    ASSERT_EQ(texts.size(), 1u);
    const Engine::Text& caption = *texts.front();
    ASSERT_EQ(speed.Options().size(), 3u);
    for (int value = 0; value < static_cast<int>(speed.Options().size()); ++value) {
        speed.SetValueWithoutNotify(value);
        int width = 0;
        int height = 0;
        ASSERT_EQ(TTF_SizeUTF8(fonts.Font(caption.FontSize()), caption.GetText().c_str(), &width, &height),
                  0);
        EXPECT_LE(static_cast<float>(width), caption.GetObject().GetPlacement().RectSize().x)
            << caption.GetText();
    }
}

} // namespace
} // namespace Quendal::Tests
