/*
 * Drives the menu scene as a player would, by taps at canvas points and single frames, and checks
 * what the pages show against what the preferences hold. A test first writes the preferences it
 * needs, then loads the scene, then taps, because the menu takes up stored values as it starts.
 * Objects are looked up by path from the scene's roots. The world belongs to each test, while the
 * preferences, the played sounds and the page handlers' instances are reached through statics. The
 * last tests go on into the game scene and back.
 */
#include "content/menu/MenuScene.h"

#include "content/art/Palette.h"
#include "content/art/Pictures.h"
#include "engine/audio/Audio.h"
#include "engine/objects/Object.h"
#include "engine/objects/Scene.h"
#include "engine/objects/World.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/WebAddress.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputSystem.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/menu/AchivementPageHandler.h"
#include "game/menu/BarChartView.h"
#include "game/menu/PlayersPageHandler.h"
#include "game/menu/PrivacySettings.h"
#include "game/menu/StatisticsPageHandler.h"
#include "game/menu/StorePageHandler.h"
#include "game/menu/ThemesPageHandler.h"
#include "game/progress/GameData.h"
#include "game/progress/PlayerStatistics.h"
#include "game/progress/PrefsKeys.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#if __has_include("content/game/GameScene.h")
#include "content/game/GameScene.h"
#include "game/gameflow/GameManager.h"
// Chooses which scene SetUp registers under index 1, and whether the test that plays a whole game
// runs or skips itself.
#define BINGO_HAS_GAME_SCENE 1
#endif

namespace {

using Engine::Preferences;
using Quendal::Content::MenuScene;

// Each name is a root of the scene. ShownPages reports in this order, so expected lists of more
// than one page must keep to it: "MainPage" before "SetupPage".
const std::vector<std::string> PageNames{"MainPage",     "SetupPage",        "StorePage",     "ThemesPage",
                                         "SettingsPage", "AchievementsPage", "StatisticsPage"};

// The real menu scene in a headless world; the test owns the clock and taps by object path.
class MenuSceneTest : public ::testing::Test {
protected:
    // Registers the scenes without loading one, which leaves a test room to write preferences
    // before it calls Load.
    void SetUp() override {
        world.RegisterScene(MenuScene::Index, MenuScene::Name, &MenuScene::Build);
#ifdef BINGO_HAS_GAME_SCENE
        world.RegisterScene(Quendal::Content::GameScene::Index, Quendal::Content::GameScene::Name,
                            &Quendal::Content::GameScene::Build);
#else
        // The same index and name as the tests expect of the game scene, so the one that pays a
        // stake and leaves the menu holds in either build.
        world.RegisterScene(1, "QuendalScene", [](Engine::Scene& scene) { scene.AddRoot("Game"); });
#endif
    }

    // Loads at once and runs one frame, so the scene has started before a test looks at it. A
    // second call in the same test starts the menu again from the preferences as they then stand.
    void Load() {
        ASSERT_TRUE(world.LoadSceneNow(MenuScene::Index));
        Frame();
    }
    // One sixtieth of a second. The loops below count on it: 30 frames are half a second and 60 *
    // 10 are ten seconds.
    void Frame() {
        world.Step(1.0 / 60);
    }

    // The object at a path of names from the scene's root, "Page/Child/...".
    Engine::Object& At(std::string_view path) const {
        // "SettingsPage/Panel/SoundRow" splits into the root "SettingsPage" and the rest
        // "Panel/SoundRow". Without a slash the position is npos, substr then takes the whole path
        // as the root's name, and the root itself is the answer.
        const std::size_t slash = path.find('/');
        const std::string_view root = path.substr(0, slash);
        for (const auto& candidate : world.CurrentScene()->Roots()) {
            if (candidate->Name() != root)
                continue;
            Engine::Object* found =
                slash == std::string_view::npos ? candidate.get() : candidate->Find(path.substr(slash + 1));
            if (found)
                return *found;
        }
        // The failure puts the path in the report, and the throw ends the test, since there is no
        // object to return a reference to.
        ADD_FAILURE() << "no object at " << path;
        throw std::runtime_error("no object at " + std::string(path));
    }
    // Throws when the object lacks the component, so callers can use the reference without a null
    // check.
    template <class T> T& Get(std::string_view path) const {
        T* component = At(path).GetComponent<T>();
        if (!component)
            throw std::runtime_error("no such component at " + std::string(path));
        return *component;
    }
    std::string TextAt(std::string_view path) const {
        return Get<Engine::Text>(path).GetText();
    }

    // A finger on the middle of the object, through the input routing, then a frame.
    void Tap(std::string_view path) {
        Tap(At(path));
    }
    // The touch goes to a point, not to the object, so whatever lies on top there receives it.
    // Tests use this to tap a covered button and see that nothing beneath answers.
    void Tap(const Engine::Object& object) {
        const Engine::Rect rect = object.GetPlacement().WorldRect();
        TapAt({rect.x + rect.width / 2, rect.y + rect.height / 2});
    }
    // The frame is part of the tap: tests look at the pages, and even at the current scene's
    // index, straight after it.
    void TapAt(Engine::Vec2 canvasPoint) {
        Engine::InputSystem::Tap(canvasPoint);
        Frame();
    }
    // The first object of that name anywhere in the scene, depth first.
    Engine::Object* FindNamed(std::string_view name) const {
        // The stack is filled in reverse so that the first root comes off first. Children go on
        // the same way, above the later roots, so a whole branch is searched before its next
        // sibling.
        std::vector<Engine::Object*> stack;
        for (auto it = world.CurrentScene()->Roots().rbegin(); it != world.CurrentScene()->Roots().rend();
             ++it)
            stack.push_back(it->get());
        while (!stack.empty()) {
            Engine::Object* object = stack.back();
            stack.pop_back();
            if (object->Name() == name)
                return object;
            for (auto it = object->Children().rbegin(); it != object->Children().rend(); ++it)
                stack.push_back(it->get());
        }
        // Null is an ordinary answer here, unlike in At, so a test can ask again each frame until
        // the object is there.
        return nullptr;
    }
    // Looks at each page's own switch and not at what covers it, so a page opened over another
    // gives two names.
    std::vector<std::string> ShownPages() const {
        std::vector<std::string> shown;
        for (const std::string& name : PageNames)
            if (At(name).ActiveSelf())
                shown.push_back(name);
        return shown;
    }
    // The stored balance, not a text on a page; tests compare the two to see that the texts keep
    // up.
    int Coins() const {
        return Preferences::GetInt("Coins");
    }
    // Button clicks heard so far (the game scene, once loaded, plays sounds of its own).
    int Clicks() const {
        // The count runs over the whole list of played sounds, so tests take it before and after a
        // tap and compare the difference.
        const auto& played = Engine::Audio::Played();
        return static_cast<int>(std::count_if(played.begin(), played.end(),
                                              [](const auto& play) { return play.clip == "ButtonClick"; }));
    }
    // Every text of the scene on an object named "CoinsText".
    std::vector<Engine::Text*> CoinTexts() const {
        // The search has to reach pages that are switched off: on a first run just the main page
        // is on, yet five or more of these texts are expected.
        std::vector<Engine::Text*> texts;
        for (const auto& root : world.CurrentScene()->Roots()) {
            std::vector<Engine::Text*> all;
            root->GetComponentsInChildren(all);
            for (Engine::Text* text : all)
                if (text->GetObject().Name() == "CoinsText")
                    texts.push_back(text);
        }
        return texts;
    }

    // New for each test, as the test framework builds the fixture afresh every time.
    Engine::World world;
};

TEST_F(MenuSceneTest, FirstRunShowsTheMainPageWithAThousandCoinsEverywhere) {
    Load();
    EXPECT_EQ(ShownPages(), std::vector<std::string>{"MainPage"});
    EXPECT_EQ(Coins(), 1000);
    const std::vector<Engine::Text*> texts = CoinTexts();
    ASSERT_GE(texts.size(), 5u) << "the main page and every page but settings show the balance";
    // Compares which text objects are listed, not what they say: one left out of the list would
    // still read "1000" here and go stale at the first purchase.
    const auto& listed = StorePageHandler::Instance->coinsText;
    for (Engine::Text* text : texts) {
        EXPECT_EQ(text->GetText(), "1000");
        EXPECT_NE(std::find(listed.begin(), listed.end(), Engine::Ref<Engine::Text>(text)), listed.end())
            << "a coin text the store page would not refresh";
    }
    EXPECT_EQ(Engine::Audio::GlobalVolume(), 1.0f);
}

TEST_F(MenuSceneTest, TappingThroughEveryPage) {
    Load();
    // The rows form one walk, so their order matters: each tap needs the page that the row before
    // left open. Buttons of the main page click and those inside the pages do not. The store's
    // BACK leads to the main page even when the store was opened from another page.
    const struct {
        const char* tap;
        const char* shown;
        bool clicks;
    } steps[] = {
        {"MainPage/PlayButton", "SetupPage", true},
        {"SetupPage/Panel/StoreButton", "StorePage", false},
        {"StorePage/Panel/BackButton", "MainPage", false},
        {"MainPage/ThemesButton", "ThemesPage", true},
        {"ThemesPage/Panel/StoreButton", "StorePage", false},
        {"StorePage/Panel/BackButton", "MainPage", false},
        {"MainPage/SettingsButton", "SettingsPage", true},
        {"SettingsPage/Panel/StoreButton", "StorePage", false},
        {"StorePage/Panel/BackButton", "MainPage", false},
        {"MainPage/AchievementsButton", "AchievementsPage", true},
        {"AchievementsPage/Panel/StoreButton", "StorePage", false},
        {"StorePage/Panel/BackButton", "MainPage", false},
        {"MainPage/StoreButton", "StorePage", true},
        {"StorePage/Panel/BackButton", "MainPage", false},
        {"MainPage/PlayButton", "SetupPage", true},
        {"SetupPage/Panel/BackButton", "MainPage", false},
        {"MainPage/ThemesButton", "ThemesPage", true},
        {"ThemesPage/Panel/BackButton", "MainPage", false},
        {"MainPage/SettingsButton", "SettingsPage", true},
        {"SettingsPage/Panel/BackButton", "MainPage", false},
        {"MainPage/AchievementsButton", "AchievementsPage", true},
        {"AchievementsPage/Panel/BackButton", "MainPage", false},
        {"MainPage/StatisticsButton", "StatisticsPage", true},
        {"StatisticsPage/Panel/BackButton", "MainPage", false},
    };
    for (const auto& step : steps) {
        const int before = Clicks();
        Tap(step.tap);
        // Exactly one name, so a page that opened without closing the one before would fail here.
        EXPECT_EQ(ShownPages(), std::vector<std::string>{step.shown}) << "after " << step.tap;
        EXPECT_EQ(Clicks() - before, step.clicks ? 1 : 0) << "after " << step.tap;
    }
}

TEST_F(MenuSceneTest, APageCoversTheMainPageAndTakesEveryTap) {
    Load();
    Tap("MainPage/SettingsButton");
    // The main page's PLAY button lies under the settings page's dimmed surround.
    const Engine::Rect play = At("MainPage/PlayButton").GetPlacement().WorldRect();
    // Opening the settings page switched the main page off. It is put back so that there is a PLAY
    // button beneath that could wrongly take the tap.
    At("MainPage").SetActive(true);
    // Four units in from the button's edge, not at its middle. Were the tap to go through, it
    // would open the setup page.
    TapAt({play.x + play.width / 2, play.y + 4});
    EXPECT_FALSE(At("SetupPage").ActiveSelf());
}

TEST_F(MenuSceneTest, StakesOfEveryCardCountAndLevel) {
    Load();
    Tap("MainPage/PlayButton");
    // Coins for one card at each level, multiplied by the number of cards: level 2 with three
    // cards is 300 * 3 = 900.
    const int perCard[] = {100, 200, 300, 500};
    const Engine::Rect track = At("SetupPage/Panel/StakeSlider").GetPlacement().WorldRect();
    // On each level's tick, and for the last just past the track's end, under the knob.
    const float fractions[] = {0.0f, 1.0f / 3, 2.0f / 3, 1.02f};
    for (int cards = 1; cards <= 4; ++cards) {
        Tap("SetupPage/Panel/CardCounts/Cards" + std::to_string(cards));
        EXPECT_EQ(Preferences::GetInt("NumberOfCards"), cards);
        // The amounts at all four ticks must follow the card count at once, before a level is
        // tapped.
        for (int level = 0; level < 4; ++level)
            EXPECT_EQ(TextAt("SetupPage/Panel/Level" + std::to_string(level) + "/Amount"),
                      std::to_string(perCard[level] * cards));
        for (int level = 0; level < 4; ++level) {
            // The last fraction, 1.02, lies two hundredths of the track's width beyond its end and
            // must still give level 3.
            TapAt({track.x + track.width * fractions[level], track.y + track.height / 2});
            const int stake = perCard[level] * cards;
            EXPECT_EQ(TextAt("SetupPage/Panel/Bet/BetText"), "BET :" + std::to_string(stake))
                << cards << " cards, level " << level;
            EXPECT_EQ(Preferences::GetInt("BetCoins"), stake);
            // Equal, not merely near: the slider must settle on the level's own position instead
            // of keeping the value of the tapped point.
            EXPECT_EQ(Get<Engine::Slider>("SetupPage/Panel/StakeSlider").Value(),
                      PlayersPageHandler::LevelPositions[level]);
        }
    }
}

// The four ticks stand evenly apart, the track runs from the first to the last, and at every level
// the knob stands on its tick, whether tapped there or moved near it.
TEST_F(MenuSceneTest, TheStakeSliderHasEvenTicksATrackBetweenTheEndOnesAndTheKnobOnTheChosenOne) {
    Load();
    Tap("MainPage/PlayButton");
    std::vector<float> ticks;
    for (int level = 0; level < 4; ++level)
        ticks.push_back(
            At("SetupPage/Panel/Tick" + std::to_string(level)).GetPlacement().WorldRect().Center().x);
    // Each gap against a third of the whole span. With ticks at 0, 100, 200 and 300 every gap
    // would have to be 100, within half a unit.
    for (int level = 1; level < 4; ++level)
        EXPECT_NEAR(ticks[level] - ticks[level - 1], (ticks[3] - ticks[0]) / 3, 0.5f) << level;
    const Engine::Rect track = At("SetupPage/Panel/StakeSlider/Background").GetPlacement().WorldRect();
    EXPECT_NEAR(track.x, ticks[0], 0.5f);
    EXPECT_NEAR(track.x + track.width, ticks[3], 0.5f);

    const Engine::Object& knob = At("SetupPage/Panel/StakeSlider/Handle");
    const float y = track.y + track.height / 2;
    // No level follows itself, so from the second one on the knob has to travel, by one or two
    // ticks and in both directions.
    for (const int level : {3, 1, 0, 2, 3}) {
        for (const float off : {0.0f, -40.0f, 40.0f}) {
            // At the end ticks the offset is turned inwards to keep the tap on the track: -40
            // becomes +40 at level 0, and +40 becomes -40 at level 3. The middle ticks are tried
            // on both sides.
            const float x = ticks[level] + (level == 0 ? std::abs(off) : level == 3 ? -std::abs(off) : off);
            TapAt({x, y});
            // The knob's middle must come back to the tick even from 40 units away.
            EXPECT_NEAR(knob.GetPlacement().WorldRect().Center().x, ticks[level], 0.5f)
                << "level " << level << ", tapped " << x - ticks[level] << " from its tick";
            EXPECT_EQ(Get<Engine::Slider>("SetupPage/Panel/StakeSlider").Value(),
                      PlayersPageHandler::LevelPositions[level]);
        }
    }
}

TEST_F(MenuSceneTest, ChosenCardCountIsTheOnlyOneHighlighted) {
    Load();
    Tap("MainPage/PlayButton");
    const auto& players = *PlayersPageHandler::Instance;
    // Five images for four choices, which lets the card count itself, 1 to 4, serve as the index.
    ASSERT_EQ(players.highLightImages.size(), 5u);
    EXPECT_FALSE(players.highLightImages[0]->GetObject().ActiveInHierarchy()) << "position 0 is never seen";
    for (int chosen : {1, 3, 4, 2}) {
        Tap("SetupPage/Panel/CardCounts/Cards" + std::to_string(chosen));
        for (int position = 1; position <= 4; ++position) {
            const Engine::Image& image =
                Get<Engine::Image>("SetupPage/Panel/CardCounts/Highlight" + std::to_string(position));
            EXPECT_TRUE(image.GetObject().ActiveInHierarchy());
            // All four highlight images stay active, and the choice shows in the picture they
            // carry. The comparison therefore has to be true for the chosen position and false for
            // the other three.
            EXPECT_EQ(image.GetSprite() == players.selectSprite, position == chosen)
                << "chose " << chosen << ", position " << position;
        }
    }
}

TEST_F(MenuSceneTest, PlayPaysTheStakeAndLoadsTheGameSceneOnlyWhenAffordable) {
    Load();
    Tap("MainPage/PlayButton");
    Tap("SetupPage/Panel/CardCounts/Cards3");
    const Engine::Rect track = At("SetupPage/Panel/StakeSlider").GetPlacement().WorldRect();
    // 0.7 of the track is nearest to the third tick, level 2, so three cards cost 3 * 300 = 900.
    TapAt({track.x + track.width * 0.7f, track.y + track.height / 2});
    ASSERT_EQ(Preferences::GetInt("BetCoins"), 900);

    // One coin short: neither the balance nor the scene may change.
    Preferences::SetInt("Coins", 899);
    Tap("SetupPage/Panel/PlayButton");
    EXPECT_EQ(Coins(), 899);
    EXPECT_EQ(world.CurrentSceneIndex(), MenuScene::Index);

    // Exactly the stake must be enough, and it leaves nothing.
    Preferences::SetInt("Coins", 900);
    const int clicks = Clicks();
    Tap("SetupPage/Panel/PlayButton");
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(Clicks() - clicks, 1);
    EXPECT_EQ(world.CurrentSceneIndex(), 1);
    EXPECT_EQ(world.CurrentSceneName(), "QuendalScene");
    // The card count outlives the menu scene in the preferences.
    EXPECT_EQ(Preferences::GetInt("NumberOfCards"), 3);
}

TEST_F(MenuSceneTest, ReturnFlagOpensTheSetupPageOverTheMainPage) {
    // All four values are stored before Load because the menu acts on them as it starts.
    Preferences::SetInt("SetData", 1);
    Preferences::SetInt("Coins", 700);
    Preferences::SetInt("OpenThemes", 1);
    Preferences::SetInt("NumberOfCards", 2);
    Load();
    EXPECT_EQ(ShownPages(), (std::vector<std::string>{"MainPage", "SetupPage"}));
    // The default of -1 tells a stored 0 from a key that is absent. The flag has to be written
    // back as 0, or the setup page would open again at the next load. Despite its name, it is the
    // setup page that it opens.
    EXPECT_EQ(Preferences::GetInt("OpenThemes", -1), 0);
    // Two cards at the lowest level, 2 * 100.
    EXPECT_EQ(TextAt("SetupPage/Panel/Bet/BetText"), "BET :200");
    // The setup page is on top: a tap where PLAY of the main page lies reaches the setup page.
    Tap("SetupPage/Panel/PlayButton");
    EXPECT_EQ(world.CurrentSceneIndex(), 1);
    // 700 - 200: the load kept the stored balance and did not put the first run's thousand in its
    // place.
    EXPECT_EQ(Coins(), 500);
}

TEST_F(MenuSceneTest, EveryCoinPackIsFreeAndAddsItsCoins) {
    Load();
    Tap("MainPage/StoreButton");
    int expected = 1000;
    // The number is both part of the tile's name and the coins it gives, so the balance climbs
    // through 1500, 2700, 5200 and 11200.
    for (const int pack : {500, 1200, 2500, 6000}) {
        Tap("StorePage/Panel/Pack" + std::to_string(pack) + "/FreeButton");
        expected += pack;
        EXPECT_EQ(Coins(), expected) << pack;
        EXPECT_EQ(TextAt("StorePage/Panel/Coins/CoinsText"), std::to_string(expected));
    }
}

TEST_F(MenuSceneTest, ThemesShowTheGameBackgroundsAndAreBoughtThenSelected) {
    Load();
    Tap("MainPage/ThemesButton");
    const auto& themes = *ThemesPageHandler::Instance;
    ASSERT_EQ(themes.ThemeCount(), 4);
    // The index is the theme's number, and theme 0 costs nothing, which is why it starts out in
    // use.
    EXPECT_EQ(themes.themesPrices, (std::vector<int>{0, 500, 1000, 2000}));
    EXPECT_EQ(Quendal::Content::Pictures::ThemeName(0), "CLASSIC");
    for (int n = 0; n < 4; ++n) {
        const std::string tile = "ThemesPage/Panel/Theme" + std::to_string(n);
        EXPECT_TRUE(Get<Engine::Image>(tile + "/Face/Preview").GetSprite() ==
                    Quendal::Content::Pictures::ThemeBackground(n))
            << "theme " << n << " previews the game scene's background of the same number";
        EXPECT_EQ(TextAt(tile + "/Face/Name"), Quendal::Content::Pictures::ThemeName(n));
    }
    // Describes each tile in a few words so that one comparison covers all four. The button's
    // label comes first, then a word for each sign: a theme for sale reads "BUY price locked", a
    // bought one just "SELECT", and the one in use "IN USE marked tagged".
    auto shown = [&] {
        std::vector<std::string> states;
        for (int n = 0; n < 4; ++n) {
            const std::string tile = "ThemesPage/Panel/Theme" + std::to_string(n);
            std::string state = TextAt(tile + "/Face/SelectButton/Label");
            state += At(tile + "/Face/Locked").ActiveSelf() ? " price" : "";
            state += Get<Engine::Image>(tile + "/Face/SelectButton").GetSprite() == themes.lockImag
                         ? " locked"
                         : "";
            state += At(tile + "/InUse").ActiveSelf() ? " marked" : "";
            // The theme in use shows a tag instead of a button.
            state += At(tile + "/Face/SelectButton").ActiveSelf() ? "" : " tagged";
            states.push_back(state);
        }
        return states;
    };
    EXPECT_EQ(shown(), (std::vector<std::string>{"IN USE marked tagged", "BUY price locked",
                                                 "BUY price locked", "BUY price locked"}));
    // A refused purchase must leave the balance alone, which also leaves enough for the next tap.
    Tap("ThemesPage/Panel/Theme3/Face/SelectButton");
    EXPECT_EQ(Coins(), 1000) << "2000 coins is more than the balance";
    // Theme 2 costs 1000, the whole balance, so a price equal to the coins held is accepted.
    Tap("ThemesPage/Panel/Theme2/Face/SelectButton");
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(TextAt("ThemesPage/Panel/Coins/CoinsText"), "0");
    // Buying does not select: theme 0 stays in use until the bought theme's button is tapped a
    // second time.
    EXPECT_EQ(shown(), (std::vector<std::string>{"IN USE marked tagged", "BUY price locked", "SELECT",
                                                 "BUY price locked"}));
    Tap("ThemesPage/Panel/Theme2/Face/SelectButton");
    EXPECT_EQ(Preferences::GetInt("Theme"), 2) << "the game scene's background from now on";
    // Theme 0 falls back to "SELECT", not to a price, since it is still owned.
    EXPECT_EQ(shown(), (std::vector<std::string>{"SELECT", "BUY price locked", "IN USE marked tagged",
                                                 "BUY price locked"}));
}

TEST_F(MenuSceneTest, EveryGoldButtonLabelIsTheSameStyle) {
    Load();
    // A gold button is recognised by this picture on its face, not by its name or page.
    const auto gold = Quendal::Content::Pictures::ButtonFace(Quendal::Content::Palette::Coin);
    const Engine::Text* first = nullptr;
    std::vector<std::string> seen;
    // Every page's widgets, shown or not.
    std::vector<const Engine::Object*> objects;
    for (const auto& root : world.CurrentScene()->Roots())
        objects.push_back(root.get());
    // Goes by index because the loop adds to the list it walks, which could invalidate iterators.
    // Each object puts its children at the end, so the whole tree is visited level by level.
    for (std::size_t i = 0; i < objects.size(); ++i) {
        for (const auto& child : objects[i]->Children())
            objects.push_back(child.get());
        const auto* face = objects[i]->GetComponent<Engine::Image>();
        const Engine::Object* label = objects[i]->Find("Label");
        // Counts just objects that are buttons, wear the gold face and have a child called
        // "Label".
        if (!objects[i]->GetComponent<Engine::Button>() || !face || face->GetSprite() != gold || !label)
            continue;
        const auto& text = *label->GetComponent<Engine::Text>();
        // Kept for the check at the end: if the filter matched nothing, the style comparisons
        // would never run and the test would pass without proving anything.
        seen.push_back(text.GetText());
        // The first gold button found sets the style, and the others are compared with it, so no
        // size or colour is fixed here.
        if (!first) {
            first = &text;
            continue;
        }
        EXPECT_EQ(text.FontSize(), first->FontSize()) << text.GetText();
        EXPECT_EQ(text.GetColor(), first->GetColor()) << text.GetText();
        EXPECT_EQ(text.OutlineWidth(), first->OutlineWidth()) << text.GetText();
        EXPECT_EQ(text.OutlineColor(), first->OutlineColor()) << text.GetText();
    }
    // The main menu's and the pages' STORE, the themes for sale, the rewards and the message's STORE.
    for (const char* label : {"STORE", "BUY", "+200"})
        EXPECT_NE(std::find(seen.begin(), seen.end(), label), seen.end()) << label;
}

TEST_F(MenuSceneTest, SoundSwitchAndPrivacyPolicy) {
    Load();
    Tap("MainPage/SettingsButton");
    // Belongs to the scene as loaded now, so it is not used after the second Load.
    const Engine::Image& icon = Get<Engine::Image>("SettingsPage/Panel/SoundRow/SoundButton/Icon");
    EXPECT_TRUE(icon.GetSprite() == Quendal::Content::Pictures::SpeakerOn());
    Tap("SettingsPage/Panel/SoundRow/SoundButton");
    // A stored 1 means that the sound is off.
    EXPECT_EQ(Preferences::GetInt("Sound"), 1);
    EXPECT_EQ(Engine::Audio::GlobalVolume(), 0.0f);
    EXPECT_TRUE(icon.GetSprite() == Quendal::Content::Pictures::SpeakerOff());

    // Off holds through a reload of the scene, before the settings page is opened.
    Engine::Audio::SetGlobalVolume(1);
    // The volume was raised by hand just before, so the 0 below can come only from the stored
    // setting.
    Load();
    EXPECT_EQ(Engine::Audio::GlobalVolume(), 0.0f);
    Tap("MainPage/SettingsButton");
    Tap("SettingsPage/Panel/SoundRow/SoundButton");
    EXPECT_EQ(Engine::Audio::GlobalVolume(), 1.0f);

    Quendal::Code::Scripts::PrivacySettings::SetUrl("https://example.org/privacy");
    // The list of opened addresses may already hold entries, so the test counts from here.
    const std::size_t opened = Engine::WebAddress::Opened().size();
    Tap("SettingsPage/Panel/PrivacyButton");
    // Cleared before the assertion, because a failing ASSERT leaves the test at once and the
    // address would stay set for later ones.
    Quendal::Code::Scripts::PrivacySettings::ClearUrl();
    ASSERT_EQ(Engine::WebAddress::Opened().size(), opened + 1);
    EXPECT_EQ(Engine::WebAddress::Opened().back(), "https://example.org/privacy");
}

TEST_F(MenuSceneTest, RewardButtonsAndGoldStarsWaitForTheirGoals) {
    // The counts sit around the goals of 10 and 20: 12 passes the first but not the second, 20
    // meets the second exactly, and 9 falls one short of the first.
    Preferences::SetInt("NumberOfRows", 12);
    Preferences::SetInt("NumberOfColumns", 20);
    Preferences::SetInt("Diagonal", 9);
    Load();
    Tap("MainPage/AchievementsButton");
    const struct {
        const char* row;
        const char* counter;
        bool reached;
        int reward;
    } rows[] = {
        {"Rows10", "12", true, 200},  {"Columns10", "20", true, 200}, {"Diagonals10", "9", false, 300},
        {"Rows20", "12", false, 500}, {"Columns20", "20", true, 500},
    };
    for (const auto& row : rows) {
        const std::string path = std::string("AchievementsPage/Panel/") + row.row;
        EXPECT_EQ(TextAt(path + "/Counter"), row.counter) << row.row;
        // Taken anew for each row because the balance grows along the way, by 200 + 200 + 500 =
        // 900 in all.
        const int before = Coins();
        Tap(path + "/CoinsButton");
        EXPECT_EQ(Coins() - before, row.reached ? row.reward : 0) << row.row;
        // Reaching the goal enables this button, though tapping it adds no coins.
        EXPECT_EQ(Get<Engine::Button>(path + "/VideoButton").Interactable(), row.reached) << row.row;
        // The gold star over the grey one only once the goal is reached.
        EXPECT_EQ(Get<Engine::Image>(path + "/Star").GetObject().ActiveSelf(), row.reached) << row.row;
        EXPECT_TRUE(Get<Engine::Image>(path + "/StarGrey").GetObject().ActiveSelf()) << row.row;
        const int afterCoins = Coins();
        Tap(path + "/VideoButton");
        EXPECT_EQ(Coins(), afterCoins) << "watching pays nothing";
    }
    EXPECT_EQ(TextAt("AchievementsPage/Panel/Coins/CoinsText"), std::to_string(Coins()));
}

TEST_F(MenuSceneTest, TheStatisticsPageShowsTheRecordWithBarsAgainstTheLargest) {
    using Quendal::Code::Scripts::PrefsKeys;
    // Chosen for easy shares: 6 of 8 games is 75 %, 5 columns are half of 10 rows, and 1500 coins
    // are three quarters of 2000. The 0 and the 1 try the smallest bars.
    const struct {
        std::string_view key;
        int value;
    } stored[] = {{PrefsKeys::StatsGamesPlayed, 8},    {PrefsKeys::StatsGamesWithLine, 6},
                  {PrefsKeys::StatsRows, 10},          {PrefsKeys::StatsColumns, 5},
                  {PrefsKeys::StatsDiagonals, 0},      {PrefsKeys::StatsCorners, 1},
                  {PrefsKeys::StatsBestLines, 4},      {PrefsKeys::StatsCoinsWon, 1500},
                  {PrefsKeys::StatsCoinsStaked, 2000}, {PrefsKeys::StatsLongestRun, 1},
                  {PrefsKeys::StatsFastestClaim, 19}};
    for (const auto& s : stored)
        Preferences::SetInt(s.key, s.value);
    Load();
    Tap("MainPage/StatisticsButton");
    const std::string tiles = "StatisticsPage/Panel/";
    // A bar that is switched off counts as width 0, so a hidden bar and an empty one pass the same
    // check.
    const auto width = [&](const std::string& bar) {
        const Engine::Object& fill = At(tiles + bar + "/Track/Bar");
        return fill.ActiveInHierarchy() ? fill.GetPlacement().WorldRect().width : 0.0f;
    };
    const float track = At(tiles + "LinesChart/Rows/Track").GetPlacement().WorldRect().width;
    // The bars grow as the page opens.
    const float opening = width("LinesChart/Rows");
    Frame();
    // Wider after one more frame but still short of the track, so the growth is spread over
    // several frames and does not jump to its end.
    EXPECT_LT(opening, width("LinesChart/Rows"));
    EXPECT_LT(width("LinesChart/Rows"), track);
    // Half a second, enough for the bars to reach their full width before they are measured.
    for (int i = 0; i < 30; ++i)
        Frame();

    // The units follow the numbers: a longest run of 1 reads "GAME IN A ROW", in the singular.
    const struct {
        const char* path;
        const char* text;
    } texts[] = {{"GamesPlayed/Value", "8"},        {"GamesPlayed/Unit", "GAMES"},
                 {"GamesWithLine/Value", "6"},      {"GamesWithLine/Unit", "75 % OF GAMES"},
                 {"BestGame/Value", "4"},           {"BestGame/Unit", "LINES"},
                 {"LongestRun/Value", "1"},         {"LongestRun/Unit", "GAME IN A ROW"},
                 {"FastestClaim/Value", "19"},      {"LinesChart/Rows/Value", "10"},
                 {"LinesChart/Corners/Value", "1"}, {"CoinsChart/Staked/Value", "2000"}};
    for (const auto& t : texts)
        EXPECT_EQ(TextAt(tiles + t.path), t.text) << t.path;

    // Each bar against the longest of its chart; none for a zero, and a one still shows.
    EXPECT_FLOAT_EQ(width("LinesChart/Rows"), track);
    EXPECT_FLOAT_EQ(width("LinesChart/Columns"), track / 2);
    EXPECT_EQ(width("LinesChart/Diagonals"), 0.0f);
    EXPECT_GT(width("LinesChart/Corners"), 0.0f);
    const float coinsTrack = At(tiles + "CoinsChart/Staked/Track").GetPlacement().WorldRect().width;
    EXPECT_FLOAT_EQ(width("CoinsChart/Staked"), coinsTrack);
    // Coins are measured against the larger of the two coin values, 2000, and not against the line
    // counts of the other chart.
    EXPECT_FLOAT_EQ(width("CoinsChart/Won"), coinsTrack * 0.75f);
    // Every bar stays on its track.
    for (const char* bar : {"LinesChart/Rows", "LinesChart/Corners", "CoinsChart/Staked"}) {
        const Engine::Rect fill = At(tiles + bar + "/Track/Bar").GetPlacement().WorldRect();
        const Engine::Rect on = At(tiles + bar + "/Track").GetPlacement().WorldRect();
        // The hundredth of a unit allows for rounding in the bar's placement.
        EXPECT_GE(fill.x, on.x - 0.01f) << bar;
        EXPECT_LE(fill.x + fill.width, on.x + on.width + 0.01f) << bar;
    }
}

TEST_F(MenuSceneTest, ResetStatisticsAsksFirstAndClearsOnlyTheStatistics) {
    using Quendal::Code::Scripts::GameData;
    using Quendal::Code::Scripts::PlayerStatistics;
    using Quendal::Code::Scripts::PrefsKeys;
    // Record gathers its values in this set of changes, and Commit puts them in the preferences,
    // which has to happen before the page reads them.
    Engine::PreferenceChanges game;
    PlayerStatistics::Record({{2, 1, 0, 1}, 400, 200, 21}, game);
    ASSERT_TRUE(Preferences::Commit(game));
    Load();
    // Unlike the starting 1000, so a reset that restored the first run's balance would be noticed.
    Preferences::SetInt(PrefsKeys::Coins, 4321);
    Preferences::SetInt(PrefsKeys::NumberOfRows, 12);
    GameData::UnlockTheme(1);
    Tap("MainPage/StatisticsButton");
    // A copy of the stored entries without the keys that start with "Stats". Searching backwards
    // from position 0 can match only at the very start, so a key with "Stats" further in is kept.
    const auto others = [] {
        auto entries = Preferences::Store().Entries();
        std::erase_if(entries, [](const auto& entry) { return entry.first.rfind("Stats", 0) == 0; });
        return entries;
    };
    // Taken once the page is open, so that what loading and opening stored does not count as a
    // change made by the reset.
    const auto before = others();
    const PlayerStatistics::Values recorded = PlayerStatistics::Read();

    // Asked, then kept: by the KEEP button and by the back action.
    Tap("StatisticsPage/Panel/ResetButton");
    EXPECT_TRUE(At("StatisticsPage/ResetConfirm").ActiveSelf());
    Tap("StatisticsPage/ResetConfirm/Panel/KeepButton");
    EXPECT_FALSE(At("StatisticsPage/ResetConfirm").ActiveSelf());
    Tap("StatisticsPage/Panel/ResetButton");
    // Back, unlike Tap, runs no frame by itself, so one follows here.
    Engine::InputSystem::Back();
    Frame();
    EXPECT_FALSE(At("StatisticsPage/ResetConfirm").ActiveSelf());
    EXPECT_EQ(ShownPages(), std::vector<std::string>{"StatisticsPage"})
        << "the question closes, not the page";
    // Read after both ways of declining, so neither may have cleared anything.
    EXPECT_EQ(PlayerStatistics::Read(), recorded);

    Tap("StatisticsPage/Panel/ResetButton");
    // The question covers the page: its BACK beneath takes no tap.
    Tap("StatisticsPage/Panel/BackButton");
    EXPECT_TRUE(At("StatisticsPage/ResetConfirm").ActiveSelf());
    EXPECT_EQ(ShownPages(), std::vector<std::string>{"StatisticsPage"});
    // The question has a ResetButton of its own, and only this one clears the record.
    Tap("StatisticsPage/ResetConfirm/Panel/ResetButton");
    // A cleared record reads the same as a Values that was never filled in.
    EXPECT_EQ(PlayerStatistics::Read(), PlayerStatistics::Values{});
    EXPECT_FALSE(At("StatisticsPage/ResetConfirm").ActiveSelf());
    EXPECT_EQ(others(), before) << "coins, themes and achievements stay";
    EXPECT_EQ(TextAt("StatisticsPage/Panel/GamesPlayed/Value"), "0");
    // With no claim made there is no fastest one, so a dash stands where the counts show 0.
    EXPECT_EQ(TextAt("StatisticsPage/Panel/FastestClaim/Value"), "-");
    EXPECT_EQ(TextAt("StatisticsPage/Panel/LinesChart/Rows/Value"), "0");

    // With the question gone, the same back action now closes the page.
    Engine::InputSystem::Back();
    Frame();
    EXPECT_EQ(ShownPages(), std::vector<std::string>{"MainPage"});
}

TEST_F(MenuSceneTest, PatternCardShowsOneWinningPatternAtATime) {
    Load();
    const std::vector<std::string> patterns{"Row", "Column", "Diagonal", "Corners"};
    std::vector<std::string> seen;
    // Ten seconds must be long enough for all four patterns and too short for the first to return,
    // so a change to the card's pace may need a change here.
    for (int frame = 0; frame < 60 * 10; ++frame) {
        Frame();
        std::vector<std::string> shown;
        for (const std::string& name : patterns)
            if (At("MainPage/Patterns/" + name).ActiveSelf())
                shown.push_back(name);
        // None at all is allowed, which leaves room for a pause between two patterns.
        ASSERT_LE(shown.size(), 1u);
        // Notes a pattern only when it differs from the last one noted, so one that stays up for
        // many frames counts once.
        if (!shown.empty() && (seen.empty() || seen.back() != shown[0]))
            seen.push_back(shown[0]);
    }
    EXPECT_EQ(seen, patterns);
}

TEST_F(MenuSceneTest, AfterAGameContinueBringsThePlayerBackToTheSetupPage) {
#ifndef BINGO_HAS_GAME_SCENE
    GTEST_SKIP() << "the game scene is not in this build";
#else
    Load();
    // A theme bought and chosen here is the game's background, previewed by the same picture.
    Tap("MainPage/ThemesButton");
    // The pictures are copied now because the menu's objects cannot be asked once the game scene
    // is current.
    std::vector<Engine::Sprite> previews;
    for (int n = 0; n < 4; ++n)
        previews.push_back(
            Get<Engine::Image>("ThemesPage/Panel/Theme" + std::to_string(n) + "/Face/Preview").GetSprite());
    // The first tap buys the theme for 500 and the second selects it.
    Tap("ThemesPage/Panel/Theme1/Face/SelectButton");
    Tap("ThemesPage/Panel/Theme1/Face/SelectButton");
    Tap("ThemesPage/Panel/BackButton");
    ASSERT_EQ(Coins(), 500);
    Tap("MainPage/PlayButton");
    Tap("SetupPage/Panel/CardCounts/Cards1");
    Tap("SetupPage/Panel/PlayButton");
    ASSERT_EQ(world.CurrentSceneIndex(), 1);
    // One card at the lowest level costs 100 of the 500 coins left.
    EXPECT_EQ(Coins(), 400);
    Frame();
    const auto& game = *Quendal::Code::Scripts::GameManager::Instance;
    // The game may hold more backgrounds than the menu shows, but not fewer, or the loop would
    // read past the end.
    ASSERT_GE(game.bgThemes.size(), previews.size());
    for (std::size_t n = 0; n < previews.size(); ++n)
        EXPECT_TRUE(game.bgThemes[n] == previews[n]) << "theme " << n;
    EXPECT_TRUE(game.bgImage->GetSprite() == previews[1]);

    // No claims: the game runs out of balls by itself and the result page opens.
    Engine::Object* next = nullptr;
    // At most 36000 frames, and the loop ends as soon as the button can be seen. Finding it is not
    // enough, since it may be there before its page is shown.
    for (int frame = 0; frame < 60 * 60 * 10 && !(next && next->ActiveInHierarchy()); ++frame) {
        Frame();
        // Looked up again each frame, so no pointer is kept while the scene moves on.
        next = FindNamed("ContinueButton");
    }
    ASSERT_TRUE(next && next->ActiveInHierarchy()) << "no result page after ten minutes of game time";
    // 400 held and the stake of 100 back.
    EXPECT_EQ(Coins(), 500) << "the coins held, the stake back, nothing for lines never marked";
    Tap(*next);
    ASSERT_EQ(world.CurrentSceneIndex(), MenuScene::Index);
    Frame();
    EXPECT_EQ(ShownPages(), (std::vector<std::string>{"MainPage", "SetupPage"}));
    // The return to the menu has used up the flag, so a later start opens the main page alone.
    EXPECT_EQ(Preferences::GetInt("OpenThemes", -1), 0);
    EXPECT_EQ(Get<Engine::Slider>("SetupPage/Panel/StakeSlider").Value(),
              PlayersPageHandler::LevelPositions[0]);
    EXPECT_EQ(TextAt("MainPage/Coins/CoinsText"), "500");
#endif
}

} // namespace
