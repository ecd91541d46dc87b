/*
 * Checks the scene's timing from load to result page: dialog, count-in, calls, moves counter and
 * the end of the game. Each test loads the scene, moves the world's clock by hand and reads what
 * the scene has reached. Several deadlines are bracketed by one step that ends just short of the
 * moment and another that ends just past it, so a frame of rounding does not decide the result.
 */
#include "content/game/GameSceneFixture.h"
#include "content/game/GameSounds.h"
#include "engine/audio/Audio.h"
#include "engine/platform/Preferences.h"
#include "engine/time/Time.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Text.h"
#include "game/cards/BingoCardsCollection.h"
#include "game/gameflow/EventArgs.h"
#include "game/gameflow/ReadySteadyGoView.h"
#include "support/LogCapture.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace Quendal::Tests {
namespace {

using Code::Infrastructure::Collections::BingoCardsCollection;
using Code::Infrastructure::Events::Args::EventArgs;
using Code::Infrastructure::Events::Handlers::Sender;
using Code::Scripts::ReadySteadyGoView;

class GameSceneFlowTest : public GameSceneFixture {
protected:
    ReadySteadyGoView& CountIn() const { return *At("Pages/CountIn").GetComponent<ReadySteadyGoView>(); }
    int Plays(const Engine::AudioClip& clip) const {
        int plays = 0;
        for (const auto& play : Engine::Audio::Played())
            plays += play.clip == clip.Name() ? 1 : 0;
        return plays;
    }
    // Counts the count-in's Go as the controller hears it.
    void CountGo() {
        // Call this after Load, because the count-in is looked up in the loaded scene, and before
        // the count-in ends, or its Go is missed.
        CountIn().Go().Subscribe(&goes, [this](Sender, const EventArgs&) { ++goes; });
    }

    int goes = 0;
};

TEST_F(GameSceneFlowTest, TheDialogAppearsOneSecondAfterLoad) {
    Load();
    EXPECT_FALSE(At("Pages/CountIn").ActiveSelf());
    Step(0.95);
    EXPECT_FALSE(DialogShown());
    Step(0.1);
    EXPECT_TRUE(DialogShown());
}

TEST_F(GameSceneFlowTest, APauseInsideThatSecondDelaysTheDialog) {
    Load();
    Step(0.4);
    Tap("Table/PauseButton");
    ASSERT_TRUE(At("Pages/PausePage").ActiveSelf());
    // The paused seconds must count for nothing: 0.4 s before the pause and 0.55 s after it make
    // 0.95 s, still too early, and the last 0.1 s makes 1.05 s.
    Step(5.0);
    EXPECT_FALSE(DialogShown());
    Tap("Pages/PausePage/Panel/ResumeButton");
    Step(0.55);
    EXPECT_FALSE(DialogShown());
    Step(0.1);
    EXPECT_TRUE(DialogShown());
}

// The dimming surface takes every tap: the pause button under it does not open the pause page.
TEST_F(GameSceneFlowTest, TheDialogSurfaceBlocksTapsBeneathIt) {
    Load();
    Step(1.05);
    ASSERT_TRUE(DialogShown());
    Tap("Table/PauseButton");
    EXPECT_FALSE(At("Pages/PausePage").ActiveSelf());
    EXPECT_TRUE(DialogShown());
}

TEST_F(GameSceneFlowTest, ATappedCountDealsThatManyCards) {
    Load();
    StartCalling(3);
    EXPECT_EQ(BingoCardsCollection::Default().Count(), 3u);
    EXPECT_EQ(State().BingoCardViewList.size(), 3u);
}

TEST_F(GameSceneFlowTest, AStoredCountDealsWithoutATap) {
    Engine::Preferences::SetInt("NumberOfCards", 4);
    Load();
    Step(1.05);
    EXPECT_FALSE(DialogShown());
    EXPECT_TRUE(At("Pages/CountIn").ActiveSelf());
    EXPECT_EQ(BingoCardsCollection::Default().Count(), 4u);
}

TEST_F(GameSceneFlowTest, TheCountInTicksForAboutThreeSecondsAndEndsWithOneGo) {
    Load();
    CountGo();
    Step(1.0);
    Tap("Pages/DialogSurface/CardCountDialog/Choices/OneCardButton");
    const auto& sounds = Content::GameSounds();
    std::vector<std::string> words;
    // Each pass runs one frame so that the new word is up before it is read, then finishes that
    // word's second. The last pass stops at 0.9 s, so the loop covers 2.9 s with no Go yet; the
    // 0.15 s step below reaches 3.05 s.
    for (int i = 0; i < 3; ++i) {
        StepFrame();
        words.push_back(At("Pages/CountIn/Word").GetComponent<Engine::Text>()->GetText());
        Step(i < 2 ? 1.0 - Frame : 0.9 - Frame);
    }
    EXPECT_EQ(words, (std::vector<std::string>{"READY", "STEADY", "GO!"}));
    EXPECT_EQ(Plays(sounds.CountInTick()), 2);
    EXPECT_EQ(Plays(sounds.GoTick()), 1);
    EXPECT_EQ(goes, 0);
    Step(0.15);
    EXPECT_EQ(goes, 1);
    Step(20);
    EXPECT_EQ(goes, 1);
}

TEST_F(GameSceneFlowTest, TheFirstBallComesOnePointOneSecondsAfterGoThenOnePerPeriod) {
    Load();
    CountGo();
    Step(1.0);
    Tap("Pages/DialogSurface/CardCountDialog/Choices/TwoCardsButton");
    // Single frames find the very frame of the Go, so the times below are measured from it and not
    // from the tap.
    while (goes == 0)
        StepFrame();
    // Balls are due 1.1, 4.1 and 7.1 s after Go. The rows hold times since Go, not step lengths,
    // so the loop steps only the differences: 1.05, 0.10, 2.90 and so on.
    const struct {
        double after;
        std::size_t balls;
    } table[] = {{1.05, 0}, {1.15, 1}, {4.05, 1}, {4.15, 2}, {7.15, 3}};
    double now = 0;
    for (const auto& row : table) {
        Step(row.after - now);
        now = row.after;
        EXPECT_EQ(Balls(), row.balls) << row.after;
    }
}

TEST_F(GameSceneFlowTest, TheMovesTextCountsDown) {
    Load();
    StartCalling();
    const Engine::Text& moves = *At("Table/MovesPanel/MovesText").GetComponent<Engine::Text>();
    EXPECT_EQ(moves.GetText(), "40");
    std::vector<std::string> shown;
    Step(1.15);
    shown.push_back(moves.GetText());
    Step(3.0);
    shown.push_back(moves.GetText());
    Step(3.0);
    shown.push_back(moves.GetText());
    EXPECT_EQ(shown, (std::vector<std::string>{"39", "38", "37"}));
}

TEST_F(GameSceneFlowTest, TheFortiethBallEndsTheGameAndTheResultFollowsFiveSecondsLater) {
    Load();
    Engine::Testing::LogCapture log;
    StartCalling(2);
    // The first ball comes at 1.1 s and the fortieth 39 periods of 3 s later, at 118.1 s. The
    // result is then due at 123.1 s, between the ends of the 4.9 s step (123.05) and the 0.2 s
    // step (123.25).
    Step(1.15 + 39 * 3.0);
    ASSERT_EQ(Balls(), 40u);
    EXPECT_FALSE(Caller().Enabled());
    EXPECT_EQ(
        std::count(log.Infos().begin(), log.Infos().end(), "----- TotalMoves zero delay to showresultpage=0"),
        1);
    EXPECT_EQ(At("Table/MovesPanel/MovesText").GetComponent<Engine::Text>()->GetText(), "0");
    EXPECT_FALSE(At("Pages/ResultPage/Page").ActiveInHierarchy());
    Step(4.9);
    EXPECT_FALSE(At("Pages/ResultPage/Page").ActiveInHierarchy());
    Step(0.2);
    EXPECT_TRUE(At("Pages/ResultPage/Page").ActiveInHierarchy());
    Step(10);
    EXPECT_EQ(Balls(), 40u);
}

TEST_F(GameSceneFlowTest, ExpertChosenDuringTheCountInSetsTheGamesPace) {
    Load();
    Step(1.0);
    Tap("Pages/DialogSurface/CardCountDialog/Choices/OneCardButton");
    Tap("Table/PauseButton");
    At("Pages/PausePage/Panel/Difficulty").GetComponent<Engine::Dropdown>()->Choose(2);
    Tap("Pages/PausePage/Panel/ResumeButton");
    // Go has come by 3.05 s, the first ball follows 1.1 s later and the second after one Expert
    // period of 2 s. At the medium period of 3 s only one ball would be out by now.
    Step(3.05 + 1.1 + 2.0);
    EXPECT_EQ(Caller().BallGenerateFrequency, 2.0f);
    EXPECT_EQ(Balls(), 2u);
}

} // namespace
} // namespace Quendal::Tests
