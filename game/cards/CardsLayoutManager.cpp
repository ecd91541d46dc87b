/*
 * Places one to four dealt cards under the scene anchor made for that number. OnCreate hides the
 * four anchors, and a layout call then shows its own, puts the cards under it and gives them scale
 * and offset. OnCreate therefore has to run before the deal, or it would hide the cards along with
 * their anchor.
 */
#include "game/cards/CardsLayoutManager.h"

#include "engine/objects/Object.h"
#include "game/gameflow/Required.h"

namespace Quendal::Code::Infrastructure::Layout {

namespace {

constexpr Engine::Vec3 OneCardScale{1, 1, 1};
constexpr Engine::Vec3 TwoCardsScale{0.8f, 0.8f, 0.8f};
constexpr Engine::Vec3 ThreeCardsScale{0.6f, 0.6f, 1};
constexpr Engine::Vec3 FourCardsScale{0.55f, 0.55f, 1};

void Deactivate(const Engine::ObjectRef& anchor) {
    if (anchor)
        anchor->SetActive(false);
}

} // namespace

// Reads the same constants as the layout methods, so the two agree on a card's size. A single card
// and an unknown layout both get full scale.
Engine::Vec3 CardsLayoutManager::CardScale(BingoCardsLayout layout) {
    switch (layout) {
    case BingoCardsLayout::TwoCards:
        return TwoCardsScale;
    case BingoCardsLayout::ThreeCards:
        return ThreeCardsScale;
    case BingoCardsLayout::FourCards:
        return FourCardsScale;
    default:
        return OneCardScale;
    }
}

void CardsLayoutManager::OnCreate() {
    Deactivate(_singleCardLayout);
    Deactivate(_twoCardsLayout);
    Deactivate(_threeCardsLayout);
    Deactivate(_fourCardsLayout);
}

Engine::Vec2 CardsLayoutManager::AnchoredPositionOf(const Engine::ObjectRef& anchor) {
    // A missing anchor gives a default position here, whereas the layout methods require theirs.
    return anchor ? anchor->GetPlacement().AnchoredPosition() : Engine::Vec2{};
}

void CardsLayoutManager::Place(Engine::Object& anchor, Engine::Object& card, Engine::Vec3 scale,
                               Engine::Vec3 position) {
    // The parent comes first, as the local scale and position below are measured from it. They
    // replace whatever position the card was created with.
    card.SetParent(&anchor, false);
    card.GetPlacement().SetLocalScale(scale);
    card.GetPlacement().SetLocalPosition(position);
}

void CardsLayoutManager::LayoutOneCard(Engine::Object& firstCard) {
    Engine::Object& anchor = Core::Required(_singleCardLayout.Get(), "The layout anchor");
    anchor.SetActive(true);
    Place(anchor, firstCard, OneCardScale, {0, 150, 0});
}

void CardsLayoutManager::LayoutTwoCards(Engine::Object& firstCard, Engine::Object& secondCard) {
    Engine::Object& anchor = Core::Required(_twoCardsLayout.Get(), "The layout anchor");
    anchor.SetActive(true);
    // The offsets mirror each other, which puts the centres 640 units apart around the anchor.
    Place(anchor, firstCard, TwoCardsScale, {-320, 0, 0});
    Place(anchor, secondCard, TwoCardsScale, {320, 0, 0});
}

void CardsLayoutManager::LayoutThreeCards(Engine::Object& firstCard, Engine::Object& secondCard,
                                          Engine::Object& thirdCard) {
    Engine::Object& anchor = Core::Required(_threeCardsLayout.Get(), "The layout anchor");
    anchor.SetActive(true);
    Place(anchor, firstCard, ThreeCardsScale, {-470, 190, 0});
    // The middle card hangs 240 units lower than its neighbours, at -50 against 190.
    Place(anchor, secondCard, ThreeCardsScale, {0, -50, 0});
    Place(anchor, thirdCard, ThreeCardsScale, {470, 190, 0});
}

void CardsLayoutManager::LayoutFourCards(Engine::Object& firstCard, Engine::Object& secondCard,
                                         Engine::Object& thirdCard, Engine::Object& fourthCard) {
    Engine::Object& anchor = Core::Required(_fourCardsLayout.Get(), "The layout anchor");
    anchor.SetActive(true);
    // Cards fill the left column first, then the right one; the rows lie 440 units apart and the
    // columns 560.
    Place(anchor, firstCard, FourCardsScale, {-280, 250, 0});
    Place(anchor, secondCard, FourCardsScale, {-280, -190, 0});
    Place(anchor, thirdCard, FourCardsScale, {280, 250, 0});
    Place(anchor, fourthCard, FourCardsScale, {280, -190, 0});
}

} // namespace Quendal::Code::Infrastructure::Layout
