#include "content/art/Palette.h"
#include "content/game/GameSceneFixture.h"
#include "content/game/GameSounds.h"
#include "engine/anim/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Text.h"
#include "game/calling/BingoBallView.h"
#include "game/calling/GeneratedNumberView.h"
#include "support/LogCapture.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace Quendal::Tests {
namespace {

using Code::Infrastructure::Views::BingoBallView;

class GameSceneTubeTest : public GameSceneFixture {
protected:
    // Steps one frame at a time until the next ball is called; false if none comes in `limit` s.
    bool StepToNextBall(double limit = 5.0) {
        const std::size_t before = Balls();
        for (int i = 0; i < static_cast<int>(limit / Frame); ++i) {
            StepFrame();
            if (Balls() > before)
                return true;
        }
        return false;
    }
    const BingoBallView& Newest() const { return *Tube().Queue()->Balls().back(); }
    static std::string AnimState(const BingoBallView& ball) {
        return ball.GetObject().GetComponent<Engine::Animator>()->CurrentState();
    }
    static float Alpha(const BingoBallView& ball) {
        const auto* group = ball.GetObject().GetComponent<Engine::CanvasGroup>();
        return group ? group->Alpha() : 1.0f;
    }
    void PlayExpert() {
        Step(1.0);
        Tap("Pages/DialogSurface/CardCountDialog/Choices/OneCardButton");
        At("Pages/PausePage/Panel/Difficulty").GetComponent<Engine::Dropdown>()->Choose(2);
        Step(3.0);
    }
};

// What the player sees changes in the frame of the call, not a frame later.
TEST_F(GameSceneTubeTest, ABallsArrivalTheCellsLightAndTheMovesTextShowInTheFrameOfTheCall) {
    Load();
    StartCalling();
    Engine::Audio::ClearPlayed();
    ASSERT_TRUE(StepToNextBall());
    const int number = Board().generatedNumbersFromBall.back();
    const BingoBallView& ball = Newest();
    EXPECT_TRUE(ball.GetObject().ActiveInHierarchy());
    EXPECT_EQ(ball._numberText->GetText(), std::to_string(number));
    EXPECT_EQ(AnimState(ball), "Place0");
    EXPECT_EQ(Alpha(ball), 1.0f);
    // Dropping in through the head of the tube, just above the appearance spot, inside the tube.
    const Engine::Vec2 spot = At("Table/Tube/Balls/Appearance").GetPlacement().AnchoredPosition();
    const Engine::Vec2 at = ball.GetObject().GetPlacement().AnchoredPosition();
    EXPECT_EQ(at.x, spot.x);
    EXPECT_GE(at.y, spot.y);
    EXPECT_LE(at.y, spot.y + 60);
    EXPECT_TRUE(At("Table/Tube")
                    .GetPlacement()
                    .WorldRect()
                    .Contains(ball.GetObject().GetPlacement().WorldPosition()));
    // The caller's voice names the ball as it comes; its pop sounds with it.
    ASSERT_EQ(Engine::Audio::Played().size(), 2u);
    EXPECT_EQ(Engine::Audio::Played()[1].clip, Content::GameSounds().BallPop().Name());

    const auto& cell = *Board().GeneratedNumbers()[static_cast<std::size_t>(number - 1)];
    EXPECT_EQ(cell.GetObject().GetComponent<Engine::Button>()->CurrentTint(), Content::Palette::Called);
    EXPECT_EQ(At("Table/MovesPanel/MovesText").GetComponent<Engine::Text>()->GetText(), "39");

    Step(0.5);
    EXPECT_EQ(ball.GetObject().GetPlacement().AnchoredPosition(), spot);
}

TEST_F(GameSceneTubeTest, BallsRollDownThePlacesAndTheSeventhSendsTheFirstOut) {
    Load();
    StartCalling();
    std::vector<const BingoBallView*> called;
    for (int i = 0; i < 6; ++i) {
        ASSERT_TRUE(StepToNextBall());
        called.push_back(&Newest());
    }
    Step(1.0);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(AnimState(*called[static_cast<std::size_t>(i)]), "Place" + std::to_string(5 - i));
    }
    // Oldest lowest: each later ball stands higher up the tube.
    for (std::size_t i = 1; i < called.size(); ++i) {
        EXPECT_LT(called[i - 1]->GetObject().GetPlacement().AnchoredPosition().y,
                  called[i]->GetObject().GetPlacement().AnchoredPosition().y);
    }
    ASSERT_TRUE(StepToNextBall());
    EXPECT_EQ(AnimState(*called[0]), "Leave");
    EXPECT_EQ(called[0]->GetObject().GetComponent<Engine::Animator>()->GetInteger("CurrentBallPosition"), 6);
    EXPECT_EQ(Newest().GetObject().Name(), "BingoBallView_6");
    // It has rolled out and switched itself off well within the shortest period.
    Step(1.5);
    EXPECT_TRUE(called[0]->IsDisabled());
    EXPECT_LT(Alpha(*called[0]), 0.05f);
}

// With the shortest period every leaving ball is free again before the next call, so the tube
// never runs out of ball objects.
TEST_F(GameSceneTubeTest, AtTheShortestPeriodEveryBallFindsAFreeObject) {
    Load();
    Engine::Testing::LogCapture log;
    PlayExpert();
    Step(1.15 + 30 * 2.0);
    EXPECT_EQ(Balls(), 31u);
    for (const std::string& error : log.Errors())
        EXPECT_EQ(error.find("there are not enough polled objects"), std::string::npos) << error;
    EXPECT_EQ(Tube().Queue()->Balls().size(), 6u);
    EXPECT_EQ(Newest()._numberText->GetText(), std::to_string(Board().generatedNumbersFromBall.back()));
}

} // namespace
} // namespace Quendal::Tests
