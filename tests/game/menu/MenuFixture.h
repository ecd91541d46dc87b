#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/objects/Object.h"
#include "engine/objects/World.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/menu/AchivementPageHandler.h"
#include "game/menu/MenuPageHandler.h"
#include "game/menu/PlayersPageHandler.h"
#include "game/menu/SettingsPageHandler.h"
#include "game/menu/StorePageHandler.h"
#include "game/menu/ThemesPageHandler.h"

#include <gtest/gtest.h>
#include <vector>

namespace Quendal::Tests {

// A small menu scene built by hand: the six page handlers on objects of their own, each page's
// root beneath, a coin text on the main page and one on the store page. Scene 1 is an empty
// stand-in for the game scene.
class MenuFixture : public ::testing::Test {
protected:
    static constexpr int MenuSceneIndex = 0;

    void SetUp() override;

    // Loads the menu scene now and runs its first frame.
    void LoadMenu();
    void Frame() { world.Step(1.0 / 60); }

    // Which page roots are shown, in the order main, setup, store, themes, settings, achievements.
    std::vector<bool> ShownPages() const;
    int Coins() const;
    int ButtonClicks() const;

    // Scene values read by the recipe; tests change them before LoadMenu.
    std::vector<int> betVal{100, 200, 300, 500};
    std::vector<int> themesPrices{0, 500, 1000, 2000};
    // When false the store page comes after the main page in the scene.
    bool storeFirst = true;
    // The reward buttons' state before their goal is reached, as the scene sets it.
    bool rewardButtonsStartPressable = false;

    Engine::World world;
    Engine::Sprite select = Engine::Sprite::FromSvg("select", "<svg/>", 8, 8);
    Engine::Sprite unselect = Engine::Sprite::FromSvg("unselect", "<svg/>", 8, 8);
    Engine::Sprite locked = Engine::Sprite::FromSvg("locked", "<svg/>", 8, 8);
    Engine::Sprite unlocked = Engine::Sprite::FromSvg("unlocked", "<svg/>", 8, 8);
    Engine::Sprite soundOn = Engine::Sprite::FromSvg("soundOn", "<svg/>", 8, 8);
    Engine::Sprite soundOff = Engine::Sprite::FromSvg("soundOff", "<svg/>", 8, 8);

    MenuPageHandler* menu = nullptr;
    PlayersPageHandler* players = nullptr;
    StorePageHandler* store = nullptr;
    ThemesPageHandler* themes = nullptr;
    SettingsPageHandler* settings = nullptr;
    AchivementPageHandler* achievements = nullptr;
    std::vector<Engine::Object*> pageRoots;
    std::vector<Engine::Text*> coinTexts;
    Engine::Slider* slider = nullptr;
    std::vector<Engine::Image*> highlights;
    std::vector<Engine::Text*> levelTexts;
    Engine::Text* betText = nullptr;
    Engine::Text* messageText = nullptr;
    std::vector<Engine::Text*> themeStatus;
    std::vector<Engine::Object*> priceBars;
    std::vector<Engine::Object*> inUseMarks;
    std::vector<Engine::Image*> themeButtons;
    Engine::Image* soundStatus = nullptr;
    std::vector<Engine::Slider*> bars;
    std::vector<Engine::Text*> barTexts;
    // Two per achievement: the coins button, then the video button.
    std::vector<Engine::Button*> rewardButtons;

private:
    void Build(Engine::Scene& scene);
    void BuildMain(Engine::Object& parent);
    void BuildStore(Engine::Object& parent);
    void BuildPlayers(Engine::Object& parent);
    void BuildThemes(Engine::Object& parent);
    void BuildSettings(Engine::Object& parent);
    void BuildAchievements(Engine::Object& parent);
    Engine::Text& AddText(Engine::Object& parent, const char* name);
};

} // namespace Quendal::Tests
