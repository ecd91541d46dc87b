#include "content/game/MovesCounter.h"

#include "content/art/Palette.h"
#include "content/art/Pictures.h"
#include "content/art/WidgetKit.h"
#include "engine/objects/Object.h"
#include "engine/ui/CachedGroup.h"
#include "engine/ui/Image.h"
#include "game/gameflow/UIHandler.h"

namespace Quendal::Content {

namespace {
// Centred over the tube, under the pause button.
constexpr Engine::Vec2 PanelSize{250, 120};
constexpr Engine::Vec2 PanelPosition{-150, 348};
} // namespace

Engine::Object& BuildMovesCounter(Engine::Object& parent) {
    Engine::Image& panel =
        WidgetKit::Panel(parent, "MovesPanel", {PanelPosition, PanelSize, WidgetKit::Right, {0.5f, 0.5f}},
                         Pictures::CardPanel());
    panel.SetRaycastTarget(false);
    Engine::Object& object = panel.GetObject();
    object.AddComponent<Engine::CachedGroup>();

    WidgetKit::TextStyle caption = WidgetKit::BodyText(26);
    caption.color = Palette::TextMuted;
    WidgetKit::Label(object, "Caption", WidgetKit::Place::At({0, 33}, {PanelSize.x - 20, 32}), "BALLS LEFT",
                     caption);

    WidgetKit::TextStyle number = WidgetKit::HeadingText(64);
    auto& movesText = WidgetKit::Label(object, "MovesText",
                                       WidgetKit::Place::At({0, -15}, {PanelSize.x - 20, 72}), {}, number);

    auto& handler = object.AddComponent<Code::Scripts::UIHandler>();
    handler.MovesTxt = &movesText;
    return object;
}

} // namespace Quendal::Content
