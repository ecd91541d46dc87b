/*
 * Pauses and resumes the loaded game scene through taps on its buttons, and checks that the balls,
 * the newest ball's animation and the clock obey. Time moves by the fixture's Step and StepFrame,
 * so half a minute of pause costs no real waiting. The time scale and the list of played sounds
 * are global, so the list is cleared before clicks are counted.
 */
#include "content/game/GameSceneFixture.h"
#include "content/game/GameSounds.h"
#include "engine/anim/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/time/Time.h"
#include "engine/ui/Dropdown.h"
#include "game/calling/BingoBallView.h"

#include <gtest/gtest.h>

namespace Quendal::Tests {
namespace {

class GameScenePauseTest : public GameSceneFixture {
protected:
    int Clicks() const {
        int clicks = 0;
        for (const auto& play : Engine::Audio::Played())
            clicks += play.clip == Content::GameSounds().ButtonClick().Name() ? 1 : 0;
        return clicks;
    }
};

TEST_F(GameScenePauseTest, WhileThePageIsOpenNothingTimedMoves) {
    Load();
    StartCalling();
    Step(1.15 + 3.0);
    ASSERT_EQ(Balls(), 2u);
    Step(0.1);
    const auto& newest = *Tube().Queue()->Balls().back();
    const float stateTime = newest.GetObject().GetComponent<Engine::Animator>()->StateTime();

    Engine::Audio::ClearPlayed();
    Tap("Table/PauseButton");
    EXPECT_TRUE(At("Pages/PausePage").ActiveSelf());
    EXPECT_EQ(Engine::Time::TimeScale(), 0.0f);
    EXPECT_EQ(Clicks(), 1);
    // Thirty seconds would bring about ten balls at the 3 s period, so time leaking through the
    // pause would show.
    Step(30);
    EXPECT_EQ(Balls(), 2u);
    EXPECT_EQ(newest.GetObject().GetComponent<Engine::Animator>()->StateTime(), stateTime);

    Tap("Pages/PausePage/Panel/ResumeButton");
    EXPECT_FALSE(At("Pages/PausePage").ActiveSelf());
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
    EXPECT_EQ(Clicks(), 2);
    // The third ball is due about 7.1 s after calling starts: 4.15 + 0.1 before the pause and 2.75
    // after it make 7.0, and the next 0.2 passes the mark.
    Step(2.75);
    EXPECT_EQ(Balls(), 2u);
    Step(0.2);
    EXPECT_EQ(Balls(), 3u);
}

TEST_F(GameScenePauseTest, HomeAsksFirstThenLoadsTheMenuWithTheClockRunning) {
    Load();
    Tap("Table/PauseButton");
    Tap("Pages/PausePage/Panel/HomeButton");
    ASSERT_TRUE(At("Pages/PausePage/HomeConfirm").ActiveInHierarchy());
    Tap("Pages/PausePage/HomeConfirm/Panel/StayButton");
    EXPECT_FALSE(At("Pages/PausePage/HomeConfirm").ActiveInHierarchy());
    EXPECT_TRUE(At("Pages/PausePage").ActiveInHierarchy() && Engine::Time::TimeScale() == 0)
        << "still paused";
    StepFrame();
    EXPECT_EQ(world.CurrentSceneIndex(), 1);

    Tap("Pages/PausePage/Panel/HomeButton");
    Tap("Pages/PausePage/HomeConfirm/Panel/LeaveButton");
    // Checked before the frame that changes the scene: a scale left at 0 would hold the menu still
    // too.
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
    StepFrame();
    EXPECT_EQ(world.CurrentSceneIndex(), 0);
}

TEST_F(GameScenePauseTest, TheDifficultyDropDownChangesTheModeWithTheButtonSound) {
    Load();
    Tap("Table/PauseButton");
    Tap("Pages/PausePage/Panel/Difficulty");
    auto& difficulty = *At("Pages/PausePage/Panel/Difficulty").GetComponent<Engine::Dropdown>();
    ASSERT_TRUE(difficulty.IsOpen());
    // Forgets what the two taps above played, so that the count below is the item's alone.
    Engine::Audio::ClearPlayed();
    Tap("Pages/PausePage/Panel/Difficulty/Dropdown List/Panel/Item 0");
    EXPECT_FALSE(difficulty.IsOpen());
    EXPECT_EQ(difficulty.Value(), 0);
    EXPECT_EQ(State().CurrentGameMode, Code::Scripts::GameManager::GameModes::Easy);
    EXPECT_EQ(Controller()._ballGenerationFrequency, 4.0f);
    EXPECT_EQ(Clicks(), 1);
}

} // namespace
} // namespace Quendal::Tests
