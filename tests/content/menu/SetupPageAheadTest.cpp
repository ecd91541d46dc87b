#include "content/game/GameScene.h"
#include "content/menu/MenuScene.h"
#include "engine/objects/World.h"
#include "engine/platform/Preferences.h"
#include "engine/render/RenderFixture.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <vector>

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

// The texts a frame drew.
std::vector<Engine::TextCache::Key> TextsDrawn(const Engine::DisplayList& list) {
    std::vector<Engine::TextCache::Key> keys;
    for (const Engine::DrawCommand& command : list.commands)
        if (command.kind == Engine::DrawCommand::Kind::Text)
            keys.push_back(command.text);
    for (const auto& group : list.groups)
        for (const Engine::TextCache::Key& key : TextsDrawn(group->list))
            keys.push_back(key);
    return keys;
}

class SetupPagePad : public Engine::Testing::RenderFixture {
public:
    void TestBody() override {}
    Engine::Object& Page() {
        for (const auto& root : world->CurrentScene()->Roots())
            if (root->Name() == "SetupPage")
                return *root;
        throw std::logic_error("no setup page");
    }
    void Frame() {
        world->Step(1.0 / 60);
        Draw();
    }
    // What the number pad draws over the open page and the page alone does not.
    std::vector<Engine::TextCache::Key> PadTexts() {
        Open(1280, 720);
        Build(&Content::MenuScene::Build);
        Frame();
        Page().SetActive(true);
        Frame();
        const std::vector<Engine::TextCache::Key> page = TextsDrawn(display->GetRenderer().LastList());
        Page().Find("NumberPad")->SetActive(true);
        Frame();
        std::vector<Engine::TextCache::Key> pad;
        for (const Engine::TextCache::Key& key : TextsDrawn(display->GetRenderer().LastList()))
            if (std::find(page.begin(), page.end(), key) == page.end())
                pad.push_back(key);
        return pad;
    }
    // The menu after its page was made ahead, hidden.
    const Engine::TextCache& MadeAhead() {
        Open(1280, 720);
        Build(&Content::MenuScene::Build);
        for (int frame = 0; frame < 3; ++frame)
            Frame();
        return display->GetRenderer().Texts();
    }
};

// The game number's pad opens over the setup page only when asked for: what the hidden page makes
// ahead leaves it out.
TEST(SetupPageAheadTest, TheHiddenPageIsMadeAheadWithoutItsNumberPad) {
    const std::vector<Engine::TextCache::Key> pad = SetupPagePad().PadTexts();
    ASSERT_FALSE(pad.empty());
    SetupPagePad menu;
    const Engine::TextCache& made = menu.MadeAhead();
    ASSERT_GT(made.PreparedAhead(), 0u) << "the page was not made ahead";
    for (const Engine::TextCache::Key& key : pad)
        EXPECT_FALSE(made.Has(key)) << "the pad's \"" << key.text << "\" made ahead with the page";
}

} // namespace
} // namespace Quendal::Tests
