/*
 * Checks the achievements page against stored counters: each test writes preferences, loads the
 * menu through the fixture, opens the page from the main menu and reads back bars, texts and
 * buttons. The remaining tests call the coin rewards directly and compare the stored balance with
 * the coin texts. The readers return whole lists in the order rows, columns, diagonals, more rows,
 * more columns, so one comparison covers all five achievements.
 */
#include "game/menu/AchivementPageHandler.h"

#include "engine/platform/Preferences.h"
#include "game/menu/MenuFixture.h"
#include "support/LogCapture.h"

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

namespace {

using Engine::LogLevel;
using Engine::Preferences;
using Engine::Testing::LogCapture;

class AchivementPageHandlerTest : public Quendal::Tests::MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        // Marks the first run as done; otherwise loading the menu would grant 1000 coins and upset
        // the balances the tests set.
        Preferences::SetInt("SetData", 1);
    }
    std::vector<float> Bars() const {
        std::vector<float> values;
        for (const Engine::Slider* bar : bars)
            values.push_back(bar->Value());
        return values;
    }
    std::vector<std::string> Counters() const {
        std::vector<std::string> texts;
        for (const Engine::Text* text : barTexts)
            texts.push_back(text->GetText());
        return texts;
    }
    // Per achievement, whether both of its buttons are pressable (and that they agree).
    std::vector<bool> Reached() const {
        std::vector<bool> reached;
        // Buttons lie in pairs, so a step of two visits each achievement once and i / 2 is its
        // number: buttons 6 and 7 belong to achievement 3, more rows.
        for (std::size_t i = 0; i < rewardButtons.size(); i += 2) {
            EXPECT_EQ(rewardButtons[i]->Interactable(), rewardButtons[i + 1]->Interactable()) << i / 2;
            reached.push_back(rewardButtons[i]->Interactable());
        }
        return reached;
    }
};

TEST_F(AchivementPageHandlerTest, CountersAgainstTheirGoals) {
    const struct {
        int rows;
        int columns;
        int diagonals;
        std::vector<bool> reached; // rows, columns, diagonals, more rows, more columns
    } cases[] = {
        {-1, -1, -1, {false, false, false, false, false}},
        {15, 9, 10, {true, false, true, false, false}},
        {9, 20, 0, {false, true, false, false, true}},
        {20, 19, 9, {true, true, false, true, false}},
    };
    // The goals are 10 for the first three and 20 for the last two. In the second case 15 rows
    // pass 10 but not 20, 9 columns miss by one, and 10 diagonals show that meeting a goal exactly
    // is enough.
    for (const auto& c : cases) {
        // A value of -1 leaves its key unwritten, to test a counter that was never stored. That
        // case has to run first, since later cases leave their keys behind.
        for (const auto& [key, value] :
             {std::pair{"NumberOfRows", c.rows}, {"NumberOfColumns", c.columns}, {"Diagonal", c.diagonals}})
            if (value >= 0)
                Preferences::SetInt(key, value);
        LoadMenu();
        menu->AchivementsBtnClick();
        const int rows = std::max(c.rows, 0), columns = std::max(c.columns, 0),
                  diagonals = std::max(c.diagonals, 0);
        // Rows and columns appear twice because the last two achievements count the same things
        // towards the higher goal.
        const std::vector<int> shown{rows, columns, diagonals, rows, columns};
        std::vector<float> expectedBars;
        std::vector<std::string> expectedTexts;
        for (std::size_t i = 0; i < shown.size(); ++i) {
            // A bar fills up to its goal; the text tells the whole count.
            expectedBars.push_back(std::min(static_cast<float>(shown[i]), bars[i]->MaxValue()));
            expectedTexts.push_back(std::to_string(shown[i]));
        }
        EXPECT_EQ(Bars(), expectedBars) << c.rows << "/" << c.columns << "/" << c.diagonals;
        EXPECT_EQ(Counters(), expectedTexts);
        EXPECT_EQ(Reached(), c.reached) << c.rows << "/" << c.columns << "/" << c.diagonals;
        EXPECT_TRUE(pageRoots[5]->ActiveSelf());
    }
}

TEST_F(AchivementPageHandlerTest, CountersAreReadAtEveryOpeningAndCornersAreNotShown) {
    LoadMenu();
    menu->AchivementsBtnClick();
    EXPECT_EQ(Reached(), std::vector<bool>(5, false));
    // Written while the page is open, so the new values can show only if reopening reads them
    // again. The 50 corners must turn up in none of the five texts.
    Preferences::SetInt("CornerNumber", 50);
    Preferences::SetInt("NumberOfRows", 10);
    achievements->BackBtnClick();
    menu->AchivementsBtnClick();
    EXPECT_EQ(Counters(), (std::vector<std::string>{"10", "0", "0", "10", "0"}));
    EXPECT_EQ(Reached(), (std::vector<bool>{true, false, false, false, false}));
}

TEST_F(AchivementPageHandlerTest, PageNeverMakesAButtonUnpressable) {
    rewardButtonsStartPressable = true;
    LoadMenu();
    menu->AchivementsBtnClick();
    EXPECT_EQ(Reached(), std::vector<bool>(5, true)) << "the scene's own state before a goal stays";
}

TEST_F(AchivementPageHandlerTest, GetCoinsAddsEachTimeAndRefreshesEveryCoinText) {
    Preferences::SetInt("Coins", 250);
    LoadMenu();
    LogCapture log;
    achievements->GetCoins(100);
    achievements->GetCoins(100);
    EXPECT_EQ(Coins(), 450);
    for (const Engine::Text* text : coinTexts)
        EXPECT_EQ(text->GetText(), "450");
    EXPECT_EQ(log.Count(LogLevel::Info, "Get Coins"), 2);

    // The sum would be 400 above INT_MAX, so the balance has to stop at the limit.
    Preferences::SetInt("Coins", INT_MAX - 100);
    achievements->GetCoins(500);
    EXPECT_EQ(Coins(), INT_MAX) << "a reward never wraps the balance round to a debt";
}

TEST_F(AchivementPageHandlerTest, WatchingAVideoLogsAndRefreshesWithoutChangingTheBalance) {
    Preferences::SetInt("Coins", 321);
    LoadMenu();
    // A text that is wrong on purpose proves the refresh, as the balance itself does not change.
    coinTexts[0]->SetText("stale");
    LogCapture log;
    achievements->WatchVideoToGetCoins();
    EXPECT_EQ(Coins(), 321);
    EXPECT_EQ(coinTexts[0]->GetText(), "321");
    EXPECT_EQ(log.Count(LogLevel::Info, "Get WatchVideoToGetCoins"), 1);
}

} // namespace
