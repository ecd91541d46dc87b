#include "content/cards/CardsSceneFixture.h"
#include "engine/core/Rect.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

namespace Quendal::Tests {
namespace {

using Code::Infrastructure::Layout::BingoCardsLayout;
using Code::Infrastructure::Views::BingoCardView;

class CardsLookTest : public CardsSceneFixture {};

TEST_F(CardsLookTest, FourCardsOnTheSmallestWindowStayApartAndReadable) {
    OpenDisplay(1280, 720);
    Load();
    Deal(BingoCardsLayout::FourCards);
    const auto cards = Cards();
    ASSERT_EQ(cards.size(), 4u);
    Mark(*cards[0], {{0, 0}, {1, 1}, {2, 2}});
    Call(cards[1]->NumbersOnCard()[3][3]);
    TapCell(*cards[2], {4, 0});
    Step(0.4);
    Draw("four-cards");
}

TEST_F(CardsLookTest, OneCard) {
    OpenDisplay(1920, 1080);
    Load();
    Deal(BingoCardsLayout::SingleCard);
    const auto cards = Cards();
    Mark(*cards[0], {{0, 0}, {0, 1}, {0, 2}, {4, 4}});
    Call(cards[0]->NumbersOnCard()[3][3]);
    Step(0.6);
    Draw("one-card");
}

TEST_F(CardsLookTest, Outcomes) {
    OpenDisplay(1920, 1080);
    Load();
    Deal(BingoCardsLayout::TwoCards);
    const auto cards = Cards();
    Mark(*cards[0], {{2, 0}, {2, 1}, {2, 2}, {2, 3}, {2, 4}});
    Claim(*cards[0]);
    Claim(*cards[1]);
    Step(0.6);
    Draw("outcomes");
}

TEST_F(CardsLookTest, ThreeCardsAndResult) {
    OpenDisplay(1920, 1080);
    Load();
    Deal(BingoCardsLayout::ThreeCards);
    Draw("three-cards");
    board->ShowResultPage();
    StepFrame();
    Draw("result");
}

} // namespace
} // namespace Quendal::Tests
