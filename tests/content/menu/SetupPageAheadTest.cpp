#include "content/game/GameScene.h"
#include "content/menu/MenuScene.h"
#include "engine/objects/World.h"
#include "engine/platform/Preferences.h"
#include "engine/render/RenderFixture.h"

#include <gtest/gtest.h>
#include <memory>

namespace Quendal::Tests {
namespace {

// The texts the game scene's first frame makes itself, on a display that showed the menu for a few
// frames first or on a fresh one.
class GameAfterMenu : public Engine::Testing::RenderFixture {
public:
    void TestBody() override {}
    std::uint64_t FirstFrameTexts(bool menuFirst) {
        Open(1280, 720);
        if (menuFirst) {
            Build(&Content::MenuScene::Build);
            for (int frame = 0; frame < 3; ++frame) {
                world->Step(1.0 / 60);
                Draw();
            }
            world = std::make_unique<Engine::World>();
        }
        Engine::Preferences::SetInt("NumberOfCards", 1);
        Build(&Content::GameScene::Build);
        const std::uint64_t before = display->GetRenderer().Texts().Rasterizations();
        display->Draw(*world);
        return display->GetRenderer().Texts().Rasterizations() - before;
    }
};

// While the menu shows, its setup page makes the board's 75 numbers and five letters for the game
// it leads to: the game scene's first frame, which had made all of them, finds them made.
TEST(SetupPageAheadTest, TheGameScenesFirstFrameFindsTheBoardsTextsMade) {
    const std::uint64_t fresh = GameAfterMenu().FirstFrameTexts(false);
    const std::uint64_t afterMenu = GameAfterMenu().FirstFrameTexts(true);
    EXPECT_GE(fresh, 80u);
    EXPECT_LE(afterMenu + 80, fresh);
}

} // namespace
} // namespace Quendal::Tests
