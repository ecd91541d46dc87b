#include "content/cards/CardsSceneFixture.h"
#include "engine/render/DisplayList.h"
#include "engine/ui/Image.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace Quendal::Tests {
namespace {

using Code::Infrastructure::Layout::BingoCardsLayout;

// The drawing hints the cards bear, each held to the rule that chose it (written where the card
// applies it): what seldom changes is a cached group, what changes every frame inside it is a
// live part, and a panel shown at a moment that must not stutter is made ready while hidden.
class CardsDrawingHintsTest : public CardsSceneFixture {
protected:
    void SetUp() override {
        CardsSceneFixture::SetUp();
        OpenDisplay(1280, 720);
        display->GetRenderer().CheckMarks(
            [this](const Engine::Object& group) { unmarked.push_back(group.Name()); });
        Load();
        Deal(BingoCardsLayout::FourCards);
        // The first frame meets the cards' groups, the next ones make their textures, a few a frame.
        for (int frame = 0; frame < 12; ++frame) {
            StepFrame();
            Frame();
        }
    }
    void TearDown() override {
        EXPECT_EQ(unmarked, std::vector<std::string>{}) << "a change that marked no group";
        CardsSceneFixture::TearDown();
    }
    // A frame, then what it noted to prepare ahead made (as the frames after it make it).
    void Frame() {
        display->Draw(*world);
        display->GetRenderer().FinishAhead();
    }
    std::uint64_t LayersDrawn() const { return display->GetRenderer().Stats().layersDrawn; }
    // Made on the frame path: those prepared ahead are not counted.
    std::uint64_t Made() {
        return display->GetRenderer().Sprites().Rasterizations() +
               display->GetRenderer().Texts().Rasterizations();
    }

    std::vector<std::string> unmarked;
};

TEST_F(CardsDrawingHintsTest, ANumberBlinkingOnTheCardsRedrawsNoCardsPicture) {
    const auto cards = Cards();
    Call(cards[0]->NumbersOnCard()[2][1]);
    StepFrame();
    Frame(); // the call lights its cell: that card's picture is drawn again
    const std::uint64_t layers = LayersDrawn();
    for (int frame = 0; frame < 60; ++frame) {
        StepFrame();
        Frame();
    }
    EXPECT_EQ(LayersDrawn(), layers) << "the blink is drawn over the cards' pictures";
}

TEST_F(CardsDrawingHintsTest, TheFrameThatShowsAClaimsPanelMakesNoPictureOrText) {
    const auto cards = Cards();
    const std::uint64_t made = Made();
    Claim(*cards[1]);
    StepFrame();
    Frame();
    EXPECT_EQ(Made(), made) << "the panel was made while it waited";
}

TEST_F(CardsDrawingHintsTest, AWinsCelebrationMakesNoPictureAsItPlays) {
    const auto cards = Cards();
    Mark(*cards[1], {{2, 0}, {2, 1}, {2, 2}, {2, 3}, {2, 4}});
    // The daubs' marks and splashes settle first.
    for (int frame = 0; frame < 40; ++frame) {
        StepFrame();
        Frame();
    }
    // The button's glow breathes while the line waits for its claim, drawn from one picture.
    ASSERT_TRUE(cards[1]->Glowing());
    const std::uint64_t waiting = display->GetRenderer().Sprites().Rasterizations();
    for (int frame = 0; frame < 30; ++frame) {
        StepFrame();
        Frame();
    }
    EXPECT_EQ(display->GetRenderer().Sprites().Rasterizations(), waiting);
    // The stroke over the line, shown when the numbers come back after the claim, is made once the
    // line is complete.
    const Engine::Object& strike = *cards[1]->_winLineStrikes[2];
    const SDL_Rect drawn =
        Engine::SnapToPixels(display->GetRenderer().Mapping().ToPixelRect(strike.GetPlacement().WorldRect()));
    EXPECT_TRUE(display->GetRenderer().Sprites().Has(strike.GetComponent<Engine::Image>()->GetSprite(),
                                                     drawn.w, drawn.h));
    const std::uint64_t made = Made();
    Claim(*cards[1]);
    StepFrame();
    Frame();
    ASSERT_TRUE(cards[1]->IsWinBingo());
    EXPECT_EQ(Made(), made) << "the frame glow and the burst's pieces were made while they waited";
    // The pieces grow as they fly, the glow fades: drawn from the pictures made, not remade.
    const std::uint64_t pictures = display->GetRenderer().Sprites().Rasterizations();
    int frames = 0;
    for (; cards[1]->_winBurst->Playing() && frames < 120; ++frames) {
        StepFrame();
        Frame();
    }
    EXPECT_GT(frames, 30);
    EXPECT_EQ(display->GetRenderer().Sprites().Rasterizations(), pictures);
}

} // namespace
} // namespace Quendal::Tests
