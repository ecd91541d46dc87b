/*
 * Deals one to four cards: each is cloned from the template, then the whole set goes to the layout
 * manager in a single call. CreateAndLayout picks the deal by layout and afterwards tells the
 * texts made ahead that they are no longer expected. The layout manager is looked up through the
 * locator at each use, so it must be registered there before a deal.
 */
#include "game/cards/BingoCardsFactory.h"

#include "engine/objects/Object.h"
#include "engine/objects/World.h"
#include "engine/ui/ShownLater.h"
#include "game/gameflow/CoreGameObjectsLocator.h"
#include "game/gameflow/Required.h"

namespace Quendal::Code::Infrastructure::Core {

using Layout::BingoCardsLayout;

namespace {

Layout::Interfaces::ICardsLayoutManager& LayoutManager() {
    return Required(CoreGameObjectsLocator::Default().CardsLayoutManager(), "The cards layout manager");
}

Engine::Vec3 At(Engine::Vec2 position) {
    return {position.x, position.y, 0};
}

} // namespace

BingoCardsFactory::BingoCardsFactory() {
    // Scene bindings find the method by this string, so renaming it breaks them.
    Expose("CreateAndLayout", &BingoCardsFactory::CreateAndLayoutFromValue);
}

void BingoCardsFactory::CreateAndLayoutFromValue(int layout) {
    // The cast does not check its value: a number that matches no layout reaches the default
    // branch below and deals no card.
    CreateAndLayout(static_cast<BingoCardsLayout>(layout));
}

void BingoCardsFactory::CreateAndLayout(BingoCardsLayout layout) {
    switch (layout) {
    case BingoCardsLayout::SingleCard:
        CreateAndLayoutOne();
        break;
    case BingoCardsLayout::TwoCards:
        CreateAndLayoutTwo();
        break;
    case BingoCardsLayout::ThreeCards:
        CreateAndLayoutThree();
        break;
    case BingoCardsLayout::FourCards:
        CreateAndLayoutFour();
        break;
    default:
        break;
    }
    // What the cards do not show goes with the unused texts.
    if (_textsAhead)
        if (auto* ahead = _textsAhead->GetComponent<Engine::ShownLater>())
            ahead->SetExpected(false);
}

Engine::Object& BingoCardsFactory::InstantiateCard(Engine::Vec3 position) {
    // The position is only a starting point, since the layout call that follows moves the card
    // under its anchor.
    return GetObject().GetWorld().Instantiate(_bingoCardPrefab, position, nullptr);
}

void BingoCardsFactory::CreateAndLayoutOne() {
    Engine::Object& first = InstantiateCard(At(LayoutManager().SingleCardLayoutPosition()));
    LayoutManager().LayoutOneCard(first);
}

void BingoCardsFactory::CreateAndLayoutTwo() {
    // Both cards start on the same spot; LayoutTwoCards then sets them apart, at -320 and 320.
    Engine::Object& first = InstantiateCard(At(LayoutManager().TwoCardsLayoutPosition()));
    Engine::Object& second = InstantiateCard(At(LayoutManager().TwoCardsLayoutPosition()));
    LayoutManager().LayoutTwoCards(first, second);
}

void BingoCardsFactory::CreateAndLayoutThree() {
    Engine::Object& first = InstantiateCard(At(LayoutManager().ThreeCardsLayoutPosition()));
    Engine::Object& second = InstantiateCard(At(LayoutManager().ThreeCardsLayoutPosition()));
    Engine::Object& third = InstantiateCard(At(LayoutManager().ThreeCardsLayoutPosition()));
    LayoutManager().LayoutThreeCards(first, second, third);
}

void BingoCardsFactory::CreateAndLayoutFour() {
    Engine::Object& first = InstantiateCard(At(LayoutManager().FourCardsLayoutPosition()));
    Engine::Object& second = InstantiateCard(At(LayoutManager().FourCardsLayoutPosition()));
    Engine::Object& third = InstantiateCard(At(LayoutManager().FourCardsLayoutPosition()));
    Engine::Object& fourth = InstantiateCard(At(LayoutManager().FourCardsLayoutPosition()));
    // The order of the arguments decides the places: first and second fill the left column from
    // the top, third and fourth the right one.
    LayoutManager().LayoutFourCards(first, second, third, fourth);
}

} // namespace Quendal::Code::Infrastructure::Core
