/*
 * Builds the frame that menu pages share, and two coin widgets that can also be used alone. Build
 * stacks the backdrop, the dimmer and the panel, then puts the heading, BACK, an optional STORE
 * and the coin badge along the panel's top. It binds no clicks: the caller gets the buttons back
 * and subscribes its own handler. CoinBadge registers its text with the store page handler, while
 * CoinAmount shows a fixed amount and registers nothing.
 */
#include "content/menu/PageFrame.h"

#include "content/art/Palette.h"
#include "content/art/Pictures.h"
#include "content/menu/MenuScene.h"
#include "engine/objects/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/menu/StorePageHandler.h"

namespace Quendal::Content {

using Place = WidgetKit::Place;

// Content belongs on the returned panel, not on the page. The store pointer is null when withStore
// is false, so a caller may use it unchecked only after passing true.
PageFrame::Parts PageFrame::Build(Engine::Object& page, const std::string& heading, Engine::Vec2 panelSize,
                                  bool withStore, StorePageHandler& coinsOwner) {
    WidgetKit::Apply(page, Place::Fill());
    // The scene's background again under the dimmed surround: a page shown over another (the setup
    // page over the main menu, after PLAY AGAIN) hides it, as when it is closed.
    WidgetKit::Picture(page, "Backdrop", Place::Fill(), MenuScene::Background(), Engine::Color::White(),
                       false)
        .SetRaycastTarget(false);
    WidgetKit::Dimmer(page, "Dim");
    Engine::Image& panel =
        WidgetKit::Panel(page, "Panel", Place::At({0, 0}, panelSize), Pictures::DialogPanel());
    Engine::Object& face = panel.GetObject();
    WidgetKit::Label(face, "Heading", Place::At({0, -TopBarInset}, {640, TopBarHeight}, WidgetKit::Top),
                     heading, WidgetKit::HeadingText(56));

    WidgetKit::ButtonStyle backStyle = WidgetKit::SecondaryButton();
    backStyle.icon = Pictures::BackArrow();
    backStyle.label = WidgetKit::LightText(40);
    Engine::Button& back = WidgetKit::Button(
        face, "BackButton", Place::At({40, -TopBarInset}, {230, TopBarHeight}, WidgetKit::TopLeft), "BACK",
        backStyle);

    Engine::Button* store = nullptr;
    // Without STORE the badge takes the corner, 40 from the edge. With it, the button covers 40 to
    // 300 from the edge, so the badge starts at 320 and leaves a gap of 20.
    float coinsRight = -40;
    if (withStore) {
        store = &WidgetKit::Button(face, "StoreButton",
                                   Place::At({-40, -TopBarInset}, {260, TopBarHeight}, WidgetKit::TopRight),
                                   "STORE", WidgetKit::CoinButton());
        coinsRight = -320;
    }
    CoinBadge(face, Place::At({coinsRight, -TopBarInset}, {270, TopBarHeight}, WidgetKit::TopRight),
              coinsOwner);
    return {face, back, store};
}

// Sizes its parts from the place it is given. At 270 by 104 the coin is 104 - 16 = 88 across and
// the text box 270 - 104 - 20 = 146 wide, so a place must be clearly wider than it is high.
Engine::Text& PageFrame::CoinBadge(Engine::Object& parent, const Place& place, StorePageHandler& coinsOwner) {
    Pictures::PanelStyle pill{Palette::PanelDeep, Palette::PanelDeep, Palette::Coin, 48, 5, false};
    Engine::Image& badge = WidgetKit::Panel(parent, "Coins", place, Pictures::Panel(pill));
    const float height = place.size.y;
    WidgetKit::Picture(badge.GetObject(), "Coin",
                       Place::At({10, 0}, {height - 16, height - 16}, WidgetKit::Left), Pictures::Coin());
    WidgetKit::TextStyle style = WidgetKit::LightText(44);
    style.align = Engine::TextAlign::Right;
    Engine::Text& text = WidgetKit::Label(
        badge.GetObject(), "CoinsText",
        Place::At({-28, 0}, {place.size.x - height - 20, height}, WidgetKit::Right), "0", style);
    // The list keeps a plain pointer and grows by one with each badge built, so several pages can
    // show the balance. The "0" above is just the starting text.
    coinsOwner.coinsText.push_back(&text);
    return text;
}

// Works out the width of coin, gap and digits and starts half of it left of the centre. For 200 at
// size 40 that is 44 + 10 + 72 = 126, so the pair begins at -63, with the coin centred at -41.
Engine::Text& PageFrame::CoinAmount(Engine::Object& parent, std::string name, const Place& place, int amount,
                                    const WidgetKit::TextStyle& style) {
    Engine::Object& group = WidgetKit::Group(parent, std::move(name), place);
    const std::string digits = std::to_string(amount);
    const float size = static_cast<float>(style.size);
    const float coin = size * 1.1f;
    const float gap = size * 0.25f;
    // Digits of the rounded font are about 0.6 of its size wide; close enough to centre the pair.
    const float textWidth = static_cast<float>(digits.size()) * size * 0.6f;
    const float left = -(coin + gap + textWidth) / 2;
    WidgetKit::Picture(group, "Coin", Place::At({left + coin / 2, 0}, {coin, coin}), Pictures::Coin());
    // Whatever alignment the caller's style has, the digits must start right after the gap, so a
    // copy is changed to left-aligned.
    WidgetKit::TextStyle leftAligned = style;
    leftAligned.align = Engine::TextAlign::Left;
    // One font size of slack for digits wider than the estimate. Half the box is added to its
    // centre, so the slack goes to the right and the left edge stays put: -9 in the example of
    // size 40.
    const float box = textWidth + size;
    return WidgetKit::Label(group, "Amount", Place::At({left + coin + gap + box / 2, 0}, {box, place.size.y}),
                            digits, leftAligned);
}

} // namespace Quendal::Content
