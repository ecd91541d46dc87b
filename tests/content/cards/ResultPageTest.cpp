/*
 * Plays bingo games to their end in the cards scene and checks what the result page shows, pays
 * and blocks. Each test loads the scene, deals a layout, may mark cells, and lets LastBall bring
 * the page up; texts are then read by object path and the balance from preferences. Marks have to
 * be in place before the last ball, because the page's numbers rest on them. After a plain
 * LastBall the final numbers can be read at once, while LastBall(false) leaves the count-up
 * running for the tests that watch it.
 */
#include "content/cards/CardsSceneFixture.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/ShownLater.h"
#include "engine/ui/Text.h"
#include "game/gameflow/ResultCountUp.h"
#include "game/progress/PrefsKeys.h"

#include <climits>
#include <gtest/gtest.h>
#include <string>

namespace Quendal::Tests {
namespace {

using Code::Infrastructure::Layout::BingoCardsLayout;
using Code::Scripts::PrefsKeys;

class ResultPageTest : public CardsSceneFixture {
protected:
    // The path must name the object that carries the Text itself, since the component is
    // dereferenced without a check.
    std::string TextAt(std::string_view path) const {
        return At(path).GetComponent<Engine::Text>()->GetText();
    }
    // The part that is shown and hidden. The handler sits on its parent, so it can be found while
    // the page is inactive.
    Engine::Object& Page() const { return At("Pages/ResultPage/Page"); }
    // The default of -1 keeps a missing key apart from an empty balance of 0.
    int Coins() const { return Engine::Preferences::GetInt(PrefsKeys::Coins, -1); }
};

// Three lines at 100 each and the stake of 200 make the 500 that is shown and paid.
TEST_F(ResultPageTest, FiveSecondsAfterTheLastBallThePageShowsTheLinesAndAddsStakeAndRewardOnce) {
    Load();
    EXPECT_FALSE(Page().ActiveInHierarchy());
    // The handler is registered although its page is still hidden.
    EXPECT_EQ(LevelCompletePageHandler::Instance.Get(),
              At("Pages/ResultPage").GetComponent<LevelCompletePageHandler>());
    Deal(BingoCardsLayout::TwoCards);
    const auto cards = Cards();
    // The first and last rows of the first card make three lines with the corners; the second
    // card has none.
    Mark(*cards[0], {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}, {4, 0}, {4, 1}, {4, 2}, {4, 3}, {4, 4}});
    Mark(*cards[1], {{2, 2}});

    LastBall();

    ASSERT_TRUE(Page().ActiveInHierarchy());
    EXPECT_EQ(TextAt("Pages/ResultPage/Page/Panel/BingosText"), "BINGO : 100 X 3");
    EXPECT_EQ(TextAt("Pages/ResultPage/Page/Panel/CoinsText"), "COINS :200");
    EXPECT_EQ(TextAt("Pages/ResultPage/Page/Panel/TotalText"), "TOTAL :500");
    EXPECT_EQ(Coins(), coins + 500) << "the balance left after the stake, plus the stake and the reward";
    // The search compares whole log entries, so the text and the count in it must match exactly.
    EXPECT_NE(std::find(log.Errors().begin(), log.Errors().end(), "------- ShowResultPage totalBingos=3"),
              log.Errors().end());

    // Asked again, the page counts afresh and pays nothing more.
    board->ShowResultPage();
    // A count added to the old one would give 6 here.
    EXPECT_EQ(gameManager->TotalBingos, 3);
    EXPECT_EQ(TextAt("Pages/ResultPage/Page/Panel/BingosText"), "BINGO : 100 X 3");
    EXPECT_EQ(TextAt("Pages/ResultPage/Page/Panel/TotalText"), "TOTAL :500");
    EXPECT_EQ(Coins(), coins + 500);
}

// Nothing of the page is made or held through a game until its last five balls.
TEST_F(ResultPageTest, ThePageIsMadeReadyFromTheLastFiveBallsOn) {
    Load();
    Deal(BingoCardsLayout::SingleCard);
    const Engine::ShownLater& ahead = *Page().GetComponent<Engine::ShownLater>();
    EXPECT_FALSE(ahead.Expected());
    // Each call takes one from Moves, so starting at 7 puts the two calls on either side of the
    // threshold: six left, then five.
    gameManager->Moves = 7;
    Call(1);
    EXPECT_FALSE(ahead.Expected()) << "six balls left";
    Call(2);
    EXPECT_TRUE(ahead.Expected()) << "five balls left";
    EXPECT_FALSE(Page().ActiveInHierarchy());
}

TEST_F(ResultPageTest, TheNumbersCountUpWithTheTitleOfTheGameAndTheButtonsShowWhenTheCountEnds) {
    Load();
    Deal(BingoCardsLayout::SingleCard);
    Mark(*Cards()[0], {{1, 0}, {1, 1}, {1, 2}, {1, 3}, {1, 4}});
    // Read after the deal, so the difference below is the payout alone: 100 for the line and 200
    // for the stake.
    const int before = Coins();
    LastBall(false);
    ASSERT_TRUE(Page().ActiveInHierarchy());
    EXPECT_EQ(Coins(), before + 300) << "paid at once, whatever the page shows";
    EXPECT_EQ(TextAt("Pages/ResultPage/Page/Panel/Title"), "YOU WON!");
    const char* buttons[] = {"Pages/ResultPage/Page/Panel/CloseButton",
                             "Pages/ResultPage/Page/Panel/ContinueButton"};
    for (const char* button : buttons)
        EXPECT_FALSE(At(button).ActiveSelf()) << button;

    // Partway: the lines are counted, the stake is on its way, the total not started.
    Step(Code::Scripts::ResultCountUp::LinesSeconds + Code::Scripts::ResultCountUp::StakeSeconds / 2);
    EXPECT_EQ(TextAt("Pages/ResultPage/Page/Panel/BingosText"), "BINGO : 100 X 1");
    const std::string coinsText = TextAt("Pages/ResultPage/Page/Panel/CoinsText");
    // Neither the first nor the last value, which proves the count is moving without fixing the
    // number of a particular frame.
    EXPECT_NE(coinsText, "COINS :0");
    EXPECT_NE(coinsText, "COINS :200");
    // The stored balance already holds the payout, but its text waits for the coins to fly.
    EXPECT_EQ(TextAt("Pages/ResultPage/Page/Balance/BalanceText"), std::to_string(before));

    // The total counts while coins fly into the balance.
    Step(Code::Scripts::ResultCountUp::StakeSeconds / 2 + Code::Scripts::ResultCountUp::TotalSeconds / 2);
    EXPECT_TRUE(At("Pages/ResultPage/Page/FlyingCoin0").ActiveSelf());

    // The three steps add up to the whole count; the extra 0.05 s carries the clock past its end
    // despite rounding to frames.
    Step(Code::Scripts::ResultCountUp::TotalSeconds / 2 + 0.05);
    EXPECT_EQ(TextAt("Pages/ResultPage/Page/Panel/TotalText"), "TOTAL :300");
    EXPECT_EQ(TextAt("Pages/ResultPage/Page/Balance/BalanceText"), std::to_string(before + 300));
    EXPECT_FALSE(At("Pages/ResultPage/Page/FlyingCoin0").ActiveSelf());
    for (const char* button : buttons)
        EXPECT_TRUE(At(button).ActiveSelf()) << button;
}

TEST_F(ResultPageTest, ATapSkipsTheCountAndAGameWithoutALineHasAConsolingTitle) {
    Load();
    Deal(BingoCardsLayout::SingleCard);
    LastBall(false);
    EXPECT_EQ(TextAt("Pages/ResultPage/Page/Panel/Title"), "SO CLOSE!");
    // The tap comes one frame into the count, so the finished total is the tap's doing and not
    // that of time running out.
    StepFrame();
    TapOn(At("Pages/ResultPage/Page/Panel"));
    EXPECT_EQ(TextAt("Pages/ResultPage/Page/Panel/TotalText"), "TOTAL :200");
    EXPECT_TRUE(At("Pages/ResultPage/Page/Panel/ContinueButton").ActiveSelf());
    EXPECT_FALSE(At("Pages/ResultPage/Page/SkipSurface").ActiveSelf());
}

TEST_F(ResultPageTest, AGameWithoutALineGivesTheStakeBack) {
    // Set before Load so that the game is played with it. The total is then 100 x 0 + 400.
    stake = 400;
    Load();
    Deal(BingoCardsLayout::SingleCard);
    LastBall();
    EXPECT_EQ(TextAt("Pages/ResultPage/Page/Panel/BingosText"), "BINGO : 100 X 0");
    EXPECT_EQ(TextAt("Pages/ResultPage/Page/Panel/CoinsText"), "COINS :400");
    EXPECT_EQ(TextAt("Pages/ResultPage/Page/Panel/TotalText"), "TOTAL :400");
    EXPECT_EQ(Coins(), coins + 400);
}

TEST_F(ResultPageTest, APayoutAboveTheLargestBalanceStopsThereInsteadOfWrapping) {
    Load();
    // From this balance adding the payout of 700 would overflow an int, so the sum has to be
    // capped.
    Engine::Preferences::SetInt(PrefsKeys::Coins, INT_MAX);
    Deal(BingoCardsLayout::FourCards);
    // Five lines on the first card: the outer rows and columns, and the corners.
    Mark(*Cards()[0], {{0, 0},
                       {0, 1},
                       {0, 2},
                       {0, 3},
                       {0, 4},
                       {4, 0},
                       {4, 1},
                       {4, 2},
                       {4, 3},
                       {4, 4},
                       {1, 0},
                       {2, 0},
                       {3, 0},
                       {1, 4},
                       {2, 4},
                       {3, 4}});
    LastBall();
    // The total rests on this count, 5 x 100 + 200 = 700, so a wrong one ends the test here.
    ASSERT_EQ(gameManager->TotalBingos, 5);
    EXPECT_EQ(TextAt("Pages/ResultPage/Page/Panel/TotalText"), "TOTAL :700");
    EXPECT_EQ(Coins(), INT_MAX);
}

TEST_F(ResultPageTest, ThePageBlocksTheCardsBeneathIt) {
    Load();
    Deal(BingoCardsLayout::SingleCard);
    const auto& card = *Cards().at(0);
    // The centre number is called first. Without that the cell could stay unmarked for want of a
    // call, and the test would prove nothing about the page.
    Call(card.NumbersOnCard()[2][2]);
    LastBall();
    TapCell(card, {2, 2});
    Claim(card);
    EXPECT_FALSE(card.CellAt(2, 2)->IsMarked());
    EXPECT_TRUE(Part(card, "NumbersPanel").ActiveSelf()) << "no claim went through";
}

TEST_F(ResultPageTest, CloseHidesThePageAndGoesBackToTheMainMenu) {
    Load();
    Deal(BingoCardsLayout::SingleCard);
    LastBall();
    TapOn(At("Pages/ResultPage/Page/Panel/CloseButton"));
    // The page hides within the tap, while the scene change is checked a frame later.
    EXPECT_FALSE(Page().ActiveSelf());
    StepFrame();
    EXPECT_EQ(world->CurrentSceneIndex(), 0);
    // Close must leave no such key behind; Continue stores 1 in it, and that tells the two ways
    // out apart.
    EXPECT_FALSE(Engine::Preferences::HasKey(PrefsKeys::OpenThemes));
}

TEST_F(ResultPageTest, ContinueGoesBackToTheGameSetupPage) {
    Load();
    Deal(BingoCardsLayout::SingleCard);
    LastBall();
    TapOn(At("Pages/ResultPage/Page/Panel/ContinueButton"));
    // Read before the next frame changes the scene, so this is what the tap itself stored.
    EXPECT_EQ(Engine::Preferences::GetInt(PrefsKeys::OpenThemes, 0), 1);
    StepFrame();
    EXPECT_EQ(world->CurrentSceneIndex(), 0);
}

} // namespace
} // namespace Quendal::Tests
