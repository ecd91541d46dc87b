#include "content/game/CardsArea.h"

#include "content/art/WidgetKit.h"
#include "content/game/CardTemplate.h"
#include "engine/objects/Object.h"
#include "engine/platform/Preferences.h"
#include "game/cards/BingoCardsFactory.h"
#include "game/cards/CardsLayoutManager.h"
#include "game/gameflow/Tags.h"
#include "game/progress/PrefsKeys.h"

#include <algorithm>
#include <string>

namespace Quendal::Content {

namespace {

using Code::Infrastructure::Core::BingoCardsFactory;
using Code::Infrastructure::Core::Tags;
using Code::Infrastructure::Layout::CardsLayoutManager;

// The area between the board and the tube where the cards stand, centred between the board's right
// edge (-664) and the balls-left panel's left edge (685), so that three cards keep the same margin
// from each.
constexpr Engine::Vec2 AreaSize{1324, 1080};
constexpr float AreaX = 10.5f;

// Each anchor sits where its layout's cards come out centred on the canvas: the layouts place
// their cards at fixed offsets that are not centred on the anchor (one card stands 150 above it,
// three form a V, four a grid whose top row stands higher than the bottom row sinks).
constexpr Engine::Vec2 SingleCardAnchor{0, -150};
constexpr Engine::Vec2 TwoCardsAnchor{0, 0};
constexpr Engine::Vec2 ThreeCardsAnchor{0, -70};
constexpr Engine::Vec2 FourCardsAnchor{0, -30};

Engine::Object& AddAnchor(Engine::Object& parent, std::string name, Engine::Vec2 position) {
    return WidgetKit::Group(parent, std::move(name), WidgetKit::Place::At(position, AreaSize));
}

} // namespace

void BuildCardsArea(Engine::Object& parent) {
    Engine::Object& area = WidgetKit::Group(parent, "CardsArea", WidgetKit::Place::At({AreaX, 0}, AreaSize));

    Engine::Object& factoryObject = area.AddChild("CardsFactory");
    factoryObject.SetTag(std::string(Tags::BingoCardsFactoryTag));
    auto& factory = factoryObject.AddComponent<BingoCardsFactory>();
    factory._bingoCardPrefab = MakeBingoCardTemplate();

    Engine::Object& layoutObject = WidgetKit::Group(area, "CardsLayout", WidgetKit::Place::At({}, AreaSize));
    layoutObject.SetTag(std::string(Tags::CardsLayoutManagerTag));
    auto& layout = layoutObject.AddComponent<CardsLayoutManager>();
    layout._singleCardLayout = &AddAnchor(layoutObject, "SingleCardLayout", SingleCardAnchor);
    layout._twoCardsLayout = &AddAnchor(layoutObject, "TwoCardsLayout", TwoCardsAnchor);
    layout._threeCardsLayout = &AddAnchor(layoutObject, "ThreeCardsLayout", ThreeCardsAnchor);
    layout._fourCardsLayout = &AddAnchor(layoutObject, "FourCardsLayout", FourCardsAnchor);
    // For the count chosen last, which the dialog offers first.
    const int cards =
        std::clamp(Engine::Preferences::GetInt(Code::Scripts::PrefsKeys::NumberOfCards, 1), 1, 4);
    factory._textsAhead = &BuildCardTextsAhead(
        layoutObject, CardsLayoutManager::CardScale(
                          static_cast<Code::Infrastructure::Layout::BingoCardsLayout>(cards - 1)));
}

} // namespace Quendal::Content
