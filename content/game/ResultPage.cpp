#include "content/game/ResultPage.h"

#include "content/art/Palette.h"
#include "content/art/Pictures.h"
#include "content/art/WidgetKit.h"
#include "engine/objects/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/gameflow/LevelCompletePageHandler.h"

namespace Quendal::Content {

namespace {

constexpr Engine::Vec2 PanelSize{940, 720};
constexpr Engine::Vec2 LineSize{780, 96};
constexpr Engine::Vec2 ButtonSize{360, 112};

Engine::Text& AddLine(Engine::Object& panel, std::string name, float y, int size, Engine::Color color) {
    WidgetKit::TextStyle style = WidgetKit::HeadingText(size);
    style.color = color;
    return WidgetKit::Label(panel, std::move(name), WidgetKit::Place::At({0, y}, LineSize), "", style);
}

} // namespace

void BuildResultPage(Engine::Object& parent) {
    // The handler stays active so that it registers itself when the scene starts; only the page
    // beneath it is hidden until the game is over.
    Engine::Object& root = WidgetKit::Group(parent, "ResultPage", WidgetKit::Place::Fill());
    auto& handler = root.AddComponent<LevelCompletePageHandler>();

    Engine::Object& page = WidgetKit::Group(root, "Page", WidgetKit::Place::Fill());
    handler.MainObj = &page;
    WidgetKit::Dimmer(page, "Dimmer");
    Engine::Object& panel =
        WidgetKit::Panel(page, "Panel", WidgetKit::Place::At({}, PanelSize), Pictures::DialogPanel())
            .GetObject();

    WidgetKit::Label(panel, "Title", WidgetKit::Place::At({0, 262}, {PanelSize.x - 80, 130}), "GAME OVER",
                     WidgetKit::TitleText(104));
    handler.bingosText = &AddLine(panel, "BingosText", 120, 64, Palette::Text);
    handler.rewardcoins = &AddLine(panel, "CoinsText", 20, 64, Palette::Text);
    handler.totalcoins = &AddLine(panel, "TotalText", -90, 76, Palette::CoinDeep);
    for (const float x : {-340.0f, 340.0f})
        WidgetKit::Picture(panel, x < 0 ? "CoinLeft" : "CoinRight", WidgetKit::Place::At({x, -90}, {84, 84}),
                           Pictures::Coin())
            .SetRaycastTarget(false);

    Engine::Button& close =
        WidgetKit::Button(panel, "CloseButton", WidgetKit::Place::At({-200, -250}, ButtonSize), "MENU",
                          WidgetKit::SecondaryButton());
    close.OnClick().Subscribe(&handler, &LevelCompletePageHandler::Close);
    Engine::Button& again = WidgetKit::Button(panel, "ContinueButton",
                                              WidgetKit::Place::At({200, -250}, ButtonSize), "PLAY AGAIN");
    again.OnClick().Subscribe(&handler, &LevelCompletePageHandler::Continue);

    page.SetActive(false);
}

} // namespace Quendal::Content
