/*
 * Checks where the factory puts the cards of each layout. For a valid layout it activates one
 * anchor, hangs the cards under it with fixed scales and positions, and registers them with the
 * shared collection at once. The game manager's list follows only when a frame is stepped, so the
 * tests look at it before and after that frame. Values outside the four layouts must leave
 * everything as it was.
 */
#include "game/cards/BingoCardsCollection.h"
#include "game/cards/CardFixture.h"
#include "game/gameflow/BingoCardsLayout.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace Quendal::Tests {
namespace {

using Code::Infrastructure::Collections::BingoCardsCollection;
using Code::Infrastructure::Layout::BingoCardsLayout;
using Code::Infrastructure::Views::BingoCardView;

// One layout with its expected result.
struct LayoutCase {
    std::string name;
    BingoCardsLayout layout;
    // Index into the fixture's anchors; the other three must stay inactive.
    std::size_t anchor;
    Engine::Vec3 scale;
    std::vector<Engine::Vec2> positions; // in the order the cards were made
};

// GoogleTest finds this overload by argument lookup and prints the name in failure messages
// instead of the raw bytes of the struct.
void PrintTo(const LayoutCase& c, std::ostream* os) {
    *os << c.name;
}

class CardsLayoutTest : public CardFixture, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(CardsLayoutTest, CardsHangUnderTheirAnchorAtFixedScalesAndPositionsInTheOrderMade) {
    const LayoutCase& c = GetParam();
    Load();
    for (Engine::Object* anchor : anchors)
        EXPECT_FALSE(anchor->ActiveSelf());
    // Loading already writes this line, so the count is taken as a base and only the growth is
    // compared later.
    const int generators = log.Count(Engine::LogLevel::Error, "----------- BingoNumbersGenerator");

    factory->CreateAndLayout(c.layout);

    const auto cards = Cards();
    // A hard stop, because the loop uses the same index for the cards and the expected positions.
    ASSERT_EQ(cards.size(), c.positions.size());
    for (std::size_t i = 0; i < cards.size(); ++i) {
        SCOPED_TRACE("card " + std::to_string(i));
        const Engine::Placement& placement = cards[i]->GetObject().GetPlacement();
        EXPECT_EQ(cards[i]->GetObject().Parent(), anchors[c.anchor]);
        EXPECT_EQ(placement.LocalPosition(), (Engine::Vec3{c.positions[i].x, c.positions[i].y, 0}));
        EXPECT_EQ(placement.LocalScale(), c.scale);
    }
    for (std::size_t a = 0; a < anchors.size(); ++a)
        EXPECT_EQ(anchors[a]->ActiveSelf(), a == c.anchor) << "anchor " << a;
    // The anchors' own places are only read.
    for (std::size_t a = 0; a < anchors.size(); ++a)
        EXPECT_EQ(anchors[a]->GetPlacement().AnchoredPosition(), (Engine::Vec2{0, -10.0f * (a + 1)}));
    // Each card made its own numbers generator and joined the collection while it was made; the
    // game's card list takes them only at their first frame.
    EXPECT_EQ(log.Count(Engine::LogLevel::Error, "----------- BingoNumbersGenerator"),
              generators + static_cast<int>(cards.size()));
    EXPECT_EQ(BingoCardsCollection::Default().Count(), cards.size());
    EXPECT_TRUE(gameManager->BingoCardViewList.empty());
    // One frame is enough for the cards to enter the list, and in the order they were made.
    StepFrame();
    EXPECT_EQ(gameManager->BingoCardViewList, cards);
}

// With four cards the order goes column by column: both cards at x = -280 first, then both at x =
// 280. The last argument names each test after its case.
INSTANTIATE_TEST_SUITE_P(
    Layouts, CardsLayoutTest,
    ::testing::Values(
        LayoutCase{"One", BingoCardsLayout::SingleCard, 0, {1, 1, 1}, {{0, 150}}},
        LayoutCase{"Two", BingoCardsLayout::TwoCards, 1, {0.8f, 0.8f, 0.8f}, {{-320, 0}, {320, 0}}},
        LayoutCase{
            "Three", BingoCardsLayout::ThreeCards, 2, {0.6f, 0.6f, 1}, {{-470, 190}, {0, -50}, {470, 190}}},
        LayoutCase{"Four",
                   BingoCardsLayout::FourCards,
                   3,
                   {0.55f, 0.55f, 1},
                   {{-280, 250}, {-280, -190}, {280, 250}, {280, -190}}}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) { return info.param.name; });

class CardsLayoutOutOfRangeTest : public CardFixture, public ::testing::WithParamInterface<int> {};

TEST_P(CardsLayoutOutOfRangeTest, AValueOutsideTheFourLayoutsMakesNoCardAndActivatesNoAnchor) {
    Load();
    // Remembers the length of the log, so that error lines written while loading are not held
    // against the call below.
    const std::size_t lines = log.Lines().size();
    factory->CreateAndLayout(static_cast<BingoCardsLayout>(GetParam()));
    // A card made by mistake could reach the game's list only at its first frame, so one is run
    // before checking.
    StepFrame();
    EXPECT_TRUE(Cards().empty());
    for (Engine::Object* anchor : anchors)
        EXPECT_FALSE(anchor->ActiveSelf());
    EXPECT_EQ(BingoCardsCollection::Default().Count(), 0u);
    for (std::size_t i = lines; i < log.Lines().size(); ++i)
        EXPECT_NE(log.Lines()[i].level, Engine::LogLevel::Error) << log.Lines()[i].text;
}

// -1 and 4 lie directly outside the valid values 0 to 3, and 99 lies far from them.
INSTANTIATE_TEST_SUITE_P(Values, CardsLayoutOutOfRangeTest, ::testing::Values(-1, 4, 99));

TEST_F(CardFixture, OneCallerAndFourCardsWriteTheGeneratorLineFiveTimes) {
    Load();
    factory->CreateAndLayout(BingoCardsLayout::FourCards);
    // Loading accounts for one line and each of the four cards for one more.
    EXPECT_EQ(log.Count(Engine::LogLevel::Error, "----------- BingoNumbersGenerator"), 5);
}

TEST_F(CardFixture, TheNamedOperationTakesTheLayoutAsItsValue) {
    Load();
    // The operation gets a plain number: 2 is the layout with three cards, which hang under the
    // anchor at index 2.
    ASSERT_TRUE(factory->CallOperation("CreateAndLayout", 2));
    EXPECT_EQ(Cards().size(), 3u);
    EXPECT_TRUE(anchors[2]->ActiveSelf());
}

} // namespace
} // namespace Quendal::Tests
