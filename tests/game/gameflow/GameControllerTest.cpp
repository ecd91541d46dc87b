/*
 * These tests take the controller through a round: the dialog comes one second after the load, the
 * chosen cards are dealt locked, Go unlocks them and starts the caller, and the end of all cards
 * stops it. The fixture supplies the scene, and time moves only through Step, so waits are checked
 * just before and just after they end. Load has already run one frame, which counts towards the
 * first wait. The shared cards collection carries the finishing event to the controller.
 */
#include "game/gameflow/GameController.h"

#include "engine/time/Time.h"
#include "game/cards/BingoCardsCollection.h"
#include "game/gameflow/AllCardsFinishToPlayEventArgs.h"
#include "game/gameflow/GameHalfFixture.h"

#include <gtest/gtest.h>
#include <vector>

namespace Quendal::Tests {
namespace {

using Code::Infrastructure::Collections::BingoCardsCollection;
using Code::Infrastructure::Events::Args::AllCardsFinishToPlayEventArgs;
using Code::Infrastructure::Layout::BingoCardsLayout;
using Code::Scripts::GameController;
using Code::Scripts::GameManager;
using GameModes = GameManager::GameModes;

class GameControllerTest : public GameHalfFixture {
protected:
    bool DialogShown() const { return dialog->GetObject().ActiveInHierarchy(); }
    std::size_t Balls() const { return board->generatedNumbersFromBall.size(); }
};

TEST_F(GameControllerTest, TheCountInIsHiddenAndTheDialogComesOneSecondAfterLoad) {
    Load();
    EXPECT_EQ(GameController::instance.Get(), controller);
    EXPECT_FALSE(countIn->GetObject().ActiveSelf());
    // 57 frames here and one in Load make 58, about 0.97 s; the six frames of the next step bring
    // it to 64, about 1.07 s.
    Step(0.95);
    EXPECT_FALSE(DialogShown());
    Step(0.1);
    EXPECT_TRUE(DialogShown());
    EXPECT_TRUE(dialogSurface->ActiveSelf());
}

TEST_F(GameControllerTest, APauseInsideThatSecondDelaysTheDialogByItsLength) {
    Load();
    Step(0.5);
    Engine::Time::SetTimeScale(0);
    // At time scale zero these 180 frames must not count. Without them the sum is 1 + 30 + 27 = 58
    // frames before the last step and 64 after it, the same bounds as without a pause.
    Step(3.0);
    EXPECT_FALSE(DialogShown());
    Engine::Time::SetTimeScale(1);
    Step(0.45);
    EXPECT_FALSE(DialogShown());
    Step(0.1);
    EXPECT_TRUE(DialogShown());
}

TEST_F(GameControllerTest, TheChosenCountIsDealtLockedAndTheCountInShown) {
    Load();
    Step(1.05);
    countButtons[2]->Click();
    EXPECT_EQ(factory->layouts, std::vector<BingoCardsLayout>{BingoCardsLayout::ThreeCards});
    ASSERT_EQ(factory->cards.size(), 3u);
    for (const FakeCard* card : factory->cards)
        EXPECT_EQ(card->locked, true);
    EXPECT_TRUE(countIn->GetObject().ActiveSelf());
    EXPECT_FALSE(DialogShown());
}

TEST_F(GameControllerTest, GoUnlocksTheCardsAndStartsCallingAtTheDifficultysPeriod) {
    mode = GameModes::Easy;
    Load();
    StartCalling(2);
    for (const FakeCard* card : factory->cards)
        EXPECT_EQ(card->locked, false);
    EXPECT_EQ(caller->BallGenerateFrequency, 4.0f);
    // The first ball falls between 1.05 and 1.15 s after Go, whatever the period; only the balls
    // after it are a period apart.
    Step(1.05);
    EXPECT_EQ(Balls(), 0u);
    Step(0.1);
    EXPECT_EQ(Balls(), 1u);
    Step(4.0);
    EXPECT_EQ(Balls(), 2u);
}

TEST_F(GameControllerTest, SetGameModeTakesTheSpeedOfTheModeAndIgnoresOtherValues) {
    Load();
    // Row order matters: 7 and -1 expect 2.0 because that is what the row for mode 2 left behind.
    const struct {
        int mode;
        float period;
    } table[] = {{0, 4.0f}, {1, 3.0f}, {2, 2.0f}, {7, 2.0f}, {-1, 2.0f}};
    for (const auto& row : table) {
        gameManager->CurrentGameMode = static_cast<GameModes>(row.mode);
        controller->SetGameMode();
        EXPECT_EQ(controller->_ballGenerationFrequency, row.period) << row.mode;
    }
}

TEST_F(GameControllerTest, AModeOutsideTheThreeLeavesTheStartingPeriod) {
    mode = static_cast<GameModes>(5);
    Load();
    EXPECT_EQ(controller->_ballGenerationFrequency, 3.0f);
}

TEST_F(GameControllerTest, ADifficultyChosenDuringTheCountInAppliesOneAfterGoDoesNot) {
    Load();
    Step(1.05);
    countButtons[0]->Click();
    // StartCalling is not used here, since the choice has to fall between the tap on a button and
    // Go.
    difficulty->Choose(2);
    countIn->OnGo();
    EXPECT_EQ(caller->BallGenerateFrequency, 2.0f);
    difficulty->Choose(0);
    EXPECT_EQ(gameManager->CurrentGameMode, GameModes::Easy);
    // With the 2 s period the balls come at about 1.1 and 3.1 s, so two are out by 3.15 s. Had the
    // later choice of Easy applied, the second would come only at about 5.1 s.
    Step(1.1 + 2.0 + 0.05);
    EXPECT_EQ(Balls(), 2u);
}

TEST_F(GameControllerTest, AllCardsFinishedLogsTheWinCountAndStopsTheCallerOnly) {
    Load();
    StartCalling();
    LogCapture log;
    // The fake cards always report themselves unfinished and raise nothing, so the test raises the
    // event itself.
    BingoCardsCollection::Default().AllCardsFinishToPlay().Raise(nullptr, AllCardsFinishToPlayEventArgs(2));
    EXPECT_EQ(log.Count(Engine::LogLevel::Info, "Game is over. Count of win cards: 2"), 1);
    EXPECT_FALSE(caller->Enabled());
    Step(10);
    // The event came before the first ball was due, so a stopped caller leaves the count at zero
    // even after ten seconds.
    EXPECT_EQ(Balls(), 0u);
    EXPECT_FALSE(resultRoot->ActiveSelf());
}

// The collection outlives the scene; a destroyed controller must not stay among its listeners.
TEST_F(GameControllerTest, AReloadLeavesOnlyTheNewControllerSubscribed) {
    Load();
    Load();
    // A listener left over from the first load would make this 2 and could log the line below
    // twice.
    EXPECT_EQ(BingoCardsCollection::Default().AllCardsFinishToPlay().SubscriberCount(), 1u);
    LogCapture log;
    BingoCardsCollection::Default().AllCardsFinishToPlay().Raise(nullptr, AllCardsFinishToPlayEventArgs(0));
    EXPECT_EQ(log.Count(Engine::LogLevel::Info, "Game is over. Count of win cards: 0"), 1);
}

TEST_F(GameControllerTest, CallLcWithDelayOpensTheResultAtOnce) {
    Load();
    ASSERT_TRUE(controller->CallOperation("Call_LC_With_Delay"));
    // The fixture builds the result page inactive, so it is the call that opened it, with no frame
    // run in between.
    EXPECT_TRUE(resultRoot->ActiveSelf());
}

} // namespace
} // namespace Quendal::Tests
