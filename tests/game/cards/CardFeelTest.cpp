/*
 * Plays taps and claims on one dealt card and checks the feedback it gives over time. The tests
 * load the scene, deal a card, call numbers through the board, tap cells and step the world at 60
 * frames a second, reading scales, positions and active flags between the steps. Sounds and haptic
 * pulses are read from records the engine keeps outside the card, so a test about one sound clears
 * the sound record just before its tap.
 */
#include "engine/audio/Audio.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Preferences.h"
#include "game/cards/CardFixture.h"
#include "game/progress/PlayerSettings.h"

#include <gtest/gtest.h>
#include <string>

namespace Quendal::Tests {
namespace {

using Code::Infrastructure::Views::BingoCardView;
using Code::Infrastructure::Views::CardNumberView;
using Code::Infrastructure::Views::WinBurstView;
using CellIndex = BingoCardView::CellIndex;

// How a card answers the player's taps: stamps, shakes, sounds, one-to-go markers and the glow.
class CardFeelTest : public CardFixture {
protected:
    // Settings the card should meet from its first frame have to be stored before this call, as
    // the hints test does.
    BingoCardView& Ready() {
        Load();
        return DealOne();
    }
    // The stamped mark is the Select object, the first child the test template gives a cell. This
    // name hides the fixture's Mark, so tests that daub cells have to write CardFixture::Mark.
    static Engine::Object& Mark(const BingoCardView& card, Cell cell) {
        return card.CellAt(cell.first, cell.second)->GetObject().Child(0);
    }
    static Engine::Object& Splash(const BingoCardView& card, Cell cell) {
        return *card.CellAt(cell.first, cell.second)->daubSplash;
    }
    // Gives clip names in the order of the record; the fixture names each card clip after its
    // sound object, such as daub or wrong.
    static std::vector<std::string> Played() {
        std::vector<std::string> names;
        for (const auto& play : Engine::Audio::Played())
            names.push_back(play.clip);
        return names;
    }
    static bool Marker(const BingoCardView& card, int row, int column) {
        return card.CellAt(row, column)->oneToGoMarker->ActiveSelf();
    }
};

TEST_F(CardFeelTest, ADaubStampsItsMarkDownWithASplashAndASoundInAQuarterSecond) {
    BingoCardView& card = Ready();
    Call(card.NumbersOnCard()[2][2]);
    // Whatever the call above may have played is dropped, so the daub has to be the one entry.
    Engine::Audio::ClearPlayed();
    Tap(card, {2, 2});
    EXPECT_EQ(Played(), std::vector<std::string>{"daub"});
    EXPECT_GT(Mark(card, {2, 2}).GetPlacement().LocalScale().x, 1.5f) << "the mark starts above the card";
    EXPECT_TRUE(Splash(card, {2, 2}).ActiveSelf());

    Step(CardNumberView::StampSeconds / 2);
    const float halfway = Mark(card, {2, 2}).GetPlacement().LocalScale().x;
    EXPECT_GT(halfway, 1.0f);
    EXPECT_LT(halfway, 1.5f);
    EXPECT_GT(Splash(card, {2, 2}).GetPlacement().LocalScale().x, 1.0f) << "the splash spreads";

    // The extra 0.03 seconds, nearly two frames, make up for rounding each step to whole frames,
    // so the stamp is over when the end state is read.
    Step(CardNumberView::StampSeconds / 2 + 0.03);
    EXPECT_FLOAT_EQ(Mark(card, {2, 2}).GetPlacement().LocalScale().x, 1.0f);
    EXPECT_FALSE(Splash(card, {2, 2}).ActiveSelf());
    EXPECT_TRUE(Mark(card, {2, 2}).ActiveSelf()) << "the mark stays";
}

TEST_F(CardFeelTest, WithVibrationOnADaubTicksAndAWinPulsesOnlyOnce) {
    BingoCardView& card = Ready();
    // The record is not cleared during this test, so each call returns all pulses so far and the
    // expected lists grow.
    const auto pulses = [] {
        std::vector<std::string> names;
        for (const auto& pulse : Engine::Haptics::Pulses()) {
            names.push_back(pulse.name);
            EXPECT_FALSE(pulse.felt) << "headless, nothing vibrates";
        }
        return names;
    };
    CardFixture::Mark(card, {{1, 0}});
    EXPECT_TRUE(pulses().empty()) << "off until the player turns it on";

    Code::Scripts::PlayerSettings::SetHaptics(true);
    CardFixture::Mark(card, {{0, 0}, {0, 1}});
    Tap(card, {0, 1});
    Tap(card, {4, 4});
    EXPECT_EQ(pulses(), (std::vector<std::string>{"Daub", "Daub"}))
        << "a second tap on a mark and a wrong tap are not daubs";
    Claim(card);
    // These 66 frames would bring out a pulse that the bad claim raised late.
    Step(1.1);
    EXPECT_EQ(pulses().size(), 2u) << "a bad claim buzzes, it does not pulse";
    // With (0,0) and (0,1) marked before, these three complete the top row: two plus three daubs,
    // then one pulse for the win.
    CardFixture::Mark(card, {{0, 2}, {0, 3}, {0, 4}});
    Claim(card);
    EXPECT_EQ(pulses(), (std::vector<std::string>{"Daub", "Daub", "Daub", "Daub", "Daub", "Win"}));
    const auto& win = Engine::Haptics::Pulses().back();
    EXPECT_GT(win.milliseconds, Engine::Haptics::Pulses().front().milliseconds);
    EXPECT_GT(win.strength, Engine::Haptics::Pulses().front().strength);
}

TEST_F(CardFeelTest, AWrongTapShakesTheCellWithASoundOfItsOwnAndPutsItBack) {
    BingoCardView& card = Ready();
    Engine::Placement& placement = card.CellAt(0, 3)->GetObject().GetPlacement();
    const Engine::Vec2 rest = placement.AnchoredPosition();
    Engine::Audio::ClearPlayed();
    // No number has been called yet, so this tap is a wrong one.
    Tap(card, {0, 3});
    EXPECT_EQ(Played(), std::vector<std::string>{"wrong"});
    float widest = 0;
    // The offset changes from frame to frame, so the largest distance over 12 frames, 0.2 seconds,
    // is kept instead of a single sample.
    for (int frame = 0; frame < 12; ++frame) {
        StepFrame();
        widest = std::max(widest, std::abs(placement.AnchoredPosition().x - rest.x));
        EXPECT_EQ(placement.AnchoredPosition().y, rest.y);
    }
    EXPECT_GT(widest, 3.0f);
    // A whole shake length on top of the frames already run puts the time past the end; the
    // position must then match exactly, with no leftover offset.
    Step(CardNumberView::ShakeSeconds);
    EXPECT_EQ(placement.AnchoredPosition(), rest);
}

TEST_F(CardFeelTest, AClaimInTheMiddleOfAShakeOrAStampLeavesTheCellAsItStands) {
    BingoCardView& card = Ready();
    const Engine::Vec2 rest = card.CellAt(4, 4)->GetObject().GetPlacement().AnchoredPosition();
    Call(card.NumbersOnCard()[1][1]);
    Tap(card, {4, 4});
    Tap(card, {1, 1});
    // Three frames, so that the claim comes while the shake at (4,4) and the stamp at (1,1) are
    // under way.
    Step(0.05);
    Claim(card);
    Step(1.1);
    // A claim that merely halted the animations would leave this cell shifted and the other's mark
    // too large; both have to reach their end state.
    EXPECT_EQ(card.CellAt(4, 4)->GetObject().GetPlacement().AnchoredPosition(), rest);
    EXPECT_FLOAT_EQ(Mark(card, {1, 1}).GetPlacement().LocalScale().x, 1.0f);
    EXPECT_FALSE(Splash(card, {1, 1}).ActiveSelf());
}

TEST_F(CardFeelTest, CellsOneShortOfALineAreMarkedAndACompleteUnclaimedLineMakesTheButtonGlow) {
    BingoCardView& card = Ready();
    CardFixture::Mark(card, {{0, 0}, {0, 1}, {0, 2}, {0, 3}});
    EXPECT_EQ(card.OneToGoCells(), (std::vector<CellIndex>{{0, 4}}));
    EXPECT_TRUE(Marker(card, 0, 4));
    EXPECT_FALSE(Marker(card, 1, 4));
    EXPECT_FALSE(card.Glowing());

    // (0,4) completes the top row, which starts the glow, and together with (0,0) and (4,0) it is
    // also the third corner.
    CardFixture::Mark(card, {{4, 0}, {0, 4}});
    EXPECT_FALSE(Marker(card, 0, 4)) << "never over a marked cell";
    // The corners line holds four cells: three corners put the fourth one to go.
    EXPECT_EQ(card.OneToGoCells(), (std::vector<CellIndex>{{4, 4}}));
    EXPECT_TRUE(Marker(card, 4, 4));
    EXPECT_TRUE(card.Glowing());
    EXPECT_TRUE(card._bingoButtonGlow->ActiveSelf());
    const float before = card._bingoButtonGlow->GetPlacement().LocalScale().x;
    Step(0.45);
    EXPECT_NE(card._bingoButtonGlow->GetPlacement().LocalScale().x, before) << "it breathes";

    // A claim judges the line: the glow goes out, and comes back only for a new line.
    Claim(card);
    EXPECT_FALSE(card.Glowing());
    EXPECT_FALSE(card._bingoButtonGlow->ActiveSelf());
    Step(1.1);
    EXPECT_FALSE(card.Glowing());
    // (0,0) and (4,0) are marked already, so these three fill the first column.
    CardFixture::Mark(card, {{1, 0}, {2, 0}, {3, 0}});
    EXPECT_TRUE(card.Glowing()) << "column B";
}

TEST_F(CardFeelTest, WithHintsOffNoCellIsMarkedAndTheButtonNeverGlows) {
    Code::Scripts::PlayerSettings::SetHints(false);
    BingoCardView& card = Ready();
    // The row goes to four marks and then to five, the two states that bring up a marker and the
    // glow when hints are on.
    CardFixture::Mark(card, {{2, 0}, {2, 1}, {2, 2}, {2, 3}});
    EXPECT_FALSE(Marker(card, 2, 4));
    CardFixture::Mark(card, {{2, 4}});
    EXPECT_FALSE(card.Glowing());
    EXPECT_FALSE(card._bingoButtonGlow->ActiveSelf());
    // The default of -1 tells a stored 0 from a setting that was never written.
    EXPECT_EQ(Engine::Preferences::GetInt("Hints", -1), 0);
}

TEST_F(CardFeelTest, AWinStrikesItsLinesForGoodAndBurstsOverTheCardWhileThePanelKeepsItsSecond) {
    BingoCardView& card = Ready();
    // Column G: line 8, after the five rows.
    CardFixture::Mark(card, {{0, 3}, {1, 3}, {2, 3}, {3, 3}, {4, 3}});
    Claim(card);
    // Rows take the numbers 0 to 4, so the column with index 3 is 5 + 3 = 8, while strike 3 below
    // belongs to the fourth row.
    EXPECT_EQ(card.StruckLines(), std::vector<int>{8});
    EXPECT_TRUE(card._winLineStrikes[8]->ActiveSelf());
    EXPECT_FALSE(card._winLineStrikes[3]->ActiveSelf());
    WinBurstView& burst = *card._winBurst;
    EXPECT_TRUE(burst.Playing());
    EXPECT_TRUE(burst._frameGlow->ActiveSelf());
    Engine::Object& piece = *burst._pieces[0];
    EXPECT_TRUE(piece.ActiveSelf());
    EXPECT_NEAR(piece.GetPlacement().AnchoredPosition().x, 0, 0.01f) << "from the middle";

    Step(WinBurstView::BurstSeconds / 2);
    // Half the time has to cover more than half of the 200 units: a piece moving at even speed
    // would only be at about 100.
    const float x = piece.GetPlacement().AnchoredPosition().x;
    EXPECT_GT(x, 100);
    EXPECT_LT(x, 200);
    Step(WinBurstView::BurstSeconds / 2 + 0.05);
    EXPECT_FALSE(burst.Playing());
    EXPECT_FALSE(piece.ActiveSelf());
    EXPECT_FALSE(burst._frameGlow->ActiveSelf());
    EXPECT_EQ(piece.GetPlacement().AnchoredPosition(), (Engine::Vec2{200, 0})) << "back where it rests";

    // The burst plus these extra steps takes the time past the panel's second, so the numbers are
    // showing again.
    Step(0.2);
    EXPECT_TRUE(NumbersPanel(card).ActiveSelf()) << "the win panel kept its one second";
    EXPECT_TRUE(card._winLineStrikes[8]->ActiveInHierarchy()) << "the struck line stays on the card";

    // A later win on a second line strikes it too; the first stays.
    CardFixture::Mark(card, {{2, 0}, {2, 1}, {2, 2}, {2, 4}});
    Claim(card);
    EXPECT_EQ(card.StruckLines(), (std::vector<int>{2, 8}));
}

TEST_F(CardFeelTest, ABadClaimShakesTheCardAndLeavesItWhereTheLayoutPutIt) {
    BingoCardView& card = Ready();
    Engine::Placement& placement = card.GetObject().GetPlacement();
    const Engine::Vec2 rest = placement.AnchoredPosition();
    // Nothing is marked, so there is no line to claim.
    Claim(card);
    EXPECT_TRUE(BadPanel(card).ActiveSelf());
    EXPECT_FALSE(card._winBurst->Playing());
    float widest = 0;
    // A quarter of a second; this time the placement of the whole card moves, not that of a cell.
    for (int frame = 0; frame < 15; ++frame) {
        StepFrame();
        widest = std::max(widest, std::abs(placement.AnchoredPosition().x - rest.x));
    }
    EXPECT_GT(widest, 5.0f);
    Step(BingoCardView::BadClaimShakeSeconds);
    EXPECT_EQ(placement.AnchoredPosition(), rest);
    EXPECT_TRUE(card.StruckLines().empty());
}

} // namespace
} // namespace Quendal::Tests
