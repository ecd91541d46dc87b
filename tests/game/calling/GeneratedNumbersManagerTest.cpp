/*
 * Checks the board of 75 number cells: how it is built, how a call lights and records a number,
 * and how calls use up the moves until the result page opens. Most tests hand a ball straight to
 * the board, while the timed one lets the caller produce the balls. The board is reached through a
 * static instance and announces numbers through a static event, both of which outlive a single
 * scene, so subscribers made here must be removed again. The last test builds a board by hand in a
 * world of its own, to leave one column out.
 */
#include "game/calling/GeneratedNumbersManager.h"

#include "engine/objects/Scene.h"
#include "engine/objects/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/calling/GeneratedNumberView.h"
#include "game/core/BingoBall.h"
#include "game/gameflow/GameHalfFixture.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace Quendal::Tests {

using Engine::Testing::LogCapture;
namespace {

using Code::Infrastructure::Core::GeneratedNumbersManager;
using Code::Infrastructure::Models::BingoBall;
using Code::Infrastructure::Models::BingoLetter;
using Code::Infrastructure::Views::GeneratedNumberView;

// Gives the number the letter of its column: 1 to 15 map to 0, 16 to 30 to 1, and so on up to 75,
// which gives 74 / 15 = 4.
BingoBall Ball(int number) {
    return BingoBall(static_cast<BingoLetter>((number - 1) / 15), number);
}

// The text sits on a child of the cell, so the search has to go below the cell object itself. The
// button is on the cell.
Engine::Text& CellText(const GeneratedNumberView& cell) {
    return *cell.GetObject().GetComponentInChildren<Engine::Text>();
}

Engine::Button& CellButton(const GeneratedNumberView& cell) {
    return *cell.GetObject().GetComponent<Engine::Button>();
}

class GeneratedNumbersManagerTest : public GameHalfFixture {
protected:
    // Delivers a ball as the caller does, straight to the board.
    void Call(int number) { board->OnBingoBallGeneratedNew(Ball(number)); }
};

TEST_F(GeneratedNumbersManagerTest, BuildsSeventyFiveCellsFifteenAscendingPerColumnNoneCalled) {
    Load();
    ASSERT_EQ(board->GeneratedNumbers().size(), 75u);
    // The order matters: the index is the letter's value, so (number - 1) / 15 picks the column
    // directly.
    const Engine::Object* columns[] = {board->_bColumn.Get(), board->_iColumn.Get(), board->_nColumn.Get(),
                                       board->_gColumn.Get(), board->_oColumn.Get()};
    for (int number = 1; number <= 75; ++number) {
        // Cells are stored by number, one lower. Number 31 is at index 30, belongs to column 30 /
        // 15 = 2 and is that column's child 30 % 15 = 0.
        const GeneratedNumberView& cell = *board->GeneratedNumbers()[static_cast<std::size_t>(number - 1)];
        const Engine::Object* column = columns[(number - 1) / 15];
        EXPECT_EQ(cell.GetObject().Parent(), column) << number;
        EXPECT_EQ(&column->Child(static_cast<std::size_t>((number - 1) % 15)), &cell.GetObject()) << number;
        EXPECT_EQ(CellText(cell).GetText(), std::to_string(number));
        EXPECT_FALSE(CellButton(cell).Interactable());
        EXPECT_FALSE(board->CheckIfNumberWasGenerated(number)) << number;
    }
    EXPECT_TRUE(board->generatedNumbersFromBall.empty());
}

TEST_F(GeneratedNumbersManagerTest, ACalledNumberShowsWhiteOnRedAndIsRecordedTheOthersStay) {
    Load();
    const GeneratedNumberView& cell42 = *board->GeneratedNumbers()[41];
    // Copies taken before the call, so the later comparisons are against the old colours and not
    // the cell's current ones. Index 41 holds number 42, and index 40 its neighbour 41.
    const Engine::ColorBlock before = CellButton(cell42).Colors();
    const Engine::ColorBlock untouched = CellButton(*board->GeneratedNumbers()[40]).Colors();
    Call(42);

    const Engine::ColorBlock after = CellButton(cell42).Colors();
    EXPECT_EQ(after.normalColor, Engine::Color::Red());
    EXPECT_EQ(after.highlightedColor, Engine::Color::Red());
    EXPECT_EQ(after.disabledColor, Engine::Color::Red());
    // Only the normal, highlighted and disabled colours change; the rest of the block must come
    // through as it was.
    EXPECT_EQ(after.pressedColor, before.pressedColor);
    EXPECT_EQ(after.selectedColor, before.selectedColor);
    EXPECT_EQ(after.colorMultiplier, before.colorMultiplier);
    EXPECT_EQ(after.fadeDuration, before.fadeDuration);
    EXPECT_EQ(CellText(cell42).GetColor(), Engine::Color::White());
    // The cell is never interactable, so the red shows at once.
    EXPECT_EQ(CellButton(cell42).CurrentTint(), Engine::Color::Red());

    EXPECT_TRUE(board->CheckIfNumberWasGenerated(42));
    EXPECT_EQ(board->generatedNumbersFromBall, std::vector<int>{42});
    for (int number = 1; number <= 75; ++number) {
        if (number != 42) {
            EXPECT_FALSE(board->CheckIfNumberWasGenerated(number)) << number;
        }
    }
    EXPECT_EQ(CellButton(*board->GeneratedNumbers()[40]).Colors(), untouched);
    EXPECT_EQ(CellText(*board->GeneratedNumbers()[40]).GetColor(), Engine::Color::Black());
}

TEST_F(GeneratedNumbersManagerTest, NumbersOutsideTheBoardFailOutOfRange) {
    Load();
    // Covers the values just outside both ends, 0 and 76, and a negative one. Such a number must
    // throw and not simply count as uncalled.
    for (const int number : {0, 76, -3})
        EXPECT_THROW(board->CheckIfNumberWasGenerated(number), std::out_of_range) << number;
}

TEST_F(GeneratedNumbersManagerTest,
       TheBallThatUsesUpTheMovesStopsTheCallerAndOpensTheResultFiveSecondsLater) {
    // Set before Load(), so the scene starts with this allowance.
    moves = 3;
    Load();
    LogCapture log;
    caller->Begin(2.0f);
    std::vector<std::string> shown;
    // The samples fall at 1.12, 3.12 and 5.12 seconds, and each finds one more move used. The
    // extra 0.02 puts them just past the ball, so that a frame's rounding does not decide the
    // result.
    Step(1.1 + 0.02);
    shown.push_back(movesText->GetText());
    Step(2.0);
    shown.push_back(movesText->GetText());
    // One move is left here, so the caller must still be running; it stops with the ball that
    // brings the count to 0.
    EXPECT_TRUE(caller->Enabled());
    Step(2.0);
    shown.push_back(movesText->GetText());
    EXPECT_EQ(shown, (std::vector<std::string>{"2", "1", "0"}));
    EXPECT_FALSE(caller->Enabled());
    EXPECT_EQ(log.Count(Engine::LogLevel::Info, "----- TotalMoves zero delay to showresultpage=0"), 1);

    // The delay runs from the last ball. After 4.95 seconds the page is still closed, and another
    // 0.1 takes the total past five.
    Step(4.95);
    EXPECT_FALSE(resultRoot->ActiveSelf());
    EXPECT_EQ(log.Count(Engine::LogLevel::Error, "------- ShowResultPage totalBingos=0"), 0);
    Step(0.1);
    EXPECT_TRUE(resultRoot->ActiveSelf());
    EXPECT_EQ(log.Count(Engine::LogLevel::Error, "------- ShowResultPage totalBingos=0"), 1);
    // The five seconds of waiting add no number, which confirms that the stopped caller made no
    // further calls.
    EXPECT_EQ(board->generatedNumbersFromBall.size(), 3u);
}

// An allowance that starts at zero (or below) is used up by the first ball, so the game still ends.
TEST_F(GeneratedNumbersManagerTest, AnAllowanceAtZeroOrBelowEndsTheGameAtTheFirstBall) {
    for (const int start : {0, -2}) {
        SCOPED_TRACE(start);
        moves = start;
        Load();
        // A new capture for each start value, so the count of one below does not include the
        // previous round.
        LogCapture log;
        Call(7);
        EXPECT_FALSE(caller->Enabled());
        // The ball is still subtracted: 0 becomes -1 and -2 becomes -3. The end is therefore
        // reached at zero or anything lower, not at exactly zero.
        EXPECT_EQ(movesText->GetText(), std::to_string(start - 1));
        EXPECT_EQ(log.Count(Engine::LogLevel::Info,
                            "----- TotalMoves zero delay to showresultpage=" + std::to_string(start - 1)),
                  1);
        Step(5.05);
        EXPECT_TRUE(resultRoot->ActiveSelf());
    }
}

TEST_F(GeneratedNumbersManagerTest, CellsHearOfANumberInALaterFrameAndASelfRemovingCallbackSparesTheRest) {
    Load();
    std::vector<std::string> heard;
    // These two integers are never read. Their addresses are the keys under which the callbacks
    // are subscribed and removed.
    int removing = 0;
    int staying = 0;
    GeneratedNumbersManager::spawnNumber.Subscribe(&removing, [&](int number) {
        heard.push_back("first " + std::to_string(number));
        // Removes the callback while the event is being raised. The second subscriber must still
        // hear 12, and from 13 on it is the only one left.
        GeneratedNumbersManager::spawnNumber.Unsubscribe(&removing);
    });
    GeneratedNumbersManager::spawnNumber.Subscribe(
        &staying, [&](int number) { heard.push_back("second " + std::to_string(number)); });
    Call(12);
    // The call only queues the announcement; subscribers hear it when the next frame runs.
    EXPECT_TRUE(heard.empty());
    StepFrame();
    EXPECT_EQ(heard, (std::vector<std::string>{"first 12", "second 12"}));
    Call(13);
    StepFrame();
    EXPECT_EQ(heard, (std::vector<std::string>{"first 12", "second 12", "second 13"}));
    // The event is static and the callback refers to locals of this test, so leaving it subscribed
    // would let a later call reach variables that no longer exist.
    GeneratedNumbersManager::spawnNumber.Unsubscribe(&staying);
}

TEST_F(GeneratedNumbersManagerTest, ALaterLoadOfTheSceneRegistersItsOwnBoard) {
    Load();
    // Compared only before the second Load(), which replaces the scene this board belongs to.
    const GeneratedNumbersManager* first = board;
    EXPECT_EQ(GeneratedNumbersManager::instance.Get(), first);
    Load();
    EXPECT_NE(board, nullptr);
    EXPECT_EQ(GeneratedNumbersManager::instance.Get(), board);
    Call(5);
    EXPECT_TRUE(board->CheckIfNumberWasGenerated(5));
}

// A board whose I column was left unset makes the cells of 1-15 and stops at 16.
TEST(GeneratedNumbersManagerSceneTest, AMissingColumnStopsTheBuildAtItsFirstNumber) {
    Engine::World world;
    GeneratedNumbersManager* board = nullptr;
    world.RegisterScene(1, "Board", [&board](Engine::Scene& scene) {
        Engine::Object& root = scene.AddRoot("Board");
        board = &root.AddComponent<GeneratedNumbersManager>();
        // A cell needs a button and a number view on itself and a text on a child, as the helpers
        // above expect.
        board->_generatedNumberPrefab = Engine::Template("Cell", [](Engine::Object& cell) {
            cell.AddComponent<Engine::Image>();
            cell.AddComponent<Engine::Button>();
            cell.AddComponent<GeneratedNumberView>();
            cell.AddChild("Number").AddComponent<Engine::Text>();
        });
        board->_bColumn = &root.AddChild("B");
        board->_nColumn = &root.AddChild("N");
        board->_gColumn = &root.AddChild("G");
        board->_oColumn = &root.AddChild("O");
    });
    // Started before the load because the cells are built, and the error is written, while the
    // scene loads.
    LogCapture log;
    ASSERT_TRUE(world.LoadSceneNow(1));
    // The load itself succeeds and the cells of 1 to 15 stay; the failure shows only as one error
    // line, with no attempt at 17 or later.
    EXPECT_EQ(board->GeneratedNumbers().size(), 15u);
    EXPECT_EQ(board->_bColumn->ChildCount(), 15u);
    EXPECT_EQ(CountContaining(log, Engine::LogLevel::Error, "Can't get parent for number: 16"), 1);
}

} // namespace
} // namespace Quendal::Tests
