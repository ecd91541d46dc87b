/*
 * Checks when the ball caller calls its balls, in what order the board and the event's subscribers
 * learn of them, and what ends the calling. A test sets the fixture's options, loads the game,
 * adds its subscribers, calls Begin with a period and then steps the clock. The first ball comes
 * 1.1 seconds after Begin and the others one period apart, so the tests step 0.05 seconds past the
 * moment a ball is due.
 */
#include "game/calling/BingoBallsSource.h"

#include "engine/time/Time.h"
#include "game/gameflow/GameHalfFixture.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <vector>

namespace Quendal::Tests {

using Engine::Testing::LogCapture;
namespace {

using Code::Infrastructure::Events::Args::BingoBallGeneratedEventArgs;
using Code::Infrastructure::Events::Handlers::Sender;

// The tests that change moves or withTube do so before Load, and they use the caller, the board
// and the game manager only after it.
class BingoBallsSourceTest : public GameHalfFixture {
protected:
    // Records what a subscriber of the caller's event saw, and what the board had at that moment.
    struct Seen {
        int number;
        // The last number on the board when the subscriber ran, or 0 if the board had none yet.
        int boardLast;
        // The moves left at that same moment.
        int moves;
    };

    // Call it after Load, and before Begin if the first ball is to be recorded.
    void Listen() {
        caller->BingoBallGenerated().Subscribe(this, [this](Sender, const BingoBallGeneratedEventArgs& e) {
            const auto& called = board->generatedNumbersFromBall;
            seen.push_back({e.Ball().Number(), called.empty() ? 0 : called.back(), gameManager->Moves});
        });
    }

    std::vector<Seen> seen;
};

TEST_F(BingoBallsSourceTest, FirstBallAfterOnePointOneSecondsThenOnePerPeriod) {
    Load();
    caller->Begin(3.0f);
    EXPECT_EQ(caller->BallGenerateFrequency, 3.0f);
    // Seconds after Begin, and the balls called by then.
    const struct {
        double at;
        std::size_t balls;
    } table[] = {{1.05, 0}, {1.15, 1}, {4.05, 1}, {4.15, 2}, {7.05, 2}, {7.15, 3}, {10.15, 4}};
    double now = 0;
    for (const auto& row : table) {
        // The rows give times since Begin, so each step covers only the difference from the row
        // before.
        Step(row.at - now);
        now = row.at;
        EXPECT_EQ(board->generatedNumbersFromBall.size(), row.balls) << "at " << row.at << " s";
    }
}

TEST_F(BingoBallsSourceTest, TheBoardHasEachBallBeforeAnySubscriber) {
    moves = 10;
    Load();
    Listen();
    caller->Begin(2.0f);
    // 5.15 seconds with a period of 2 covers the balls at 1.1, 3.1 and 5.1.
    Step(1.1 + 2 * 2.0 + 0.05);
    ASSERT_EQ(seen.size(), 3u);
    for (std::size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].boardLast, seen[i].number);
        // The move is already spent when the subscriber runs: it sees 9, 8 and then 7.
        EXPECT_EQ(seen[i].moves, 10 - static_cast<int>(i) - 1);
    }
}

TEST_F(BingoBallsSourceTest, WithoutSubscribersBallsStillReachTheBoard) {
    withTube = false;
    Load();
    // Makes sure the event has no listener at all, so the balls counted below must reach the board
    // by another way than this event.
    ASSERT_FALSE(caller->BingoBallGenerated().HasSubscribers());
    caller->Begin(2.0f);
    Step(1.1 + 2.0 + 0.05);
    EXPECT_EQ(board->generatedNumbersFromBall.size(), 2u);
}

// The board stops the caller while the last ball is delivered: that ball still goes out, no later one.
TEST_F(BingoBallsSourceTest, StopDuringDeliveryStillDeliversThatBallAndNoMore) {
    // Two moves allow two balls; the second, at 3.1 seconds, uses up the last move and makes the
    // board stop the caller.
    moves = 2;
    Load();
    Listen();
    caller->Begin(2.0f);
    Step(1.1 + 2.0 + 0.05);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_FALSE(caller->Enabled());
    EXPECT_FALSE(caller->GetObject().ActiveSelf());
    // Time enough for five more balls at this period, had the caller still been running.
    Step(10);
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_EQ(board->generatedNumbersFromBall.size(), 2u);
}

TEST_F(BingoBallsSourceTest, BeginAfterStopCallsNoBall) {
    Load();
    // Stopping comes first here, and Begin does not undo it: the 6 seconds would otherwise bring
    // three balls.
    caller->Stop();
    caller->Begin(2.0f);
    Step(6);
    EXPECT_TRUE(board->generatedNumbersFromBall.empty());
}

TEST_F(BingoBallsSourceTest, AfterAllSeventyFiveBallsEveryTickLogsTheErrorAndDeliversNothing) {
    // More moves than there are balls, so the balls run out first; 75 calls leave 125 moves.
    moves = 200;
    withTube = false;
    Load();
    Listen();
    LogCapture log;
    caller->Begin(2.0f);
    // The 75th ball is due 74 periods after the first, at 149.1 seconds. It is still an ordinary
    // call, so no error has been logged yet.
    Step(1.1 + 74 * 2.0 + 0.05);
    ASSERT_EQ(seen.size(), 75u);
    EXPECT_EQ(CountContaining(log, Engine::LogLevel::Error, "All balls were already generated"), 0);
    Step(3 * 2.0);
    EXPECT_EQ(seen.size(), 75u);
    // The three empty ticks each log an error but cost no move, and the caller stays enabled
    // throughout.
    EXPECT_EQ(gameManager->Moves, 125);
    EXPECT_EQ(CountContaining(log, Engine::LogLevel::Error, "All balls were already generated"), 3);
    EXPECT_TRUE(caller->Enabled());
}

// A failing subscriber ends that ball's delivery only; the next tick calls the next ball.
TEST_F(BingoBallsSourceTest, AFailingSubscriberStopsThatDeliveryButNotTheCaller) {
    withTube = false;
    Load();
    int later = 0;
    int failing = 0;
    caller->BingoBallGenerated().Subscribe(&failing, [&](Sender, const BingoBallGeneratedEventArgs&) {
        ++failing;
        throw std::runtime_error("subscriber fault");
    });
    // Subscribed after the failing one, so it shows whether a delivery goes on past the exception.
    // It does not: this count stays at 0, though the board receives both balls.
    caller->BingoBallGenerated().Subscribe(&later,
                                           [&](Sender, const BingoBallGeneratedEventArgs&) { ++later; });
    LogCapture log;
    caller->Begin(2.0f);
    Step(1.1 + 2.0 + 0.05);
    EXPECT_EQ(failing, 2);
    EXPECT_EQ(later, 0);
    EXPECT_EQ(board->generatedNumbersFromBall.size(), 2u);
    EXPECT_EQ(CountContaining(log, Engine::LogLevel::Error, "subscriber fault"), 2);
}

TEST_F(BingoBallsSourceTest, TimeScaleZeroHoldsTheCallerAndTheScheduleResumesWithTheClock) {
    Load();
    caller->Begin(3.0f);
    Step(1.0);
    Engine::Time::SetTimeScale(0);
    // One second has passed and the first ball is 0.1 seconds away; these 20 seconds at scale zero
    // do not bring it closer.
    Step(20);
    EXPECT_TRUE(board->generatedNumbersFromBall.empty());
    Engine::Time::SetTimeScale(1);
    Step(0.15);
    EXPECT_EQ(board->generatedNumbersFromBall.size(), 1u);
    // Scaled time is now 1.15 + 2.9 = 4.05 seconds, just short of the second ball at 4.1; the 0.1
    // after it crosses that mark.
    Step(2.9);
    EXPECT_EQ(board->generatedNumbersFromBall.size(), 1u);
    Step(0.1);
    EXPECT_EQ(board->generatedNumbersFromBall.size(), 2u);
}

} // namespace
} // namespace Quendal::Tests
