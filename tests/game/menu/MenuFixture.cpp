/*
 * Builds the menu scene for the menu tests and reads its state back for them. SetUp only registers
 * the recipes; each load of the menu runs Build, which creates the handlers and pages under one
 * canvas, wires the handlers' fields and points the fixture's members at the new objects. Tests
 * therefore change the scene values first, call LoadMenu next and use the pointers last, and a
 * pointer copied before a reload no longer belongs to the current scene.
 */
#include "game/menu/MenuFixture.h"

#include "engine/audio/Audio.h"
#include "engine/objects/Scene.h"
#include "engine/platform/Preferences.h"
#include "game/menu/MenuMessageView.h"

#include <memory>

namespace Quendal::Tests {

void MenuFixture::SetUp() {
    // The recipe captures this and runs at load time, so it sees the values a test has set since
    // SetUp.
    world.RegisterScene(MenuSceneIndex, "Menu", [this](Engine::Scene& scene) { Build(scene); });
    world.RegisterScene(1, "QuendalScene", [](Engine::Scene& scene) { scene.AddRoot("Game"); });
}

void MenuFixture::LoadMenu() {
    // A failed assertion here leaves only this helper; the calling test carries on.
    ASSERT_TRUE(world.LoadSceneNow(MenuSceneIndex));
    Frame();
}

std::vector<bool> MenuFixture::ShownPages() const {
    std::vector<bool> shown;
    for (const Engine::Object* root : pageRoots)
        shown.push_back(root->ActiveSelf());
    return shown;
}

int MenuFixture::Coins() const {
    return Engine::Preferences::GetInt("Coins");
}

int MenuFixture::ButtonClicks() const {
    int clicks = 0;
    // Counts over everything played so far, so a test that wants one press's clicks must subtract
    // an earlier reading.
    for (const auto& play : Engine::Audio::Played())
        clicks += play.clip == "click" ? 1 : 0;
    return clicks;
}

void MenuFixture::Build(Engine::Scene& scene) {
    Engine::Object& canvas = scene.AddRoot("Canvas");
    // Sized up front because the builders store their page by fixed index and run in a different
    // order: the store writes slot 2 before main writes slot 0 when it comes first.
    pageRoots.assign(6, nullptr);
    coinTexts.clear();
    // The order also decides the coin texts: coinTexts[0] is the store's when storeFirst is true
    // and the main page's otherwise.
    if (storeFirst)
        BuildStore(canvas);
    BuildMain(canvas);
    if (!storeFirst)
        BuildStore(canvas);
    BuildPlayers(canvas);
    BuildThemes(canvas);
    BuildSettings(canvas);
    BuildAchievements(canvas);
    // Has to wait until both pages are built, as one text comes from each and the store handler
    // must exist to receive them.
    for (Engine::Text* text : coinTexts)
        store->coinsText.push_back(text);
}

Engine::Text& MenuFixture::AddText(Engine::Object& parent, const char* name) {
    return parent.AddChild(name).AddComponent<Engine::Text>();
}

void MenuFixture::BuildMain(Engine::Object& parent) {
    // The handler sits on the holder and the page is a child, so hiding the page leaves the
    // handler's own object active. The other page builders follow the same layout.
    Engine::Object& holder = parent.AddChild("MenuPageHandler");
    menu = &holder.AddComponent<MenuPageHandler>();
    Engine::Object& page = holder.AddChild("MainPage");
    pageRoots[0] = &page;
    menu->MainObj = &page;
    auto& sound = holder.AddComponent<Engine::AudioSource>();
    // The clip's name is what ButtonClicks looks for; renaming it here alone would make every
    // count zero.
    sound.SetClip(Engine::AudioClip("click", std::vector<float>(16, 0.1f)));
    menu->buttonSound = &sound;
    coinTexts.push_back(&AddText(page, "Coins"));
}

void MenuFixture::BuildStore(Engine::Object& parent) {
    Engine::Object& holder = parent.AddChild("StorePageHandler");
    store = &holder.AddComponent<StorePageHandler>();
    Engine::Object& page = holder.AddChild("StorePage");
    pageRoots[2] = &page;
    store->MainObj = &page;
    coinTexts.push_back(&AddText(page, "Coins"));
}

void MenuFixture::BuildPlayers(Engine::Object& parent) {
    Engine::Object& holder = parent.AddChild("PlayersPageHandler");
    players = &holder.AddComponent<PlayersPageHandler>();
    Engine::Object& page = holder.AddChild("PlayersPage");
    pageRoots[1] = &page;
    players->MainObj = &page;
    slider = &page.AddChild("Stake").AddComponent<Engine::Slider>();
    players->betValueSlider = slider;
    // Cleared because a reload builds new objects, and entries from the last scene would otherwise
    // stay in front of them. The same holds for the other lists filled by the builders.
    highlights.clear();
    for (int i = 0; i < 5; ++i) {
        highlights.push_back(&page.AddChild("Highlight").AddComponent<Engine::Image>());
        players->highLightImages.push_back(highlights.back());
    }
    levelTexts.clear();
    // Four level texts to match the four default stakes in betVal, while there are five highlights
    // above.
    for (int i = 0; i < 4; ++i) {
        levelTexts.push_back(&AddText(page, "Level"));
        players->betcoinsText.push_back(levelTexts.back());
    }
    betText = &AddText(page, "Bet");
    players->betText = betText;
    // The menu's message view, whose text is its own panel.
    messageText = &AddText(parent, "Message");
    // Placed under the canvas and not under the players page, so the message does not vanish when
    // that page is hidden.
    auto& view = messageText->GetObject().AddComponent<Quendal::Code::Scripts::MenuMessageView>();
    view.panel = &messageText->GetObject();
    view.text = messageText;
    players->betVal = betVal;
    players->selectSprite = select;
    players->unselectSprite = unselect;
}

void MenuFixture::BuildThemes(Engine::Object& parent) {
    Engine::Object& holder = parent.AddChild("ThemesPageHandler");
    themes = &holder.AddComponent<ThemesPageHandler>();
    Engine::Object& page = holder.AddChild("ThemesPage");
    pageRoots[3] = &page;
    themes->Themeobj = &page;
    themes->themesPrices = themesPrices;
    themes->lockImag = locked;
    themes->unlockImage = unlocked;
    themeStatus.clear();
    priceBars.clear();
    inUseMarks.clear();
    themeButtons.clear();
    // One theme per price keeps the four lists equally long, with index n meaning the same theme
    // in each. A test that changes themesPrices changes the number of themes too.
    for (std::size_t n = 0; n < themesPrices.size(); ++n) {
        Engine::Object& theme = page.AddChild("Theme");
        themeStatus.push_back(&AddText(theme, "Status"));
        priceBars.push_back(&theme.AddChild("Price"));
        inUseMarks.push_back(&theme.AddChild("InUse"));
        themeButtons.push_back(&theme.AddComponent<Engine::Image>());
        themes->themeStatus.push_back(themeStatus.back());
        themes->coinsBar.push_back(priceBars.back());
        themes->selectedImage.push_back(inUseMarks.back());
        themes->buttonImage.push_back(themeButtons.back());
    }
}

void MenuFixture::BuildSettings(Engine::Object& parent) {
    Engine::Object& holder = parent.AddChild("SettingsPageHandler");
    settings = &holder.AddComponent<SettingsPageHandler>();
    Engine::Object& page = holder.AddChild("SettingsPage");
    pageRoots[4] = &page;
    settings->MainObj = &page;
    soundStatus = &page.AddChild("Sound").AddComponent<Engine::Image>();
    settings->soundstatus = soundStatus;
    settings->soundOn = soundOn;
    settings->soundOff = soundOff;
}

void MenuFixture::BuildAchievements(Engine::Object& parent) {
    Engine::Object& holder = parent.AddChild("AchivementPageHandler");
    achievements = &holder.AddComponent<AchivementPageHandler>();
    Engine::Object& page = holder.AddChild("AchievementsPage");
    pageRoots[5] = &page;
    achievements->MainObj = &page;
    bars.clear();
    barTexts.clear();
    rewardButtons.clear();
    for (int i = 0; i < 5; ++i) {
        Engine::Object& row = page.AddChild("Achievement");
        auto& bar = row.AddComponent<Engine::Slider>();
        // The upper end of each bar is its goal: 10 for indices 0 to 2 and 20 for 3 and 4.
        bar.SetRange(0, i < 3 ? 10.0f : 20.0f);
        bar.SetInteractable(false);
        bars.push_back(&bar);
        barTexts.push_back(&AddText(row, "Counter"));
        // Two buttons a row put achievement i at rewardButtons[2 * i] and [2 * i + 1]; row 4 gets
        // 8 and 9.
        for (int b = 0; b < 2; ++b) {
            auto& button = row.AddChild("Reward").AddComponent<Engine::Button>();
            button.SetInteractable(rewardButtonsStartPressable);
            rewardButtons.push_back(&button);
        }
    }
    // This wiring fixes which achievement each index stands for. The tests compare whole lists by
    // position, so the order must stay rows, vertical, diagonal, max rows, max vertical, and agree
    // with the ranges set above.
    AchivementPageHandler& a = *achievements;
    a.rowSlider = bars[0];
    a.verticalSlider = bars[1];
    a.diagonalSlider = bars[2];
    a.maxRowSlider = bars[3];
    a.maxverticalSlider = bars[4];
    a.rowSliderText = barTexts[0];
    a.verticalSliderText = barTexts[1];
    a.diagonalSliderText = barTexts[2];
    a.maxRowSliderText = barTexts[3];
    a.maxVerticalSliderText = barTexts[4];
    a.rowSliderButton = rewardButtons[0];
    a.rowSliderWatchVideoButton = rewardButtons[1];
    a.verticalSliderButton = rewardButtons[2];
    a.verticalSliderWatchVideoButton = rewardButtons[3];
    a.diagonalSliderButton = rewardButtons[4];
    a.diagonalSliderWatchVideoButton = rewardButtons[5];
    a.maxRowSliderButton = rewardButtons[6];
    a.maxRowSliderWatchVideoButton = rewardButtons[7];
    a.maxVerticalSliderButton = rewardButtons[8];
    a.maxVerticalSliderWatchVideoButton = rewardButtons[9];
}

} // namespace Quendal::Tests
