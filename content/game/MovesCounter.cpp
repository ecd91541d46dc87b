/*
 * Builds the panel from back to front: caption and number first, then the last-ball strip that
 * covers the caption. The handler is added at the end, on the panel's own object, and is given the
 * number text and the strip to work with.
 */
#include "content/game/MovesCounter.h"

#include "content/art/Palette.h"
#include "content/art/Pictures.h"
#include "content/art/WidgetKit.h"
#include "content/game/GameScene.h"
#include "engine/objects/Object.h"
#include "engine/ui/CachedGroup.h"
#include "engine/ui/Image.h"
#include "game/gameflow/UIHandler.h"

#include <string>

namespace Quendal::Content {

namespace {
// Centred over the tube, under the pause button.
constexpr Engine::Vec2 PanelSize{250, 120};
// Measured from the parent's right edge to the panel's centre: at 250 wide it spans from 275 to 25
// left of that edge.
constexpr Engine::Vec2 PanelPosition{-150, 348};
} // namespace

Engine::Object& BuildMovesCounter(Engine::Object& parent) {
    // GameScene finds the panel by this name to mirror it for left-handed players, so a rename
    // must be made there too.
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
    // Starts at the same constant that GameScene gives the game manager as its ball allowance, so
    // the two agree from the start.
    auto& movesText =
        WidgetKit::Label(object, "MovesText", WidgetKit::Place::At({0, -15}, {PanelSize.x - 20, 72}),
                         std::to_string(GameScene::Moves), number);

    // Over the caption while one ball is left.
    Engine::Image& lastBall =
        WidgetKit::Panel(object, "LastBall", WidgetKit::Place::At({0, 33}, {PanelSize.x - 24, 40}),
                         Pictures::Panel({Palette::Win, Palette::WinDeep, Palette::WinDeep, 14, 2, false}));
    lastBall.SetRaycastTarget(false);
    WidgetKit::TextStyle lastBallText = WidgetKit::BodyText(28);
    WidgetKit::Label(lastBall.GetObject(), "Label", WidgetKit::Place::Fill(), "LAST BALL!", lastBallText);
    // Starts hidden, leaving the caption in view; the handler reaches it through LastBallCue.
    lastBall.GetObject().SetActive(false);

    auto& handler = object.AddComponent<Code::Scripts::UIHandler>();
    handler.MovesTxt = &movesText;
    handler.LastBallCue = &lastBall.GetObject();
    return object;
}

} // namespace Quendal::Content
