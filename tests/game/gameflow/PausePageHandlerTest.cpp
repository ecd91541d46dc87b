/*
 * Drives a loaded game scene through pausing, resuming, going home and choosing a difficulty, and
 * checks the effect on the time scale, the ball calls, the scene and the controller. Each test
 * loads the scene first, then moves time on by hand with Step. Clicks and balls are read as
 * running totals, so an expected 2 includes the press that opened the page.
 */
#include "game/gameflow/PausePageHandler.h"

#include "engine/audio/Audio.h"
#include "engine/time/Time.h"
#include "game/gameflow/GameHalfFixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace Quendal::Tests {
namespace {

using Code::Scripts::GameManager;
using Code::Scripts::PausePageHandler;

class PausePageHandlerTest : public GameHalfFixture {
protected:
    int Clicks() const {
        int clicks = 0;
        for (const auto& play : Engine::Audio::Played())
            clicks += play.clip == "click" ? 1 : 0;
        return clicks;
    }
    std::size_t Balls() const { return board->generatedNumbersFromBall.size(); }
};

TEST_F(PausePageHandlerTest, ThePageStartsHidden) {
    Load();
    EXPECT_EQ(PausePageHandler::Instance.Get(), pause);
    EXPECT_FALSE(pausePage->ActiveSelf());
}

TEST_F(PausePageHandlerTest, PausingStopsTheBallsUntilResumeThenTheyComeAtTheSamePeriod) {
    Load();
    StartCalling();
    Step(1.15);
    ASSERT_EQ(Balls(), 1u);
    Step(1.0);
    pause->OpenPausePage();
    EXPECT_TRUE(pausePage->ActiveSelf());
    EXPECT_EQ(Engine::Time::TimeScale(), 0.0f);
    EXPECT_EQ(Clicks(), 1);
    Step(30);
    EXPECT_EQ(Balls(), 1u);

    pause->ResumeClick();
    EXPECT_FALSE(pausePage->ActiveSelf());
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
    EXPECT_EQ(Clicks(), 2);
    // Unpaused time since the 1.15 s mark is now 1.0 + 1.9 = 2.9 s, too little for a second ball.
    // The 0.2 s below makes it 3.1 s and the ball comes. The 30 s spent paused count for nothing.
    Step(1.9);
    EXPECT_EQ(Balls(), 1u);
    Step(0.2);
    EXPECT_EQ(Balls(), 2u);
    Step(3.0);
    EXPECT_EQ(Balls(), 3u);
}

TEST_F(PausePageHandlerTest, WhilePausedNoDelayedResultComesDue) {
    moves = 1;
    Load();
    StartCalling();
    Step(1.15);
    // With the caller already disabled, the result page is all that is still to come, so the 60 s
    // step tests its delay alone.
    ASSERT_FALSE(caller->Enabled());
    pause->OpenPausePage();
    Step(60);
    EXPECT_FALSE(resultRoot->ActiveSelf());
    pause->ResumeClick();
    Step(5.0);
    EXPECT_TRUE(resultRoot->ActiveSelf());
}

TEST_F(PausePageHandlerTest, HomeWhilePausedLoadsTheMenuWithTheClockRunning) {
    Load();
    pause->OpenPausePage();
    pause->HomeBtnClick();
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
    EXPECT_EQ(Clicks(), 2);
    StepFrame();
    EXPECT_EQ(world.CurrentSceneIndex(), 0);
}

TEST_F(PausePageHandlerTest, TheDropDownSetsTheModeLogsItAndRetunesTheController) {
    Load();
    LogCapture log;
    const struct {
        int option;
        GameManager::GameModes mode;
        float period;
    } table[] = {{2, GameManager::GameModes::Expert, 2.0f},
                 {0, GameManager::GameModes::Easy, 4.0f},
                 {1, GameManager::GameModes::Medium, 3.0f}};
    // The log capture spans the whole loop, so a count of 1 also shows that no other row logged
    // this option's number.
    for (const auto& row : table) {
        difficulty->Choose(row.option);
        EXPECT_EQ(gameManager->CurrentGameMode, row.mode);
        EXPECT_EQ(controller->_ballGenerationFrequency, row.period);
        EXPECT_EQ(log.Count(Engine::LogLevel::Info, "GameModeValue=" + std::to_string(row.option)), 1);
    }
}

} // namespace
} // namespace Quendal::Tests
