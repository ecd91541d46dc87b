#include "content/game/ResultPage.h"

#include "content/art/Palette.h"
#include "content/art/Pictures.h"
#include "content/art/WidgetKit.h"
#include "engine/objects/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ShownLater.h"
#include "engine/ui/Text.h"
#include "game/gameflow/LevelCompletePageHandler.h"
#include "game/gameflow/ResultCountUp.h"

#include <string>

namespace Quendal::Content {

namespace {

using Code::Scripts::ResultCountUp;

constexpr Engine::Vec2 PanelSize{1120, 780};
constexpr Engine::Vec2 LineSize{780, 96};
constexpr Engine::Vec2 ButtonSize{320, 112};
constexpr Engine::Vec2 BalanceSize{360, 92};
constexpr Engine::Vec2 BalancePosition{0, 450};

Engine::Text& AddLine(Engine::Object& panel, std::string name, float y, int size, Engine::Color color) {
    WidgetKit::TextStyle style = WidgetKit::HeadingText(size);
    style.color = color;
    return WidgetKit::Label(panel, std::move(name), WidgetKit::Place::At({0, y}, LineSize), "", style);
}

// The coin balance above the panel, and the coins that fly into it from the total as it counts.
void AddBalance(Engine::Object& page, ResultCountUp& countUp) {
    Engine::Image& chip =
        WidgetKit::Panel(page, "Balance", WidgetKit::Place::At(BalancePosition, BalanceSize),
                         Pictures::Panel({Palette::PanelDeep.WithAlpha(0.9f), Palette::PanelDeep,
                                          Palette::Coin, BalanceSize.y / 2, 4, false}));
    chip.SetRaycastTarget(false);
    const Engine::Vec2 coinAt{-BalanceSize.x / 2 + 44, 0};
    WidgetKit::Picture(chip.GetObject(), "Coin", WidgetKit::Place::At(coinAt, {64, 64}), Pictures::Coin())
        .SetRaycastTarget(false);
    WidgetKit::TextStyle style = WidgetKit::HeadingText(52);
    style.color = Palette::TextLight;
    countUp.balanceText = &WidgetKit::Label(
        chip.GetObject(), "BalanceText", WidgetKit::Place::At({30, 0}, {BalanceSize.x - 110, 70}), "", style);
    Engine::Object& start = WidgetKit::Group(page, "CoinsStart", WidgetKit::Place::At({0, -60}, {10, 10}));
    countUp.coinsStart = &start;
    for (int i = 0; i < 6; ++i) {
        Engine::Image& coin = WidgetKit::Picture(
            page, "FlyingCoin" + std::to_string(i),
            WidgetKit::Place::At({BalancePosition.x + coinAt.x, BalancePosition.y + coinAt.y}, {70, 70}),
            Pictures::Coin());
        coin.SetRaycastTarget(false);
        countUp.flyingCoins.push_back(&coin.GetObject());
    }
}

// Three buttons side by side: the labels a little smaller than a dialog's two.
WidgetKit::ButtonStyle Style(WidgetKit::ButtonStyle style, Engine::Color face) {
    style.face = face;
    style.label = WidgetKit::LightText(44);
    return style;
}

} // namespace

void BuildResultPage(Engine::Object& parent) {
    // The handler stays active so that it registers itself when the scene starts; only the page
    // beneath it is hidden until the game is over.
    Engine::Object& root = WidgetKit::Group(parent, "ResultPage", WidgetKit::Place::Fill());
    auto& handler = root.AddComponent<LevelCompletePageHandler>();

    Engine::Object& page = WidgetKit::Group(root, "Page", WidgetKit::Place::Fill());
    // Made while the last balls are called (the handler expects it then), so the page opens without
    // a stutter; nothing of it is held through the rest of the game.
    page.AddComponent<Engine::ShownLater>().SetExpected(false);
    handler.MainObj = &page;
    WidgetKit::Dimmer(page, "Dimmer");
    Engine::Object& panel =
        WidgetKit::Panel(page, "Panel", WidgetKit::Place::At({}, PanelSize), Pictures::DialogPanel())
            .GetObject();

    Engine::Text& title =
        WidgetKit::Label(panel, "Title", WidgetKit::Place::At({0, 290}, {PanelSize.x - 80, 130}), "GAME OVER",
                         WidgetKit::TitleText(104));
    handler.bingosText = &AddLine(panel, "BingosText", 150, 64, Palette::Text);
    handler.rewardcoins = &AddLine(panel, "CoinsText", 50, 64, Palette::Text);
    handler.totalcoins = &AddLine(panel, "TotalText", -60, 76, Palette::CoinDeep);
    handler.gameNumberText = &AddLine(panel, "GameNumberText", -165, 40, Palette::TextMuted);
    for (const float x : {-340.0f, 340.0f})
        WidgetKit::Picture(panel, x < 0 ? "CoinLeft" : "CoinRight", WidgetKit::Place::At({x, -60}, {84, 84}),
                           Pictures::Coin())
            .SetRaycastTarget(false);

    Engine::Button& close =
        WidgetKit::Button(panel, "CloseButton", WidgetKit::Place::At({-350, -280}, ButtonSize), "MENU",
                          Style(WidgetKit::SecondaryButton(), Palette::Secondary));
    close.OnClick().Subscribe(&handler, &LevelCompletePageHandler::Close);
    // Play again: the same game (same cards, same calls) or a new one.
    Engine::Button& same =
        WidgetKit::Button(panel, "SameGameButton", WidgetKit::Place::At({0, -280}, ButtonSize), "SAME GAME",
                          Style(WidgetKit::PrimaryButton(), Palette::B));
    same.OnClick().Subscribe(&handler, &LevelCompletePageHandler::SameGame);
    Engine::Button& again =
        WidgetKit::Button(panel, "ContinueButton", WidgetKit::Place::At({350, -280}, ButtonSize),
                          "PLAY AGAIN", Style(WidgetKit::PrimaryButton(), Palette::Primary));
    again.OnClick().Subscribe(&handler, &LevelCompletePageHandler::Continue);

    auto& countUp = root.AddComponent<ResultCountUp>();
    handler.countUp = &countUp;
    countUp.bingosText = handler.bingosText;
    countUp.coinsText = handler.rewardcoins;
    countUp.totalText = handler.totalcoins;
    countUp.titleText = &title;
    countUp.winTitle = "YOU WON!";
    countUp.consolingTitle = "SO CLOSE!";
    countUp.shownAtEnd = {&close.GetObject(), &same.GetObject(), &again.GetObject()};
    // They appear as the count ends, made while it runs.
    for (Engine::Object* button : {&close.GetObject(), &same.GetObject(), &again.GetObject()})
        button->AddComponent<Engine::ShownLater>();
    AddBalance(page, countUp);
    // Over everything on the page while the count runs: a tap anywhere skips to the end.
    Engine::Image& skip =
        WidgetKit::Picture(page, "SkipSurface", WidgetKit::Place::Fill(), {}, Engine::Color::Clear(), false);
    skip.SetRaycastTarget(true);
    auto& skipButton = skip.GetObject().AddComponent<Engine::Button>();
    skipButton.SetTargetGraphic(&skip);
    skipButton.OnClick().Subscribe(&countUp, &ResultCountUp::Skip);
    countUp.skipSurface = &skip.GetObject();

    page.SetActive(false);
}

} // namespace Quendal::Content
