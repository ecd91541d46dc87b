/*
 * Drives the players page of a loaded menu scene through the fixture's handlers and checks what
 * reaches the stored preferences, the widgets and the scene loader. A test usually fills the
 * preferences, calls LoadMenu, opens the page with PlayBtnClick, then picks a card count with
 * OpenGameScene or a level with the slider. Both choices end in the stored BetCoins value, which
 * is the level's price times the card count. PlayGame takes that stake from Coins and requests the
 * game scene, which appears after the next Frame. The preferences are shared state, so their
 * values at the moment of a call decide its outcome.
 */
#include "game/menu/PlayersPageHandler.h"

#include "engine/platform/Preferences.h"
#include "game/menu/MenuFixture.h"
#include "game/menu/MenuMessageView.h"
#include "game/support/FailingPreferenceStore.h"

#include <climits>
#include <memory>
#include <string>
#include <vector>

namespace {

using Engine::Preferences;

class PlayersPageHandlerTest : public Quendal::Tests::MenuFixture {
protected:
    // Calls SetBetVal by hand after moving the slider, doing the work of the change listener that
    // one test below subscribes explicitly.
    void MoveSlider(float value) {
        slider->SetValue(value);
        players->SetBetVal();
    }
    std::vector<std::string> LevelTexts() const {
        std::vector<std::string> texts;
        for (const Engine::Text* text : levelTexts)
            texts.push_back(text->GetText());
        return texts;
    }
    // Gives the position of the highlighted count image, or -1 if none is marked. The checks
    // inside are non-fatal, so with two marked images the test fails and the later position is
    // returned.
    int Highlighted() const {
        int found = -1;
        for (std::size_t i = 0; i < highlights.size(); ++i) {
            if (highlights[i]->GetSprite() == select) {
                EXPECT_EQ(found, -1) << "more than one count is highlighted";
                found = static_cast<int>(i);
            } else {
                EXPECT_EQ(highlights[i]->GetSprite(), unselect) << "position " << i;
            }
        }
        return found;
    }
};

TEST_F(PlayersPageHandlerTest, StakeOfEveryLevelForOneToFourCards) {
    // Prices that differ from the 100, 200, 300 and 500 seen elsewhere show that the stake comes
    // from this list. Three cards at level 2 must cost 330 * 3 = 990.
    betVal = {110, 220, 330, 550};
    LoadMenu();
    menu->PlayBtnClick();
    // One position inside the band of each level; 0.4 and 0.65 sit exactly on a lower edge, which
    // belongs to the higher level.
    const float positions[] = {0.17f, 0.4f, 0.65f, 0.95f};
    for (int cards = 1; cards <= 4; ++cards) {
        players->OpenGameScene(cards);
        EXPECT_EQ(LevelTexts(),
                  (std::vector<std::string>{std::to_string(110 * cards), std::to_string(220 * cards),
                                            std::to_string(330 * cards), std::to_string(550 * cards)}));
        for (int level = 0; level < 4; ++level) {
            MoveSlider(positions[level]);
            const int stake = betVal[static_cast<std::size_t>(level)] * cards;
            EXPECT_EQ(players->SliderIndex(), level);
            EXPECT_EQ(betText->GetText(), "BET :" + std::to_string(stake))
                << cards << " cards, level " << level;
            EXPECT_EQ(Preferences::GetInt("BetCoins"), stake);
        }
    }
}

// Bands include their lower edge: below 0.4 is level 0, from 0.4 level 1, from 0.65 level 2 and
// above 0.9 level 3. The slider is then moved to the fixed position of its level, so 0.62 becomes
// 0.4. The pairs such as 0.3999 and 0.4 pin the edges, and exactly 0.9 has its own test.
TEST_F(PlayersPageHandlerTest, SliderSnapsToTheLevelOfItsBand) {
    LoadMenu();
    menu->PlayBtnClick();
    const struct {
        float moved;
        float snapped;
        int level;
    } cases[] = {
        {0.0f, 0.17f, 0},   {0.35f, 0.17f, 0}, {0.3999f, 0.17f, 0}, {0.4f, 0.4f, 1},  {0.62f, 0.4f, 1},
        {0.6499f, 0.4f, 1}, {0.65f, 0.65f, 2}, {0.89f, 0.65f, 2},   {0.91f, 0.9f, 3}, {1.0f, 0.9f, 3},
    };
    for (const auto& c : cases) {
        MoveSlider(c.moved);
        EXPECT_EQ(slider->Value(), c.snapped) << "moved to " << c.moved;
        EXPECT_EQ(players->SliderIndex(), c.level) << "moved to " << c.moved;
    }
}

// 0.9 is both the upper edge of level 2 and the position level 3 snaps to. Keeping the current
// level there means a second SetBetVal after a snap from 0.95 still gives level 3.
TEST_F(PlayersPageHandlerTest, ExactlyPointNineKeepsTheLevelItHad) {
    LoadMenu();
    menu->PlayBtnClick();
    // Coming from 0.7 the slider first snaps to 0.65 at level 2; moving it to 0.9 then leaves
    // level 2 and a stake of 300, with the slider staying at 0.9.
    for (const auto& [from, level] : {std::pair{0.7f, 2}, std::pair{0.2f, 0}, std::pair{0.95f, 3}}) {
        MoveSlider(from);
        MoveSlider(0.9f);
        EXPECT_EQ(slider->Value(), 0.9f);
        EXPECT_EQ(players->SliderIndex(), level) << "coming from " << from;
        EXPECT_EQ(Preferences::GetInt("BetCoins"), betVal[static_cast<std::size_t>(level)]);
    }
}

TEST_F(PlayersPageHandlerTest, SliderChangeWiredToSetBetValRecomputesTheStake) {
    LoadMenu();
    // SetBetVal writes the snapped value back from inside the slider's own change callback. That
    // settles because snapped positions are stable: 0.7 becomes 0.65, and 0.65 gives 0.65 again.
    slider->OnValueChanged().Subscribe(
        players, [this](float) { players->SetBetVal(); }, players->GetObject().Handle());
    menu->PlayBtnClick();
    slider->SetValue(0.7f);
    EXPECT_EQ(slider->Value(), 0.65f);
    EXPECT_EQ(Preferences::GetInt("BetCoins"), 300);
}

TEST_F(PlayersPageHandlerTest, ChoosingACountReturnsTheStakeToLevelZero) {
    LoadMenu();
    menu->PlayBtnClick();
    MoveSlider(1.0f);
    ASSERT_EQ(players->SliderIndex(), 3);
    // The earlier level 3 must not carry over: the new stake is 100 * 2 = 200, not 500 * 2 = 1000.
    players->OpenGameScene(2);
    EXPECT_EQ(slider->Value(), 0.17f);
    EXPECT_EQ(players->SliderIndex(), 0);
    EXPECT_EQ(Preferences::GetInt("BetCoins"), 200);
    EXPECT_EQ(Preferences::GetInt("NumberOfCards"), 2);
    EXPECT_EQ(Highlighted(), 2);
    EXPECT_EQ(ShownPages(), (std::vector<bool>{false, true, false, false, false, false}));
}

// A missing count is treated as one card but is not written back, so the absence of the key still
// tells the game scene that no choice was made.
TEST_F(PlayersPageHandlerTest, FreshStoreHighlightsOneCardAndStakesForOne) {
    LoadMenu();
    EXPECT_EQ(Highlighted(), 1);
    menu->PlayBtnClick();
    EXPECT_EQ(LevelTexts(), (std::vector<std::string>{"100", "200", "300", "500"}));
    EXPECT_EQ(betText->GetText(), "BET :100");
    EXPECT_FALSE(Preferences::HasKey("NumberOfCards")) << "the game scene lets the player choose";
}

// The stored count picks an image by position, so it has to be range-checked before it is used as
// an index. Values outside the list leave every image unmarked, both when the menu loads and when
// the same count is chosen on the page.
TEST_F(PlayersPageHandlerTest, StoredCountWithoutAnImageMarksNone) {
    for (const int stored : {-1, 5, 99, INT_MAX, INT_MIN}) {
        Preferences::SetInt("NumberOfCards", stored);
        LoadMenu();
        EXPECT_EQ(Highlighted(), -1) << stored;
        players->OpenGameScene(stored);
        EXPECT_EQ(Highlighted(), -1) << stored;
    }
    Preferences::SetInt("NumberOfCards", 0);
    LoadMenu();
    EXPECT_EQ(Highlighted(), 0) << "position 0 exists; the scene keeps it out of sight";
}

TEST_F(PlayersPageHandlerTest, HugeStoredCountSaturatesTheStakeInsteadOfWrapping) {
    // INT_MAX / 2 is 1073741823, and even the cheapest level of 100 takes the product past the int
    // range.
    Preferences::SetInt("NumberOfCards", INT_MAX / 2);
    LoadMenu();
    menu->PlayBtnClick();
    EXPECT_EQ(Preferences::GetInt("BetCoins"), INT_MAX);
    // One coin less than the capped stake, so the refusal depends on the stake being exactly
    // INT_MAX.
    Preferences::SetInt("Coins", INT_MAX - 1);
    players->PlayGame();
    EXPECT_EQ(Coins(), INT_MAX - 1);
    EXPECT_FALSE(world.SceneLoadPending());
}

// Taking a negative stake from the balance would add coins: 500 - (-100) is 600. PlayGame
// therefore has to refuse such a stake although the balance is larger than it.
TEST_F(PlayersPageHandlerTest, ANegativeStakeFromADamagedStoreIsNeverPaidOut) {
    LoadMenu();
    for (const int count : {-1, INT_MIN}) {
        // The count is written after the menu has loaded, so the page must read it again when
        // PlayBtnClick opens it.
        Preferences::SetInt("NumberOfCards", count);
        menu->PlayBtnClick();
        ASSERT_LT(Preferences::GetInt("BetCoins"), 0) << count;
        Preferences::SetInt("Coins", 500);
        players->PlayGame();
        EXPECT_EQ(Coins(), 500) << count;
        EXPECT_FALSE(world.SceneLoadPending()) << count;
        // Goes back to the menu page so that the next count is also read by a new opening.
        players->Close();
        menu->Open();
    }
}

TEST_F(PlayersPageHandlerTest, PlayGamePaysTheStakeAndLoadsTheGameOnlyWhenAffordable) {
    LoadMenu();
    menu->PlayBtnClick();
    players->OpenGameScene(3);
    // 0.7 lies in the band of level 2, so three cards cost 300 * 3 = 900.
    MoveSlider(0.7f);
    const int stake = 900;
    ASSERT_EQ(Preferences::GetInt("BetCoins"), stake);

    Preferences::SetInt("Coins", stake - 1);
    const int clicks = ButtonClicks();
    players->PlayGame();
    EXPECT_EQ(Coins(), stake - 1);
    EXPECT_EQ(ButtonClicks(), clicks) << "no sound when nothing happens";
    // A scene load takes effect at a frame, so one has to pass before an unchanged scene index
    // proves that nothing was requested.
    Frame();
    EXPECT_EQ(world.CurrentSceneIndex(), 0);

    // A balance equal to the stake is enough and goes down to exactly 0.
    Preferences::SetInt("Coins", stake);
    players->PlayGame();
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(coinTexts[1]->GetText(), "0");
    EXPECT_EQ(ButtonClicks(), clicks + 1);
    Frame();
    EXPECT_EQ(world.CurrentSceneIndex(), 1);
    EXPECT_EQ(Preferences::GetInt("NumberOfCards"), 3) << "the game scene reads the count";
}

// The page stays usable until the frame ends, so PlayGame can run again while the load is pending.
// The second call must not charge: 1000 - 100 leaves 900, where two stakes would leave 800.
TEST_F(PlayersPageHandlerTest, TwoTapsBeforeTheGameSceneLoadsPayOneStake) {
    LoadMenu();
    menu->PlayBtnClick();
    Preferences::SetInt("Coins", 1000);
    players->PlayGame();
    players->PlayGame();
    EXPECT_EQ(Coins(), 900);
    Frame();
    EXPECT_EQ(world.CurrentSceneIndex(), 1);
}

// The message gives stake minus balance, 200 - 120 = 80, and switches to the singular "coin" when
// the difference is 1.
TEST_F(PlayersPageHandlerTest, TooFewCoinsForTheStakeChargeNothingAndSayHowManyAreMissing) {
    LoadMenu();
    menu->PlayBtnClick();
    players->OpenGameScene(2);
    ASSERT_EQ(Preferences::GetInt("BetCoins"), 200);
    Preferences::SetInt("Coins", 120);
    players->PlayGame();
    EXPECT_EQ(Coins(), 120);
    EXPECT_TRUE(messageText->GetObject().ActiveSelf());
    EXPECT_EQ(messageText->GetText(), "You need 80 more coins");
    Frame();
    EXPECT_EQ(world.CurrentSceneIndex(), 0);
    Preferences::SetInt("Coins", 199);
    players->PlayGame();
    EXPECT_EQ(messageText->GetText(), "You need 1 more coin");
    EXPECT_EQ(Coins(), 199);
    // A tampered balance far below zero: the shortfall saturates rather than overflowing.
    Preferences::SetInt("Coins", std::numeric_limits<int>::min());
    // 200 - (-2147483648) is 2147483848, which is above INT_MAX, so the message shows 2147483647.
    players->PlayGame();
    EXPECT_EQ(messageText->GetText(), "You need 2147483647 more coins");
}

TEST_F(PlayersPageHandlerTest, AStakeThatCannotBeSavedStartsNoGameAndSaysSo) {
    auto owned = std::make_unique<Quendal::Tests::FailingPreferenceStore>();
    // Install takes ownership of the store, so the reference is taken before the move. It stays
    // valid as long as this store is the installed one.
    auto& store = *owned;
    Preferences::Install(std::move(owned));
    LoadMenu();
    menu->PlayBtnClick();
    players->OpenGameScene(2);
    ASSERT_EQ(Preferences::GetInt("BetCoins"), 200);
    Preferences::SetInt("Coins", 5000);
    ASSERT_FALSE(messageText->GetObject().ActiveSelf());
    const int clicks = ButtonClicks();

    // From here no write succeeds. Everything the test needs in the store, including the 5000
    // coins, has to be written before this point.
    store.FailWritesAfter(0);
    players->PlayGame();
    EXPECT_EQ(Coins(), 5000);
    EXPECT_EQ(coinTexts[1]->GetText(), "5000") << "the balance shown is the one stored";
    EXPECT_TRUE(messageText->GetObject().ActiveSelf());
    EXPECT_EQ(messageText->GetText(), PlayersPageHandler::StakeNotSavedMessage);
    EXPECT_EQ(ButtonClicks(), clicks);
    Frame();
    EXPECT_EQ(world.CurrentSceneIndex(), 0);

    // Once the store takes writes again, the same tap starts the game.
    store.FailWritesAfter(-1);
    players->PlayGame();
    EXPECT_EQ(Coins(), 4800);
    Frame();
    EXPECT_EQ(world.CurrentSceneIndex(), 1);
}

// OpenThemes set to 1 asks the next menu load to start on this page. The stale BetCoins of 1000
// must be replaced by the level 0 stake for two cards, 100 * 2 = 200.
TEST_F(PlayersPageHandlerTest, ReturnFlagOpensTheSetupPageAtOnceAndIsCleared) {
    Preferences::SetInt("SetData", 1);
    Preferences::SetInt("Coins", 500);
    Preferences::SetInt("OpenThemes", 1);
    Preferences::SetInt("NumberOfCards", 2);
    Preferences::SetInt("BetCoins", 1000);
    // Loads the scene directly and checks before any Frame, because the page has to be open as
    // soon as the scene is created.
    ASSERT_TRUE(world.LoadSceneNow(MenuSceneIndex));
    EXPECT_TRUE(pageRoots[1]->ActiveSelf()) << "open from the creation step";
    EXPECT_EQ(Preferences::GetInt("OpenThemes", -1), 0);
    EXPECT_EQ(slider->Value(), 0.17f);
    EXPECT_EQ(Preferences::GetInt("BetCoins"), 200);
    Frame();
    // The menu page at position 0 stays shown together with the setup page, unlike after
    // PlayBtnClick, which hides it.
    EXPECT_EQ(ShownPages(), (std::vector<bool>{true, true, false, false, false, false}));
    EXPECT_EQ(Highlighted(), 2);

    LoadMenu();
    EXPECT_EQ(ShownPages(), (std::vector<bool>{true, false, false, false, false, false}))
        << "the flag brings the player back once";
}

TEST_F(PlayersPageHandlerTest, EveryOpeningClearsTheFlagAndResetsTheSlider) {
    LoadMenu();
    menu->PlayBtnClick();
    MoveSlider(0.95f);
    players->BackBtnClick();
    Preferences::SetInt("OpenThemes", 1);
    menu->PlayBtnClick();
    // The fallback of -1 tells a flag written as 0 apart from a key that is missing.
    EXPECT_EQ(Preferences::GetInt("OpenThemes", -1), 0);
    EXPECT_EQ(slider->Value(), 0.17f);
    EXPECT_EQ(players->SliderIndex(), 0);
}

} // namespace
