/*
 * Arranges one to four cards, with a separate method and a separate position for each count. The
 * cards are passed by reference, so the caller must have created as many as the method takes.
 */
#pragma once

#include "engine/core/Vec2.h"

namespace Engine {
// The methods only take references, so a forward declaration is enough and the engine's object
// header stays out.
class Object;
}

namespace Quendal::Code::Infrastructure::Layout::Interfaces {

class ICardsLayoutManager {
public:
    virtual ~ICardsLayoutManager() = default;
    virtual Engine::Vec2 SingleCardLayoutPosition() const = 0;
    virtual Engine::Vec2 TwoCardsLayoutPosition() const = 0;
    virtual Engine::Vec2 ThreeCardsLayoutPosition() const = 0;
    virtual Engine::Vec2 FourCardsLayoutPosition() const = 0;
    virtual void LayoutOneCard(Engine::Object& firstCard) = 0;
    virtual void LayoutTwoCards(Engine::Object& firstCard, Engine::Object& secondCard) = 0;
    virtual void LayoutThreeCards(Engine::Object& firstCard, Engine::Object& secondCard,
                                  Engine::Object& thirdCard) = 0;
    virtual void LayoutFourCards(Engine::Object& firstCard, Engine::Object& secondCard,
                                 Engine::Object& thirdCard, Engine::Object& fourthCard) = 0;
};

} // namespace Quendal::Code::Infrastructure::Layout::Interfaces
