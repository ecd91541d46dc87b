/*
 * Runs the drawn game scene frame by frame to its calls and checks what each one shows and plays:
 * the big ball, the board's ring, the lit cells, the caller's clips and the last-ball cue.
 * StartCalling passes the dialog and the count-in and stops in the frame of the first call;
 * UntilCall goes on to the next. The tests then read the game's state through its global instances
 * and by searching the world's components. Since they stop in the exact frame of a call, the steps
 * that follow can be timed from the announcement's own constants.
 */
#include "content/game/DrawnGameSceneFixture.h"
#include "content/game/GameScene.h"
#include "engine/audio/Audio.h"
#include "engine/objects/ComponentCast.h"
#include "engine/objects/Object.h"
#include "engine/render/RenderFixture.h"
#include "game/calling/BallAnnouncementView.h"
#include "game/calling/CallerVoice.h"
#include "game/calling/GeneratedNumberView.h"
#include "game/calling/GeneratedNumbersManager.h"
#include "game/cards/BingoCardView.h"
#include "game/gameflow/GameManager.h"
#include "game/gameflow/UIHandler.h"
#include "game/progress/PlayerSettings.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>

namespace Quendal::Tests {
namespace {

using Code::Infrastructure::Core::GeneratedNumbersManager;
using Code::Infrastructure::Views::BallAnnouncementView;
using Code::Infrastructure::Views::BingoCardView;
using Engine::Testing::Pixel;

// What the player sees and hears of a call, drawn: the big ball, the board's ring, the card's cell.
class GameSceneCallFeelTest : public DrawnGameSceneFixture {
protected:
    // A reference to the live list, which grows with the calls; its last entry is the latest
    // number.
    const std::vector<int>& Called() const {
        return GeneratedNumbersManager::instance->generatedNumbersFromBall;
    }
    // Steps frame by frame up to the frame of the next call.
    void UntilCall() {
        const std::size_t before = Called().size();
        // Gives up after 600 frames, ten seconds, so a game that has stopped calling fails instead
        // of hanging.
        for (int i = 0; i < 60 * 10 && Called().size() == before; ++i)
            world->Step(1.0 / 60.0);
        // A fatal failure here leaves only this helper; the test that called it runs on.
        ASSERT_EQ(Called().size(), before + 1);
    }
    BallAnnouncementView& Announcement() const {
        for (Engine::Component* component : world->Components())
            if (auto* view = Engine::ComponentCast<BallAnnouncementView>(component))
                return *view;
        // There is no object to refer to, so the test ends with the exception as its failure.
        throw std::logic_error("no announcement");
    }
    // Takes the first card found, which is the only one with the fixture's default deal.
    BingoCardView& Card() const {
        for (Engine::Component* component : world->Components())
            if (auto* card = Engine::ComponentCast<BingoCardView>(component))
                return *card;
        throw std::logic_error("no card");
    }
    void StartCalling() {
        // The dialog takes the stored count at 1 s and the count-in lasts 3 s.
        Step(1.05 + 3.0);
        // The 4.05 s above are 243 frames; the first call is then awaited rather than timed.
        UntilCall();
    }
};

TEST_F(GameSceneCallFeelTest, EachCallPopsItsBallOverTheCardsAndItFliesOffWithinSixTenths) {
    StartCalling();
    const int number = Called().back();
    // Each letter covers 15 numbers, and the division drops the remainder: 15 gives 14 / 15 = 0
    // and "B15", 16 gives 15 / 15 = 1 and "I16".
    const std::string text = std::string(1, "BINGO"[(number - 1) / 15]) + std::to_string(number);
    BallAnnouncementView& view = Announcement();
    EXPECT_EQ(view.Announced(), text);
    Engine::Object& ball = *view._ball;
    ASSERT_TRUE(ball.ActiveInHierarchy());
    EXPECT_EQ(view._numberText->GetText(), std::to_string(number));

    // Full size and standing still over the middle while it holds.
    Step(BallAnnouncementView::PopSeconds + 0.05);
    const Engine::Rect held = ball.GetPlacement().WorldRect();
    EXPECT_NEAR(held.width, 300, 1);
    Draw();
    // Low on the ball and centred, where its rim is. The frame has to be drawn first, because this
    // reads pixels and not the layout.
    const Pixel face = At({held.x + held.width / 2, held.y + held.height * 0.06f});
    EXPECT_FALSE(face.r > 200 && face.g > 200 && face.b > 200) << "the ball's coloured rim, not a card";

    // Flying: smaller and nearer the tube, on the right.
    Step(BallAnnouncementView::HoldSeconds + BallAnnouncementView::FlySeconds / 2);
    const Engine::Rect flying = ball.GetPlacement().WorldRect();
    EXPECT_LT(flying.width, held.width);
    EXPECT_GT(flying.x, held.x);

    // The other half of the flight, with 0.05 s to spare for rounding to frames.
    Step(BallAnnouncementView::FlySeconds / 2 + 0.05);
    EXPECT_FALSE(ball.ActiveInHierarchy());
    EXPECT_EQ(view.Announced(), "");
}

TEST_F(GameSceneCallFeelTest, TheAnnouncementNeverTakesATap) {
    StartCalling();
    Engine::Object& ball = *Announcement()._ball;
    std::vector<Engine::Graphic*> graphics;
    ball.GetComponentsInChildren<Engine::Graphic>(graphics);
    // With no graphics the loop below would pass without checking a thing.
    ASSERT_FALSE(graphics.empty());
    // One graphic that accepts taps would be enough to catch those meant for the cards under the
    // ball.
    for (const Engine::Graphic* graphic : graphics)
        EXPECT_FALSE(graphic->RaycastTarget()) << graphic->GetObject().Name();
}

TEST_F(GameSceneCallFeelTest, TheBoardRingsTheLatestNumberAndTheCardLightsItsCalledCell) {
    StartCalling();
    const auto& cells = GeneratedNumbersManager::instance->GeneratedNumbers();
    Engine::Object& ring = *GeneratedNumbersManager::instance->_latestNumberRing;
    // The first round uses the call StartCalling stopped at. Two more show that the ring moves
    // along and doesn't just stand on the right cell once.
    for (int call = 0; call < 3; ++call) {
        if (call > 0)
            UntilCall();
        const int number = Called().back();
        ASSERT_TRUE(ring.ActiveInHierarchy());
        // Cells are stored in number order from 1, so number 75 is at index 74.
        const Engine::Vec2 cell =
            cells[static_cast<std::size_t>(number - 1)]->GetObject().GetPlacement().WorldPosition();
        const Engine::Vec2 at = ring.GetPlacement().WorldPosition();
        EXPECT_NEAR(at.x, cell.x, 0.5f);
        EXPECT_NEAR(at.y, cell.y, 0.5f);
    }

    // A card number called (the cells hear of it a frame later): its gold frame shows until it is marked.
    Step(2.0 / 60.0);
    BingoCardView& card = Card();
    for (int r = 0; r < 5; ++r) {
        for (int k = 0; k < 5; ++k) {
            const auto& cell = *card.CellAt(r, k);
            const bool called =
                std::find(Called().begin(), Called().end(), cell.saveNumber) != Called().end();
            // Checked both ways: a called, unmarked cell must show its cue, and all others must
            // not.
            EXPECT_EQ(cell.calledCue->ActiveSelf(), called && !cell.IsMarked()) << r << "," << k;
        }
    }
}

// Keeps repeats, so a clip played twice is counted twice.
std::vector<std::string> PlayedNames() {
    std::vector<std::string> names;
    for (const auto& play : Engine::Audio::Played())
        names.push_back(play.clip);
    return names;
}

TEST_F(GameSceneCallFeelTest, TheCallerSpeaksTheCountInAndEachBallFromTheBuildsRecordings) {
    StartCalling();
    const int number = Called().back();
    const std::string ball = std::string(1, "BINGO"[(number - 1) / 15]) + std::to_string(number);
    const auto names = PlayedNames();
    // Exactly once, so a word that is skipped or repeated fails.
    for (const char* word : {"Ready", "Steady", "Go"})
        EXPECT_EQ(std::count(names.begin(), names.end(), word), 1) << word;
    EXPECT_EQ(std::count(names.begin(), names.end(), ball), 1);
    // The voice and the pop start in the same frame, and the pop must come second to be the last
    // clip in the list.
    EXPECT_EQ(Engine::Audio::Played().back().clip, "BallPop")
        << "the voice and the pop in the frame of the call";

    const auto& clips = Code::Infrastructure::Views::CallerVoice::instance->_ballClips;
    ASSERT_EQ(clips.size(), 75u);
    // The clip for a number sits one index below it: 7 at index 6, 75 at index 74.
    EXPECT_EQ(clips[6].Name(), "B7");
    EXPECT_EQ(clips[74].Name(), "O75");
    // The cast gives the three pointers one type, which the braced list needs.
    for (const auto* clip : {&clips[0], &clips[74],
                             static_cast<const Engine::AudioClip*>(
                                 &Code::Infrastructure::Views::CallerVoice::instance->_bingoClip)})
        EXPECT_TRUE(std::filesystem::is_regular_file(clip->File())) << clip->Name() << " at " << clip->File();
}

TEST_F(GameSceneCallFeelTest, WithTheVoiceOffTheCallerSaysNothing) {
    // Switched off before the count-in, so its words have to be silent as well as the balls.
    Code::Scripts::PlayerSettings::SetVoice(false);
    StartCalling();
    UntilCall();
    // Only the sound effects are allowed, so any spoken clip fails whatever its name.
    for (const std::string& name : PlayedNames())
        EXPECT_TRUE(name == "BallPop" || name == "CountInTick" || name == "GoTick") << name;
}

TEST_F(GameSceneCallFeelTest, TheLastBallIsCuedAboveTheTube) {
    Code::Scripts::GameManager& state = *Code::Scripts::GameManager::Instance;
    Engine::Object& cue = *Code::Scripts::UIHandler::Instance->LastBallCue;
    EXPECT_FALSE(cue.ActiveSelf());
    EXPECT_EQ(Code::Scripts::UIHandler::Instance->MovesTxt->GetText(),
              std::to_string(Content::GameScene::Moves))
        << "the count shows from the first frame";
    StartCalling();
    // Set after the first call, which would have used one up. The next call leaves one ball and
    // shows the cue; the one after leaves none and hides it.
    state.Moves = 2;
    UntilCall();
    EXPECT_TRUE(cue.ActiveSelf());
    UntilCall();
    EXPECT_FALSE(cue.ActiveSelf());
}

} // namespace
} // namespace Quendal::Tests
