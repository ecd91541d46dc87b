#pragma once

#include "engine/core/Vec3.h"
#include "engine/objects/Component.h"
#include "engine/objects/Ref.h"
#include "engine/objects/Template.h"
#include "game/gameflow/IBingoCardsFactory.h"

namespace Engine {
class Object;
}

namespace Quendal::Code::Infrastructure::Core {

// Clones the card template once per card and hands the cards to the layout manager.
class BingoCardsFactory : public Engine::Component, public Interfaces::IBingoCardsFactory {
public:
    BingoCardsFactory();

    // Set by the scene.
    Engine::Template _bingoCardPrefab;
    // Optional: the cards' texts made ahead of the deal (ShownLater), no longer wanted after it.
    Engine::ObjectRef _textsAhead;

    void CreateAndLayout(Layout::BingoCardsLayout layout) override;

private:
    // The named form, for scene bindings and automation, which pass the layout as its value.
    void CreateAndLayoutFromValue(int layout);
    Engine::Object& InstantiateCard(Engine::Vec3 position);
    void CreateAndLayoutOne();
    void CreateAndLayoutTwo();
    void CreateAndLayoutThree();
    void CreateAndLayoutFour();
};

} // namespace Quendal::Code::Infrastructure::Core
