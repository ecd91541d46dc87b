/*
 * Checks the cards by the colours of pixels in frames drawn without a window. Each test opens a
 * display of a chosen size, loads and deals, brings the cards to a state, steps until it has
 * settled, then draws and reads the frame back into memory. The pixel helpers look only at that
 * last copy, so a change to the cards is not seen until the next frame is taken. Colours are
 * compared with a tolerance or as broad classes, because edges and scaling blend them.
 */
#include "content/art/Palette.h"
#include "content/cards/CardsSceneFixture.h"
#include "engine/core/Rect.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/RenderFixture.h"
#include "engine/ui/Text.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>
#include <memory>

namespace Quendal::Tests {
namespace {

using Code::Infrastructure::Layout::BingoCardsLayout;
using Code::Infrastructure::Views::BingoCardView;
using Engine::Testing::Pixel;

// Looks read back from the drawn frame. Set BINGO_SHOT_DIR to keep the frames as PNG files.
class CardsLookTest : public CardsSceneFixture {
protected:
    // Must run before any pixel is looked at, since it fills the copy the helpers read. Reading
    // back comes after drawing, and the new copy replaces the one before, so keep a pixel's value
    // if it is needed later.
    void Frame(const std::string& shotName) {
        Draw(shotName);
        frame = ReadFrame();
    }
    // A pixel at an offset in pixels from the rectangle's corner nearest the origin of the frame.
    Pixel At(const Engine::Rect& rect, int dx, int dy) const {
        // Fractions of the corner are cut off before the offset is added. The offset is not
        // checked against the rectangle, so callers choose ones that stay inside.
        return Engine::Testing::PixelOf(frame.get(), static_cast<int>(rect.x) + dx,
                                        static_cast<int>(rect.y) + dy);
    }
    // Counts the pixel rows that hold at least one matching pixel, which measures the height of a
    // glyph without knowing its shape. Three pixels are left out on each side to keep the cell's
    // border from counting: a rectangle at y 100, 30 high, is searched from row 103 to 126, so 24
    // is the most it can give.
    template <class Test> int RowsWith(const Engine::Rect& rect, Test test) const {
        int rows = 0;
        for (int y = static_cast<int>(rect.y) + 3; y < static_cast<int>(rect.y + rect.height) - 3; ++y) {
            bool found = false;
            for (int x = static_cast<int>(rect.x) + 3;
                 x < static_cast<int>(rect.x + rect.width) - 3 && !found; ++x)
                found = test(Engine::Testing::PixelOf(frame.get(), x, y));
            rows += found ? 1 : 0;
        }
        return rows;
    }
    // The three channels are summed, so 60, 60, 60 counts as dark with 180.
    static bool Dark(Pixel p) { return p.r + p.g + p.b < 200; }
    static bool Reddish(Pixel p) { return p.r > 120 && p.g < 60 && p.b < 60; }
    // Adding a half rounds to the nearest step, so 0.5 becomes 128. Alpha is dropped, so this
    // suits only opaque colours.
    static Pixel Of(Engine::Color c) {
        return {static_cast<int>(c.r * 255 + 0.5f), static_cast<int>(c.g * 255 + 0.5f),
                static_cast<int>(c.b * 255 + 0.5f)};
    }

    Surface frame{nullptr, SDL_FreeSurface};
};

TEST_F(CardsLookTest, OnTheSmallestWindowFourCardsShowNumbersTallEnoughToRead) {
    // The display is opened before the scene loads, because loading refreshes the output size on
    // an existing display.
    OpenDisplay(1280, 720);
    Load();
    Deal(BingoCardsLayout::FourCards);
    const auto cards = Cards();
    ASSERT_EQ(cards.size(), 4u);
    // Marked, called and merely tapped cells are mixed over the cards, so the numbers are measured
    // on a table in play.
    Mark(*cards[0], {{0, 0}, {1, 1}, {2, 2}});
    Call(cards[1]->NumbersOnCard()[3][3]);
    TapCell(*cards[2], {4, 0});
    Step(1.0);
    Frame("four-cards");

    for (const BingoCardView* card : cards) {
        // None of the taps above goes to column 4, so this cell's number is measured without a
        // daub.
        const Engine::Rect cell = PixelRect(card->CellAt(1, 4)->GetObject());
        EXPECT_GE(RowsWith(cell, Dark), 13) << "the number's glyphs stand at least 13 pixels tall";
    }
    // The called number blinks in red on its cell.
    EXPECT_GT(RowsWith(PixelRect(cards[1]->CellAt(3, 3)->GetObject()), Reddish), 8);
}

// The caption sits near the card's lower corner: the face's rounded corner, which shrinks with the
// card, leaves it standing whole on the cream face, left of its first letter too.
TEST_F(CardsLookTest, OnTheSmallestWindowFourCardsShowTheirToGoCaptionWhole) {
    // Used only to measure the text. The display draws with its own renderer.
    Engine::FontLibrary fonts;
    ASSERT_TRUE(fonts.Available());
    OpenDisplay(1280, 720);
    Load();
    Deal(BingoCardsLayout::FourCards);
    Step(0.1);
    Frame("four-cards-captions");
    for (const BingoCardView* card : Cards()) {
        const Engine::Object& caption = Part(*card, "ToGo/Caption");
        const auto& text = *caption.GetComponent<Engine::Text>();
        ASSERT_TRUE(caption.ActiveInHierarchy());
        int width = 0;
        int height = 0;
        ASSERT_EQ(TTF_SizeUTF8(fonts.Font(text.FontSize()), text.GetText().c_str(), &width, &height), 0);
        const Engine::Rect box = PixelRect(caption);
        // The text is measured in canvas units, but the box is in pixels. A box 120 pixels wide
        // for 240 units gives 0.5, so a text measured at 100 covers 50 pixels and, centred, starts
        // 35 from the box's left edge.
        const float pixelsPerUnit = box.width / caption.GetPlacement().RectSize().x;
        const float textLeft = box.x + (box.width - static_cast<float>(width) * pixelsPerUnit) / 2;
        // Three pixels left of the first letter, turned back into an offset from the box, which is
        // what the pixel lookup takes. In the example above that is 32.
        const int x = static_cast<int>(textLeft) - 3 - static_cast<int>(box.x);
        const int middle = static_cast<int>(box.height / 2);
        // Nine pixels in a column, so a rounded corner that cuts in above or below the middle is
        // found too.
        for (int dy = -4; dy <= 4; ++dy) {
            const Pixel p = At(box, x, middle + dy);
            EXPECT_GT(p.r + p.g + p.b, 600) << "the face beside the caption, " << dy << " from its middle";
        }
    }
}

TEST_F(CardsLookTest, AMarkedCellTakesTheDaubColourAndARingAndTheOthersStayWhite) {
    OpenDisplay(1920, 1080);
    Load();
    Deal(BingoCardsLayout::SingleCard);
    const BingoCardView& card = *Cards().at(0);
    Mark(card, {{0, 0}, {0, 1}, {0, 2}, {4, 4}});
    // Gives the marks time to settle before the frame is taken.
    Step(0.3);
    Frame("one-card");

    const Engine::Rect marked = PixelRect(card.CellAt(0, 1)->GetObject());
    // The cell right below the marked one, never called or tapped here, for comparison.
    const Engine::Rect plain = PixelRect(card.CellAt(1, 1)->GetObject());
    // Near a corner, clear of the number and of the ring.
    Engine::Testing::ExpectNear(At(marked, 12, 12), Of(Content::Palette::Daub), 16);
    EXPECT_GT(At(plain, 12, 12).g, 230);
    // The ring crosses the middle row of the cell left of the number.
    bool ring = false;
    // The ring's exact place isn't fixed by the test: one nearly white pixel anywhere in this
    // stretch is enough, and the search stops there.
    for (int dx = 6; dx < 22 && !ring; ++dx) {
        const Pixel p = At(marked, dx, static_cast<int>(marked.height / 2));
        ring = p.r > 235 && p.g > 235 && p.b > 235;
    }
    EXPECT_TRUE(ring);
}

TEST_F(CardsLookTest, TheOutcomePanelsCoverTheNumbers) {
    OpenDisplay(1920, 1080);
    Load();
    Deal(BingoCardsLayout::TwoCards);
    const auto cards = Cards();
    Mark(*cards[0], {{2, 0}, {2, 1}, {2, 2}, {2, 3}, {2, 4}});
    // The first card has a full row and wins. The second has no marks, so its claim fails, and
    // both panels stand in one frame.
    Claim(*cards[0]);
    Claim(*cards[1]);
    // Long enough for the panels to settle, and still within the second that they stay up.
    Step(0.6);
    Frame("outcomes");
    const Engine::Rect win = PixelRect(Part(*cards[0], "WinPanel"));
    const Engine::Rect bad = PixelRect(Part(*cards[1], "BadClaimPanel"));
    Engine::Testing::ExpectNear(At(win, 40, 60), Of(Content::Palette::Win), 24);
    Engine::Testing::ExpectNear(At(bad, 40, 60), Of(Content::Palette::BadClaim), 24);
}

TEST_F(CardsLookTest, TheResultPageDimsTheTable) {
    OpenDisplay(1920, 1080);
    Load();
    Deal(BingoCardsLayout::ThreeCards);
    Frame("three-cards");
    const Engine::Rect card = PixelRect(Cards().at(0)->GetObject());
    // The same point is read before and after, so the page is the only difference. A sum of 600
    // before must fall below 300.
    const Pixel before = At(card, 30, static_cast<int>(card.height / 2));
    board->ShowResultPage();
    StepFrame();
    Frame("result");
    const Pixel after = At(card, 30, static_cast<int>(card.height / 2));
    EXPECT_LT(after.r + after.g + after.b, (before.r + before.g + before.b) / 2);
}

} // namespace
} // namespace Quendal::Tests
