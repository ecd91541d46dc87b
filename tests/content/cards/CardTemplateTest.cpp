/*
 * Drives bingo cards built by the real scene code and checks what a player would meet: where the
 * parts sit, which control a tap reaches, how a cell looks once called or marked, and what a claim
 * shows and plays. Each test loads the scene and deals through the fixture, then finds parts by
 * row and column or by path under the card. Input goes in as taps at canvas points and time passes
 * by stepped frames, so the order of taps, steps and checks is part of each test. Canvas y grows
 * upward here: a rectangle's y is its lower edge, and row 0 is the top row.
 */
#include "content/game/CardTemplate.h"

#include "content/art/Palette.h"
#include "content/cards/CardsSceneFixture.h"
#include "content/sound/Sounds.h"
#include "engine/audio/Audio.h"
#include "engine/core/Rect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputSystem.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace Quendal::Tests {
namespace {

using Code::Infrastructure::Layout::BingoCardsLayout;
using Code::Infrastructure::Views::BingoCardView;

// The middle row as {row, column} pairs. Marking all five completes a line, which makes the next
// claim a win.
const std::vector<std::pair<int, int>> Row2{{2, 0}, {2, 1}, {2, 2}, {2, 3}, {2, 4}};

class CardTemplateTest : public CardsSceneFixture {
protected:
    // Half as large again as the card's numbers.
    static int LargeLetters(const BingoCardView& card) {
        // The product is taken before the division and the result is cut to a whole number, so a
        // size of 41 asks for at least 61.
        return card.CellAt(0, 0)->GetObject().GetComponent<Engine::Text>()->FontSize() * 3 / 2;
    }
    // Loads a new world, so a second call in the same test would leave the first reference
    // dangling.
    BingoCardView& One() {
        Load();
        Deal(BingoCardsLayout::SingleCard);
        return *Cards().at(0);
    }
    // Names of the recorded clips, in the order they were recorded. Tests that compare the whole
    // list clear the record just before the claim, so that sounds from earlier calls and taps
    // don't count.
    std::vector<std::string> Clips() const {
        std::vector<std::string> clips;
        for (const auto& play : Engine::Audio::Played())
            clips.push_back(play.clip);
        return clips;
    }
};

TEST_F(CardTemplateTest, TheCardHoldsItsCellsInRowsAndColumnsMatchingTheirNamesUnderTheLetterHeads) {
    BingoCardView& card = One();
    // Sizes are in canvas units, not pixels: this test opens no display.
    const Engine::Rect face = card.GetObject().GetPlacement().WorldRect();
    EXPECT_NEAR(face.width, 640, 1);
    EXPECT_NEAR(face.height, 776, 1);

    const char* letters = "BINGO";
    for (int k = 0; k < 5; ++k) {
        const Engine::Object& head = Part(card, std::string("Heads/Head") + letters[k]);
        EXPECT_EQ(head.Find("Letter")->GetComponent<Engine::Text>()->GetText(), std::string(1, letters[k]));
        const Engine::Rect headRect = head.GetPlacement().WorldRect();
        const Engine::Rect cellRect = card.CellAt(0, k)->GetObject().GetPlacement().WorldRect();
        EXPECT_NEAR(headRect.x + headRect.width / 2, cellRect.x + cellRect.width / 2, 0.5f)
            << "head over column";
        // The head's lower edge is held against the cell's upper edge, with one unit of overlap
        // allowed.
        EXPECT_GT(headRect.y, cellRect.y + cellRect.height - 1) << "heads above the top row";
    }
    for (int r = 0; r < 5; ++r) {
        for (int k = 0; k < 5; ++k) {
            SCOPED_TRACE(std::to_string(r) + "," + std::to_string(k));
            const Engine::Object& cell = card.CellAt(r, k)->GetObject();
            // Compared by address: the cells must be direct children of the panel that a claim
            // hides, or they would stay visible behind the outcome.
            EXPECT_EQ(cell.Parent(), &Part(card, "NumbersPanel"));
            const Engine::Rect rect = cell.GetPlacement().WorldRect();
            // Each cell is compared only with its left and upper neighbours. Over the whole grid
            // this is enough to prove the order of rows and columns and that cells don't overlap
            // by more than half a unit.
            if (k > 0) {
                const Engine::Rect left = card.CellAt(r, k - 1)->GetObject().GetPlacement().WorldRect();
                EXPECT_GT(rect.x, left.x + left.width - 0.5f);
                EXPECT_NEAR(rect.y, left.y, 0.5f);
            }
            if (r > 0) {
                const Engine::Rect above = card.CellAt(r - 1, k)->GetObject().GetPlacement().WorldRect();
                // The upper edge of this cell may not pass the lower edge of the one above, since
                // a higher row index means a smaller y.
                EXPECT_LT(rect.y + rect.height, above.y + 0.5f);
                EXPECT_NEAR(rect.x, above.x, 0.5f);
            }
            EXPECT_TRUE(face.Contains({rect.x, rect.y}));
            EXPECT_TRUE(face.Contains({rect.x + rect.width, rect.y + rect.height}));
            // Stops before the child lookups below if the children are missing. Their order
            // matters: child 0 is the daub mark and child 1 the highlighted number, and other
            // tests reach them by these indexes.
            ASSERT_GE(cell.ChildCount(), 2u);
            EXPECT_NE(cell.Child(0).GetComponent<Engine::Image>(), nullptr);
            EXPECT_NE(cell.Child(1).GetComponent<Engine::Text>(), nullptr);
            EXPECT_EQ(cell.GetComponent<Engine::Button>()->Colors().pressedColor, Content::Palette::Daub);
        }
    }
    const auto* label = Part(card, "BingoButton/Label").GetComponent<Engine::Text>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetText(), "BINGO!");
}

// The control a tap at this canvas point reaches, or null.
const Engine::Object* ControlAt(Engine::Vec2 point) {
    // The object hit may be a picture or text inside a control, so the search climbs through the
    // parents to the first one with a button. A hit on nothing skips the loop and gives null.
    for (const Engine::Object* object = Engine::InputSystem::HitTest(point); object;
         object = object->Parent())
        if (object->GetComponent<Engine::Button>())
            return object;
    return nullptr;
}

// On four cards, the smallest, a tap in a gap between cells, or between the cells and the BINGO
// button, lands on the nearer control instead of on nothing.
TEST_F(CardTemplateTest, TapsInTheGapsBetweenCellsAndAboveTheButtonLandOnTheNearerControl) {
    Load();
    Deal(BingoCardsLayout::FourCards);
    for (const BingoCardView* card : Cards()) {
        // The centre cell has neighbours on every side. The bottom cell of the same column is the
        // one facing the button, so a single midX serves both vertical gaps.
        const Engine::Object& a = card->CellAt(2, 2)->GetObject();
        const Engine::Object& right = card->CellAt(2, 3)->GetObject();
        const Engine::Object& below = card->CellAt(3, 2)->GetObject();
        const Engine::Object& bottom = card->CellAt(4, 2)->GetObject();
        const Engine::Object& button = Part(*card, "BingoButton");
        const Engine::Rect ra = a.GetPlacement().WorldRect();
        const Engine::Rect rr = right.GetPlacement().WorldRect();
        const Engine::Rect rb = below.GetPlacement().WorldRect();
        const Engine::Rect rbottom = bottom.GetPlacement().WorldRect();
        const Engine::Rect rbutton = button.GetPlacement().WorldRect();
        const float midY = ra.y + ra.height / 2;
        const float midX = ra.x + ra.width / 2;
        // Right edge of one cell to left edge of the next. With a cell at x 100, 50 wide, and the
        // next at 158, the gap is 8: the tap at a quarter lands at 152, nearer the first, and the
        // one at three quarters at 156, nearer the second.
        const float gapX = rr.x - (ra.x + ra.width);
        // The cell below has the smaller y, so its upper edge is subtracted from this cell's lower
        // edge.
        const float gapY = ra.y - (rb.y + rb.height);
        const float gapButton = rbottom.y - (rbutton.y + rbutton.height);
        // Without a real gap the points below would fall inside the controls themselves and the
        // test would prove nothing.
        ASSERT_GT(gapX, 0);
        ASSERT_GT(gapY, 0);
        ASSERT_GT(gapButton, 0);
        EXPECT_EQ(ControlAt({ra.x + ra.width + gapX * 0.25f, midY}), &a);
        EXPECT_EQ(ControlAt({ra.x + ra.width + gapX * 0.75f, midY}), &right);
        EXPECT_EQ(ControlAt({midX, ra.y - gapY * 0.25f}), &a);
        EXPECT_EQ(ControlAt({midX, ra.y - gapY * 0.75f}), &below);
        // This point is equally far from four cells, so any control will do; only a miss is wrong.
        EXPECT_NE(ControlAt({ra.x + ra.width + gapX * 0.5f, ra.y - gapY * 0.5f}), nullptr)
            << "where four meet";
        EXPECT_EQ(ControlAt({midX, rbottom.y - gapButton * 0.25f}), &bottom);
        EXPECT_EQ(ControlAt({midX, rbottom.y - gapButton * 0.75f}), &button);
    }
}

TEST_F(CardTemplateTest, ACalledNumberBlinksAsItselfAndAMarkedCellTakesTheDaub) {
    BingoCardView& card = One();
    // The highlight is a second text over the cell, fetched once and followed through the call and
    // the tap.
    const auto* highlight = card.CellAt(1, 3)->GetObject().Child(1).GetComponent<Engine::Text>();
    const std::string number = std::to_string(card.NumbersOnCard()[1][3]);
    EXPECT_EQ(highlight->GetText(), number);
    EXPECT_EQ(highlight->GetColor().a, 0.0f) << "clear until called";

    Call(card.NumbersOnCard()[1][3]);
    // The alpha changes as the number blinks, so it is read at a fixed time after the call. A
    // different wait could catch it faded.
    Step(1.0);
    EXPECT_GT(highlight->GetColor().a, 0.99f);
    EXPECT_NEAR(highlight->GetColor().r, Content::Palette::Called.r, 0.02f) << "the palette's red";

    TapCell(card, {1, 3});
    const auto* face = card.CellAt(1, 3)->GetObject().GetComponent<Engine::Image>();
    // The tint is compared exactly below, so any fade to the daub colour has to be over within
    // this time.
    Step(0.2);
    EXPECT_EQ(face->Tint(), Content::Palette::Daub);
    EXPECT_FALSE(highlight->GetObject().ActiveSelf());
    EXPECT_TRUE(card.CellAt(1, 3)->GetObject().Child(0).ActiveSelf()) << "the daub mark shows";
}

TEST_F(CardTemplateTest, AWinningClaimShowsTheWinPanelWithItsSoundForOneSecondWithInputLocked) {
    BingoCardView& card = One();
    Mark(card, Row2);
    // This number is called but left unmarked. It is tapped after the panel closes, to show that
    // the card takes input again.
    const int number = card.NumbersOnCard()[0][0];
    Call(number);
    // Cleared after the marks and the extra call, so the list below can hold nothing but the
    // claim's own sound.
    Engine::Audio::ClearPlayed();
    const Code::Content::Sounds sounds;

    // No frame is stepped before the checks: the outcome, the sound and the panel must all follow
    // from the tap itself.
    Claim(card);

    EXPECT_TRUE(card.IsWinBingo());
    EXPECT_EQ(Clips(), std::vector<std::string>{sounds.WinArpeggio().Name()});
    Engine::Object& panel = Part(card, "WinPanel");
    EXPECT_TRUE(panel.ActiveInHierarchy());
    EXPECT_FALSE(Part(card, "NumbersPanel").ActiveSelf());
    EXPECT_EQ(panel.Find("Title")->GetComponent<Engine::Text>()->GetText(), "BINGO!");
    EXPECT_GE(panel.Find("Title")->GetComponent<Engine::Text>()->FontSize(), LargeLetters(card));

    Step(0.5);
    // A second tap on the button halfway through the panel's time. Had it been accepted, another
    // clip would have been recorded.
    Claim(card);
    EXPECT_EQ(Clips().size(), 1u) << "the button is locked";
    // The steps add up to 0.95 seconds here, with the panel still up, and to 1.05 after the next
    // one, with it gone. Together they pin its time to one second, give or take 0.05.
    Step(0.45);
    EXPECT_TRUE(panel.ActiveSelf());
    Step(0.1);
    EXPECT_FALSE(panel.ActiveSelf());
    EXPECT_TRUE(Part(card, "NumbersPanel").ActiveSelf());
    // The map holds the number only if this tap was accepted, so the lock must have ended with the
    // panel.
    TapCell(card, {0, 0});
    EXPECT_EQ(card.MarkedNumbersMap()[0][0], number);
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(card.MarkedNumbersMap()[2][k], card.NumbersOnCard()[2][k]) << "marks kept";
}

TEST_F(CardTemplateTest, AClaimWithoutALineShowsTheBadClaimPanelWithTheBuzz) {
    BingoCardView& card = One();
    // Two cells of the five in the row, so there are marks but no complete line.
    Mark(card, {{2, 0}, {2, 1}});
    Engine::Audio::ClearPlayed();
    const Code::Content::Sounds sounds;

    Claim(card);

    EXPECT_FALSE(card.IsWinBingo());
    EXPECT_EQ(Clips(), std::vector<std::string>{sounds.BadClaimBuzz().Name()});
    Engine::Object& panel = Part(card, "BadClaimPanel");
    EXPECT_TRUE(panel.ActiveInHierarchy());
    EXPECT_FALSE(Part(card, "WinPanel").ActiveSelf());
    EXPECT_GE(panel.Find("Title")->GetComponent<Engine::Text>()->FontSize(), LargeLetters(card));
    // Just past the one second that the panel stays up.
    Step(1.05);
    EXPECT_FALSE(panel.ActiveSelf());
    EXPECT_TRUE(Part(card, "NumbersPanel").ActiveSelf());
}

} // namespace
} // namespace Quendal::Tests
