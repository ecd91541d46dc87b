/*
 * Drives single cells of a dealt bingo card through their life: locked, called, marked, wrongly
 * tapped and claimed. A test loads the scene, deals a card, may call a number, taps a cell and
 * steps time. It then reads the result from the cell, the card's map of marked numbers, the images
 * and texts, the button tint and the log. The order of call and tap matters: a tap on a number
 * that has been called marks the cell, and a tap on one that has not shows the wrong picture.
 */
#include "game/calling/GeneratedNumbersManager.h"
#include "game/cards/BingoCardsCollection.h"
#include "game/cards/CardFixture.h"
#include "game/core/BingoLetterCaster.h"
#include "game/core/InvalidOperationException.h"
#include "game/support/ExpectThrow.h"

#include <gtest/gtest.h>
#include <string>

namespace Quendal::Tests {
namespace {

using Code::Infrastructure::Core::BingoLetterCaster;
using Code::Infrastructure::Core::GeneratedNumbersManager;
using Code::Infrastructure::Views::BingoCardView;
using Code::Infrastructure::Views::CardNumberView;

constexpr float Tolerance = 0.03f;
// The blink shows its colour in steps a fifth of a second apart, and each phase may run a frame
// long, as the frame durations add up.
constexpr float BlinkTolerance = 0.2f + 0.06f;

// Adds to the card fixture the short cuts that the tests of single cells share.
class CardNumberViewTest : public CardFixture {
protected:
    // Gives a card whose cells already take taps. Tests that need locked cells deal the card
    // themselves instead.
    BingoCardView& Ready() {
        Load();
        return DealOne();
    }
    // A number in the card's column B that is not on the card, so calling it changes nothing there.
    static int NumberNotOn(const BingoCardView& card) {
        // A card has five of the fifteen B numbers, so at least ten are free and the loop returns
        // at n = 6 at the latest.
        for (int n = 1; n <= 15; ++n) {
            bool on = false;
            // The first index is the row and the second the column, so the fixed 0 walks down
            // column B.
            for (int r = 0; r < 5; ++r)
                on = on || card.NumbersOnCard()[r][0] == n;
            if (!on)
                return n;
        }
        // No bingo number is negative, so a caller can check for a value above 0 before it uses
        // the result.
        return -1;
    }
    // The blink runs between black and red, so the red channel alone tells its phase: 0 is black
    // and 1 is full red.
    static float Red(const Engine::Text& text) { return text.GetColor().r; }
};

TEST_F(CardNumberViewTest, ANewCardShowsItsNumbersInTheCellsOfTheirRowAndColumn) {
    Load();
    // The card is dealt but not unlocked, which the last check in the loop depends on.
    factory->CreateAndLayout(Code::Infrastructure::Layout::BingoCardsLayout::SingleCard);
    BingoCardView& card = *Cards().at(0);
    for (int r = 0; r < 5; ++r) {
        for (int k = 0; k < 5; ++k) {
            SCOPED_TRACE("cell " + std::to_string(r) + "," + std::to_string(k));
            const CardNumberView& cell = *card.CellAt(r, k);
            // A new card has the unmarked value in each place of its map, while the numbers
            // themselves sit in a separate table.
            EXPECT_EQ(card.MarkedNumbersMap()[r][k], BingoCardView::UnmarkedNumber);
            EXPECT_EQ(cell.saveNumber, card.NumbersOnCard()[r][k]);
            EXPECT_EQ(NumberText(card, {r, k}).GetText(), std::to_string(card.NumbersOnCard()[r][k]));
            EXPECT_EQ(cell.ColumnLetter(), BingoLetterCaster::IntToBingoLetter(k));
            EXPECT_EQ(cell.VerticalIndex(), r);
            // Object names count rows and columns from 1, so row 3, column 1 is named "Cell42".
            EXPECT_EQ(cell.GetObject().Name(), "Cell" + std::to_string(r + 1) + std::to_string(k + 1));
            EXPECT_FALSE(CellButton(card, {r, k}).Interactable()) << "a cell waits for the card to unlock it";
        }
    }
}

TEST_F(CardNumberViewTest, ARightTapMarksTheCellWithTheCorrectPictureAndTheDaubTint) {
    BingoCardView& card = Ready();
    const int number = card.NumbersOnCard()[3][1];
    // The call has to come before the tap, or the same tap would count as a wrong one.
    Call(number);
    // By now the call has changed the normal colour to the called face. The checks below therefore
    // take only the pressed, disabled and selected colours from this copy.
    const Engine::ColorBlock before = CellButton(card, {3, 1}).Colors();

    Tap(card, {3, 1});

    const CardNumberView& cell = *card.CellAt(3, 1);
    EXPECT_TRUE(cell.IsMarked());
    EXPECT_EQ(card.MarkedNumbersMap()[3][1], number);
    EXPECT_EQ(InfoCount("----- OnNumberMarked"), 1);
    EXPECT_EQ(InfoCount("#### Save number is " + std::to_string(number)), 1);
    const Engine::Image& select = SelectImage(card, {3, 1});
    EXPECT_TRUE(select.GetObject().ActiveSelf());
    EXPECT_EQ(select.GetSprite(), correctPicture);
    EXPECT_EQ(select.GetColor(), Engine::Color::White());
    // The highlight text is both hidden and set back to black, so no blink colour is left over on
    // it.
    EXPECT_FALSE(HighlightText(card, {3, 1}).GetObject().ActiveSelf());
    EXPECT_EQ(HighlightText(card, {3, 1}).GetColor(), Engine::Color::Black());
    EXPECT_EQ(NumberText(card, {3, 1}).GetColor(), Engine::Color::White());
    const Engine::ColorBlock after = CellButton(card, {3, 1}).Colors();
    // The daub tint is the button's own pressed colour, copied to the normal and highlighted
    // states. The cell then looks the same at rest, under the pointer and while pressed.
    EXPECT_EQ(after.normalColor, before.pressedColor);
    EXPECT_EQ(after.highlightedColor, before.pressedColor);
    EXPECT_EQ(after.pressedColor, before.pressedColor);
    EXPECT_EQ(after.disabledColor, before.disabledColor);
    EXPECT_EQ(after.selectedColor, before.selectedColor);

    // Tapping a marked cell marks it again.
    Tap(card, {3, 1});
    // The second tap runs the whole marking path again, so the log count grows while the map keeps
    // the same number.
    EXPECT_EQ(InfoCount("----- OnNumberMarked"), 2);
    EXPECT_EQ(card.MarkedNumbersMap()[3][1], number);
}

TEST_F(CardNumberViewTest, AWrongTapShowsTheWrongPictureFadingOverThreeSecondsAndLeavesTheCellUnmarked) {
    BingoCardView& card = Ready();
    const Engine::Color numberColor = NumberText(card, {0, 2}).GetColor();
    const Engine::ColorBlock before = CellButton(card, {0, 2}).Colors();

    // Nothing has been called yet, so this tap is a wrong one.
    Tap(card, {0, 2});

    const Engine::Image& select = SelectImage(card, {0, 2});
    EXPECT_TRUE(select.GetObject().ActiveSelf());
    EXPECT_EQ(select.GetSprite(), wrongPicture);
    EXPECT_NEAR(select.GetColor().a, 1.0f, 0.01f);
    EXPECT_FALSE(card.CellAt(0, 2)->IsMarked());
    EXPECT_EQ(card.MarkedNumbersMap()[0][2], BingoCardView::UnmarkedNumber);
    // A wrong tap goes through the unmark path even though the cell was never marked, which is why
    // this line is logged and the marking line is not.
    EXPECT_EQ(InfoCount("----- OnNumberUnmarked"), 1);
    EXPECT_EQ(InfoCount("----- OnNumberMarked"), 0);
    EXPECT_EQ(NumberText(card, {0, 2}).GetColor(), numberColor);
    // An unmark puts the normal tint back on the normal and highlighted states; the rest stays.
    Engine::ColorBlock unmarked = before;
    unmarked.highlightedColor = before.normalColor;
    // The whole colour block is compared, so a change to the pressed, disabled or selected colour
    // would fail here too.
    EXPECT_EQ(CellButton(card, {0, 2}).Colors(), unmarked);

    // The fade is linear over three seconds: after 1.5 seconds alpha is 1 - 1.5 / 3 = 0.5.
    Step(1.5);
    EXPECT_NEAR(select.GetColor().a, 0.5f, Tolerance);
    Step(1.5);
    // At the end of the fade alpha must be 0 with no frame's worth of rest, so the loose tolerance
    // is not used.
    EXPECT_FLOAT_EQ(select.GetColor().a, 0.0f);
    EXPECT_TRUE(select.GetObject().ActiveSelf()) << "the faded picture stays, invisible";
}

TEST_F(CardNumberViewTest, ARightTapDuringTheFadeOfAWrongOneEndsTheFadeAndKeepsTheMark) {
    BingoCardView& card = Ready();
    // The number is not called yet, so this starts the fade of the wrong picture.
    Tap(card, {1, 4});
    // One second in, the fade has two more seconds to run when the right tap arrives.
    Step(1.0);
    Call(card.NumbersOnCard()[1][4]);
    Tap(card, {1, 4});
    EXPECT_TRUE(card.CellAt(1, 4)->IsMarked());
    const Engine::Image& select = SelectImage(card, {1, 4});
    // The steps add up to four seconds after the right tap, which is past the time the old fade
    // would have ended. A fade still running would show in one of the passes.
    for (const double seconds : {0.0, 1.0, 3.0}) {
        SCOPED_TRACE(seconds);
        Step(seconds);
        StepFrame();
        EXPECT_TRUE(select.GetObject().ActiveSelf());
        EXPECT_EQ(select.GetSprite(), correctPicture);
        // White includes an alpha of 1, so this also fails if the old fade still lowers the
        // opacity.
        EXPECT_EQ(select.GetColor(), Engine::Color::White());
    }
}

TEST_F(CardNumberViewTest, AClaimDuringTheFadeOfAWrongTapEndsTheCrossInsteadOfFreezingIt) {
    BingoCardView& card = Ready();
    Tap(card, {2, 0});
    // The claim comes with about two thirds of the cross's opacity left.
    Step(1.0);
    Claim(card);
    Step(1.1);
    // The panel must be showing again first. While it is inactive, nothing below it is active in
    // the hierarchy, and the next check would prove nothing about the cross.
    ASSERT_TRUE(NumbersPanel(card).ActiveSelf());
    EXPECT_FALSE(SelectImage(card, {2, 0}).GetObject().ActiveInHierarchy());
    // The next wrong tap shows its cross afresh.
    Tap(card, {2, 0});
    EXPECT_TRUE(SelectImage(card, {2, 0}).GetObject().ActiveInHierarchy());
    EXPECT_NEAR(SelectImage(card, {2, 0}).GetColor().a, 1.0f, 0.01f);
}

TEST_F(CardNumberViewTest, ACalledNumberLightsTheCellsFaceAndCueUntilItIsMarked) {
    BingoCardView& card = Ready();
    CardNumberView& cell = *card.CellAt(1, 1);
    // This copy is taken before the call, so it holds the colours of a cell that is neither called
    // nor marked.
    const Engine::ColorBlock before = CellButton(card, {1, 1}).Colors();
    EXPECT_FALSE(CalledCue(card, {1, 1}).ActiveSelf());
    Call(card.NumbersOnCard()[1][1]);
    EXPECT_TRUE(cell.IsCalled());
    EXPECT_TRUE(CalledCue(card, {1, 1}).ActiveSelf());
    EXPECT_EQ(CellButton(card, {1, 1}).Colors().normalColor, CalledFace);
    // The call may change the normal colour but not the pressed one, because the daub tint is
    // taken from the pressed colour later.
    EXPECT_EQ(CellButton(card, {1, 1}).Colors().pressedColor, before.pressedColor);
    EXPECT_FALSE(CalledCue(card, {0, 0}).ActiveSelf()) << "only the called cell lights";
    Tap(card, {1, 1});
    EXPECT_FALSE(CalledCue(card, {1, 1}).ActiveSelf());
    // Marking replaces the called face directly with the daub tint; the original normal colour
    // does not come back in between.
    EXPECT_EQ(CellButton(card, {1, 1}).Colors().normalColor, before.pressedColor) << "the daub's tint";
}

TEST_F(CardNumberViewTest, ACalledNumberBlinksBlackRedBlackUntilARightTap) {
    BingoCardView& card = Ready();
    const int number = card.NumbersOnCard()[2][3];
    Call(number);
    // Each log line must appear once: of the 25 cells, only the one holding the number reacts.
    EXPECT_EQ(InfoCount("#### 2222 Higlight"), 1);
    EXPECT_EQ(InfoCount("^^^^^^^^^^^^^^ Inside this"), 1);
    const Engine::Text& highlight = HighlightText(card, {2, 3});

    // Black to red takes one second and red to black another. Red is therefore expected at 0.5, 1,
    // 0.5 and 0 after each half second, and at 0.5 again as the next round begins.
    Step(0.5);
    EXPECT_NEAR(Red(highlight), 0.5f, BlinkTolerance);
    // Green stays at exactly 0 in every phase, so no tolerance is needed.
    EXPECT_EQ(highlight.GetColor().g, 0.0f);
    Step(0.5);
    EXPECT_NEAR(Red(highlight), 1.0f, BlinkTolerance);
    Step(0.5);
    EXPECT_NEAR(Red(highlight), 0.5f, BlinkTolerance);
    Step(0.5);
    EXPECT_NEAR(Red(highlight), 0.0f, BlinkTolerance);
    Step(0.5);
    EXPECT_NEAR(Red(highlight), 0.5f, BlinkTolerance) << "the blink goes on";

    // The same number again does not start a second blink.
    GeneratedNumbersManager::spawnNumber.Raise(number);
    EXPECT_EQ(InfoCount("#### 2222 Higlight"), 1);

    Tap(card, {2, 3});
    EXPECT_EQ(highlight.GetColor(), Engine::Color::Black());
    EXPECT_FALSE(highlight.GetObject().ActiveSelf());
    // Counting from the call this is about 3.2 seconds, where a blink still running would be near
    // 0.8 red. The wait is also longer than one colour step, so a survivor could not hide between
    // steps.
    Step(0.7);
    EXPECT_EQ(highlight.GetColor(), Engine::Color::Black()) << "the tap stopped the blink";
}

TEST_F(CardNumberViewTest, BlinkingCellsChangeColourAFewTimesASecondAllInTheSameFrames) {
    BingoCardView& card = Ready();
    // The two cells lie in columns B and O, whose ranges do not overlap, so the numbers differ and
    // each call lights one cell.
    const int first = card.NumbersOnCard()[0][0];
    const int second = card.NumbersOnCard()[4][4];
    Call(first);
    Step(0.37); // the second cell starts out of step with the first
    Call(second);
    const Engine::Text& one = HighlightText(card, {0, 0});
    const Engine::Text& two = HighlightText(card, {4, 4});
    int changesOfOne = 0;
    int framesWithAChange = 0;
    Engine::Color lastOne = one.GetColor();
    Engine::Color lastTwo = two.GetColor();
    for (int frame = 0; frame < 120; ++frame) {
        StepFrame();
        const bool oneChanged = one.GetColor() != lastOne;
        const bool twoChanged = two.GetColor() != lastTwo;
        // Both cells must change in the same frame or not at all, although their blinks began at
        // different times.
        EXPECT_EQ(oneChanged, twoChanged) << "frame " << frame;
        changesOfOne += oneChanged;
        framesWithAChange += oneChanged || twoChanged;
        lastOne = one.GetColor();
        lastTwo = two.GetColor();
    }
    // Two seconds: ten steps, one colour each, still black to red and back.
    EXPECT_GE(changesOfOne, 9);
    EXPECT_LE(changesOfOne, 11);
    // Equal counts mean there was no frame in which the second cell changed alone.
    EXPECT_EQ(framesWithAChange, changesOfOne);
}

TEST_F(CardNumberViewTest, OtherNumbersAndNumbersCalledAfterTheGameAreIgnoredAndTheCellGoesOnListening) {
    BingoCardView& card = Ready();
    const int other = NumberNotOn(card);
    // Stops the test if no free number was found, since calling -1 would prove nothing.
    ASSERT_GT(other, 0);
    Call(other);
    EXPECT_EQ(InfoCount("#### 2222 Higlight"), 0);

    const int number = card.NumbersOnCard()[0][0];
    controller->gameOver = true;
    Call(number);
    Step(0.5);
    EXPECT_EQ(InfoCount("#### 2222 Higlight"), 0);
    // White is the highlight's colour before any blink. A started blink would have moved it into
    // the black to red range by now.
    EXPECT_EQ(HighlightText(card, {0, 0}).GetColor(), Engine::Color::White()) << "no blink";

    controller->gameOver = false;
    // The number is raised again once the game is no longer over. The blink it starts shows that
    // the ignored call did not end the cell's listening.
    GeneratedNumbersManager::spawnNumber.Raise(number);
    EXPECT_EQ(InfoCount("#### 2222 Higlight"), 1);
}

TEST_F(CardNumberViewTest, ARightTapOnACellThatNeverBlinkedStillMarksIt) {
    BingoCardView& card = Ready();
    const int number = card.NumbersOnCard()[4][2];
    // With the game over, the call below starts no blink. The tap must still count as right, so
    // marking cannot depend on the highlight having run.
    controller->gameOver = true;
    Call(number);
    Tap(card, {4, 2});
    EXPECT_EQ(card.MarkedNumbersMap()[4][2], number);
}

TEST_F(CardNumberViewTest, ASecondInitializeFailsAndChangesNothing) {
    BingoCardView& card = Ready();
    CardNumberView& cell = *card.CellAt(1, 1);
    const int number = cell.saveNumber;
    // Letter, row and number all differ from those of cell 1,1, whose number lies in 16 to 30. A
    // partial write before the exception would show in the checks below.
    EXPECT_TRUE(ThrowsWithMessage<Code::Infrastructure::Core::InvalidOperationException>(
        [&] { cell.Initialize(Code::Infrastructure::Models::BingoLetter::O, 4, 70); },
        "CardNumberView already initialzied"));
    EXPECT_EQ(cell.saveNumber, number);
    EXPECT_EQ(cell.VerticalIndex(), 1);
    EXPECT_EQ(NumberText(card, {1, 1}).GetText(), std::to_string(number));
}

TEST_F(CardNumberViewTest, LockedCellsIgnoreTapsUntilTheCardUnlocksThem) {
    Load();
    Deal(Code::Infrastructure::Layout::BingoCardsLayout::SingleCard);
    BingoCardView& card = *Cards().at(0);
    // The number is called first, so only the lock can be the reason that the tap does nothing.
    Call(card.NumbersOnCard()[0][1]);
    Tap(card, {0, 1});
    EXPECT_FALSE(card.CellAt(0, 1)->IsMarked());
    EXPECT_EQ(InfoCount("----- OnNumberMarked"), 0);

    // Unlocking goes through the shared collection, which the card joined while it was made.
    Code::Infrastructure::Collections::BingoCardsCollection::Default().EnableAllCards();
    Tap(card, {0, 1});
    EXPECT_TRUE(card.CellAt(0, 1)->IsMarked());
}

} // namespace
} // namespace Quendal::Tests
