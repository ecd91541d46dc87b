/*
 * Declares the component that tells where the layout for each card count sits and lays out one to
 * four cards. The scene supplies one anchor per card count. The position getters share one helper
 * and differ only in the anchor they hand it, and each layout method takes exactly as many cards
 * as it places.
 */
#pragma once

#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"
#include "engine/objects/Component.h"
#include "engine/objects/Ref.h"
#include "game/gameflow/BingoCardsLayout.h"
#include "game/gameflow/ICardsLayoutManager.h"

namespace Quendal::Code::Infrastructure::Layout {

// Hangs the cards of a game under the anchor for their count, at fixed scales and positions.
class CardsLayoutManager : public Engine::Component, public Interfaces::ICardsLayoutManager {
public:
    // Set by the scene.
    Engine::ObjectRef _singleCardLayout;
    Engine::ObjectRef _twoCardsLayout;
    Engine::ObjectRef _threeCardsLayout;
    Engine::ObjectRef _fourCardsLayout;

    // Nothing is stored between calls: each getter passes its anchor on afresh. When adding a
    // layout, keep the getter, anchor and card count paired.
    Engine::Vec2 SingleCardLayoutPosition() const override { return AnchoredPositionOf(_singleCardLayout); }
    Engine::Vec2 TwoCardsLayoutPosition() const override { return AnchoredPositionOf(_twoCardsLayout); }
    Engine::Vec2 ThreeCardsLayoutPosition() const override { return AnchoredPositionOf(_threeCardsLayout); }
    Engine::Vec2 FourCardsLayoutPosition() const override { return AnchoredPositionOf(_fourCardsLayout); }

    // Cards come by reference, so the caller must have every card before it asks for a layout.
    void LayoutOneCard(Engine::Object& firstCard) override;
    void LayoutTwoCards(Engine::Object& firstCard, Engine::Object& secondCard) override;
    void LayoutThreeCards(Engine::Object& firstCard, Engine::Object& secondCard,
                          Engine::Object& thirdCard) override;
    void LayoutFourCards(Engine::Object& firstCard, Engine::Object& secondCard, Engine::Object& thirdCard,
                         Engine::Object& fourthCard) override;

    void OnCreate() override;
    // The scale a layout gives each of its cards.
    static Engine::Vec3 CardScale(BingoCardsLayout layout);

private:
    // Static, so the result depends on the anchor passed in and not on the current layout.
    static Engine::Vec2 AnchoredPositionOf(const Engine::ObjectRef& anchor);
    static void Place(Engine::Object& anchor, Engine::Object& card, Engine::Vec3 scale,
                      Engine::Vec3 position);
};

} // namespace Quendal::Code::Infrastructure::Layout
