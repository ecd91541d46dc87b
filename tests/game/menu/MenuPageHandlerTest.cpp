/*
 * Covers what the menu does as a whole: the first-run grant, the volume set at load, which page
 * shows first, where each button leads and which operations can be called by name. Most checks
 * load the scene through the fixture and compare all six page flags at once, so a page wrongly
 * left open fails as surely as one that did not open. Preferences outlive a scene load, which some
 * tests rely on and one has to undo.
 */
#include "game/menu/MenuPageHandler.h"

#include "engine/audio/Audio.h"
#include "engine/platform/MemoryPreferenceStore.h"
#include "engine/platform/Preferences.h"
#include "game/menu/MenuFixture.h"
#include "support/LogCapture.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using Engine::Preferences;
using Engine::Testing::LogCapture;

class MenuPageHandlerTest : public Quendal::Tests::MenuFixture {};

TEST_F(MenuPageHandlerTest, FirstRunGrantsThousandCoinsShownFromTheFirstFrame) {
    for (const bool first : {true, false}) {
        SCOPED_TRACE(first ? "store before main" : "store after main");
        // A fresh store for each pass; the SetData written by the first would otherwise stop the
        // grant in the second.
        Preferences::Install(std::make_unique<Engine::MemoryPreferenceStore>());
        // Both creation orders are tried because the coin texts must show the grant whichever
        // handler is created first.
        storeFirst = first;
        LoadMenu();
        EXPECT_EQ(Coins(), 1000);
        // The default of -1 tells a stored 1 from a key that was never written.
        EXPECT_EQ(Preferences::GetInt("SetData", -1), 1);
        for (const Engine::Text* text : coinTexts)
            EXPECT_EQ(text->GetText(), "1000");
    }
}

TEST_F(MenuPageHandlerTest, LaterRunsGrantNothing) {
    Preferences::SetInt("SetData", 1);
    LoadMenu();
    EXPECT_EQ(Coins(), 0) << "a balance that was lost stays lost";
    // A balance of 0 could also be a stored zero; this shows that the load wrote nothing at all.
    EXPECT_FALSE(Preferences::HasKey("Coins"));
    Preferences::SetInt("Coins", 37);
    LoadMenu();
    EXPECT_EQ(Coins(), 37);
    EXPECT_EQ(coinTexts[0]->GetText(), "37");
}

TEST_F(MenuPageHandlerTest, GlobalVolumeFollowsTheStoredSwitchFromTheStart) {
    const struct {
        int sound;
        float volume;
    } cases[] = {{1, 0.0f}, {7, 0.0f}, {0, 1.0f}, {-3, 1.0f}};
    // Values above zero mute and the rest play, so 7 acts like 1 and -3 like 0.
    for (const auto& c : cases) {
        // Starts from the opposite volume, so the check passes only if the load really sets it:
        // for Sound 7 it begins at 1 and must end at 0.
        Engine::Audio::SetGlobalVolume(c.volume == 0 ? 1.0f : 0.0f);
        Preferences::SetInt("Sound", c.sound);
        ASSERT_TRUE(world.LoadSceneNow(MenuSceneIndex));
        // Set by the creation step, before any frame and before the settings page opens.
        EXPECT_EQ(Engine::Audio::GlobalVolume(), c.volume) << "Sound " << c.sound;
    }
}

TEST_F(MenuPageHandlerTest, SceneStartsOnTheMainPageAlone) {
    ASSERT_TRUE(world.LoadSceneNow(MenuSceneIndex));
    EXPECT_EQ(ShownPages(), std::vector<bool>(6, false)) << "every page hides itself when created";
    Frame();
    EXPECT_EQ(ShownPages(), (std::vector<bool>{true, false, false, false, false, false}));
}

TEST_F(MenuPageHandlerTest, NavigationTable) {
    LoadMenu();
    // The order matches the fixture's pageRoots, since these values are used as indices into it.
    enum Page { Main, Setup, Store, Themes, Settings, Achievements };
    const struct {
        Page from;
        std::function<void()> press;
        Page to;
        bool clicks;
        const char* name;
    } rows[] = {
        {Main, [&] { menu->PlayBtnClick(); }, Setup, true, "PlayBtnClick"},
        {Main, [&] { menu->StoreBtnClick(); }, Store, true, "StoreBtnClick"},
        {Main, [&] { menu->ThemesBtnClick(); }, Themes, true, "ThemesBtnClick"},
        {Main, [&] { menu->SettingsBtnClick(); }, Settings, true, "SettingsBtnClick"},
        {Main, [&] { menu->AchivementsBtnClick(); }, Achievements, true, "AchivementsBtnClick"},
        {Setup, [&] { players->BackBtnClick(); }, Main, false, "setup BackBtnClick"},
        {Setup, [&] { players->StoreBtnClick(); }, Store, false, "setup StoreBtnClick"},
        {Store, [&] { store->BackBtnClick(); }, Main, false, "store BackBtnClick"},
        {Themes, [&] { themes->BackBtnClick(); }, Main, false, "themes BackBtnClick"},
        {Themes, [&] { themes->StoreBtnClick(); }, Store, false, "themes StoreBtnClick"},
        {Settings, [&] { settings->BackBtnClick(); }, Main, false, "settings BackBtnClick"},
        {Settings, [&] { settings->StoreBtnClick(); }, Store, false, "settings StoreBtnClick"},
        {Achievements, [&] { achievements->BackBtnClick(); }, Main, false, "achievements BackBtnClick"},
        {Achievements, [&] { achievements->StoreBtnClick(); }, Store, false, "achievements StoreBtnClick"},
    };
    for (const auto& row : rows) {
        // Forces the starting page by hand, so no row depends on where the one before it ended.
        for (Engine::Object* root : pageRoots)
            root->SetActive(false);
        pageRoots[row.from]->SetActive(true);
        const int clicksBefore = ButtonClicks();
        row.press();
        std::vector<bool> expected(6, false);
        expected[row.to] = true;
        EXPECT_EQ(ShownPages(), expected) << row.name;
        // Only the five presses on the main page sound here. The difference is taken because the
        // click count keeps growing through the table.
        EXPECT_EQ(ButtonClicks() - clicksBefore, row.clicks ? 1 : 0) << row.name;
    }
}

TEST_F(MenuPageHandlerTest, StoreBackAlwaysLeadsHome) {
    LoadMenu();
    menu->ThemesBtnClick();
    themes->StoreBtnClick();
    // The store was reached from the themes page, yet back goes to main: the store keeps no memory
    // of where it was opened from.
    store->BackBtnClick();
    EXPECT_EQ(ShownPages(), (std::vector<bool>{true, false, false, false, false, false}));
}

TEST_F(MenuPageHandlerTest, ButtonOperationsAreReachableByName) {
    LoadMenu();
    // These are names looked up at run time, so renaming a method without its registered name
    // would show here and not at compile time.
    const std::vector<std::pair<Engine::Component*, std::vector<std::string>>> expected = {
        {menu,
         {"Open", "Close", "PlayBtnClick", "StoreBtnClick", "ThemesBtnClick", "SettingsBtnClick",
          "AchivementsBtnClick", "ButtonSound"}},
        {players,
         {"Open", "Close", "BackBtnClick", "StoreBtnClick", "OpenGameScene", "PlayGame", "SetBetVal",
          "CheckBestDetails"}},
        {store, {"Open", "Close", "BackBtnClick", "UpdateCoins", "InAppCoins", "PruchaseByCoins"}},
        {themes,
         {"Open", "Close", "BackBtnClick", "StoreBtnClick", "SelectTheme", "BuyThemes", "CheckThemeDetails"}},
        {settings,
         {"Open", "Close", "BackBtnClick", "StoreBtnClick", "SwitchSound", "CheckSound", "Privacy"}},
        {achievements,
         {"Open", "Close", "BackBtnClick", "StoreBtnClick", "GetCoins", "WatchVideoToGetCoins"}},
    };
    for (const auto& [component, names] : expected)
        for (const auto& name : names)
            EXPECT_TRUE(component->HasOperation(name)) << component->ClassName() << "." << name;

    // Automation passes the number as a button would.
    ASSERT_TRUE(players->CallOperation("OpenGameScene", 3));
    EXPECT_EQ(Preferences::GetInt("NumberOfCards"), 3);
    EXPECT_EQ(menu->ClassName(), "MenuPageHandler");
    EXPECT_EQ(achievements->ClassName(), "AchivementPageHandler");
}

TEST_F(MenuPageHandlerTest, PressLeadingToAMissingPageIsLoggedAndLeavesTheMenuInPlace) {
    LoadMenu();
    // Destroys the handler's object, which is the parent of the page root, so the handler goes as
    // well as the page. The frame after it lets the removal finish before the press, and from then
    // on the test reads only pageRoots[0].
    pageRoots[4]->Parent()->Destroy();
    Frame();
    Engine::Button& button = world.Spawn("SettingsButton").AddComponent<Engine::Button>();
    // Wired as a scene button would be, so the missing page is met through a real click and not a
    // direct call.
    button.OnClick().Subscribe(menu, &MenuPageHandler::SettingsBtnClick);
    LogCapture log;
    button.Click();
    // Asserted before Lines()[0] is read, as an empty log would make that access invalid.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, Engine::LogLevel::Error);
    EXPECT_NE(log.Lines()[0].text.find("SettingsPageHandler is not in the menu scene"), std::string::npos);
    EXPECT_TRUE(pageRoots[0]->ActiveSelf()) << "the player is not left on an empty screen";
    // No click sound either: the press gives up before the sound is played.
    EXPECT_EQ(ButtonClicks(), 0);
}

} // namespace
