#include "content/menu/SetupPage.h"

#include "content/art/Palette.h"
#include "content/art/Pictures.h"
#include "content/art/SpeedLabels.h"
#include "content/art/WidgetKit.h"
#include "content/game/CalledNumbersBoard.h"
#include "content/menu/MenuHandlers.h"
#include "content/menu/PageFrame.h"
#include "engine/objects/Object.h"
#include "engine/objects/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/ShownLater.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/menu/GameNumberPad.h"
#include "game/menu/PlayersPageHandler.h"
#include "game/menu/StorePageHandler.h"
#include "game/progress/PlayerSettings.h"

#include <cmath>
#include <iterator>
#include <string>

namespace Quendal::Content {

namespace {

using Place = WidgetKit::Place;
using Code::Scripts::PlayerSettings;

// The track runs from the first level's tick to the last's.
constexpr float SliderWidth = 960;
constexpr int Levels = static_cast<int>(std::size(PlayersPageHandler::LevelPositions));

Engine::Sprite Highlight(bool selected) {
    static const Engine::Sprite on =
        Pictures::Panel({Palette::Win, Palette::WinDeep, Palette::WinDeep, 40, 6});
    static const Engine::Sprite off =
        Pictures::Panel({Palette::PanelShade, Palette::PanelShade, Palette::CellBorder, 40, 4});
    return selected ? on : off;
}

// Little cards fanned on a card-count button, as many as it deals.
void CardIcons(Engine::Object& button, int count) {
    static const Engine::Sprite face =
        Pictures::Panel({Palette::Cell, Palette::PanelShade, Palette::Border, 10, 4});
    Engine::Object& icons = WidgetKit::Group(button, "Cards", Place::At({0, 28}, {200, 96}));
    for (int i = 0; i < count; ++i) {
        const float offset = static_cast<float>(i) - static_cast<float>(count - 1) / 2;
        Engine::Image& card =
            WidgetKit::Panel(icons, "Card", Place::At({offset * 40, -std::abs(offset) * 4}, {64, 84}), face);
        WidgetKit::Picture(card.GetObject(), "Header", Place::At({0, -9}, {46, 12}, WidgetKit::Top), {},
                           Palette::Column(i), false);
        WidgetKit::Picture(card.GetObject(), "Daub", Place::At({0, -6}, {34, 34}), Pictures::DaubMark());
    }
}

void BuildCardCounts(Engine::Object& panel, PlayersPageHandler& players) {
    WidgetKit::Label(panel, "CardsHeading", Place::At({0, 250}, {800, 60}), "HOW MANY CARDS?",
                     WidgetKit::BodyText(42));
    Engine::Object& counts = WidgetKit::Group(panel, "CardCounts", Place::At({0, 100}, {1200, 230}));
    // Position 0 exists for the stored count 0 (nothing chosen yet) and is never seen.
    Engine::Image& none =
        WidgetKit::Picture(counts, "Highlight0", Place::At({0, 0}, {10, 10}), Highlight(false));
    none.GetObject().SetActive(false);
    players.highLightImages.push_back(&none);
    for (int count = 1; count <= 4; ++count) {
        const float x = (static_cast<float>(count) - 2.5f) * 280;
        const std::string number = std::to_string(count);
        Engine::Image& highlight =
            WidgetKit::Picture(counts, "Highlight" + number, Place::At({x, 0}, {252, 222}), Highlight(false),
                               Engine::Color::White(), false);
        players.highLightImages.push_back(&highlight);
        Engine::Button& button = WidgetKit::Button(counts, "Cards" + number, Place::At({x, 0}, {224, 194}),
                                                   "", WidgetKit::IconButton({}));
        CardIcons(button.GetObject(), count);
        WidgetKit::Label(button.GetObject(), "Count", Place::At({0, 24}, {210, 50}, WidgetKit::Bottom),
                         count == 1 ? "1 CARD" : number + " CARDS", WidgetKit::BodyText(36));
        button.OnClick().Subscribe(&players, &PlayersPageHandler::OpenGameScene, count);
    }
}

void BuildStake(Engine::Object& panel, PlayersPageHandler& players) {
    WidgetKit::Label(panel, "StakeHeading", Place::At({0, -60}, {800, 60}), "STAKE", WidgetKit::BodyText(42));
    // The ticks go first, so the knob slides over them; they stand evenly apart, as the slider's
    // stops do, whatever the levels' values.
    for (int level = 0; level < Levels; ++level) {
        const float x = (static_cast<float>(level) / (Levels - 1) - 0.5f) * SliderWidth;
        WidgetKit::Picture(panel, "Tick" + std::to_string(level), Place::At({x, -140}, {8, 44}), {},
                           Palette::Border, false);
        players.betcoinsText.push_back(
            &PageFrame::CoinAmount(panel, "Level" + std::to_string(level), Place::At({x, -214}, {240, 56}),
                                   SetupPage::StakePerCard[level], WidgetKit::BodyText(40)));
    }
    Engine::Slider& slider = WidgetKit::Slider(panel, "StakeSlider", Place::At({0, -140}, {SliderWidth, 64}),
                                               0, 1, PlayersPageHandler::LevelPositions[0]);
    slider.SetStops(
        {std::begin(PlayersPageHandler::LevelPositions), std::end(PlayersPageHandler::LevelPositions)});
    // The knob overhangs the track's ends: a tap on it there still counts.
    slider.GetObject().GetComponent<Engine::Image>()->SetHitMargin({32, 0});
    players.betValueSlider = &slider;
    slider.OnValueChanged().Subscribe(
        &players, [&players](float) { players.SetBetVal(); }, players.GetObject().Handle());
    players.betVal.assign(std::begin(SetupPage::StakePerCard), std::end(SetupPage::StakePerCard));
}

// Between the stake and PLAY, so the speed is chosen where the game is started.
void BuildSpeed(Engine::Object& panel, PlayersPageHandler& players) {
    WidgetKit::TextStyle caption = WidgetKit::BodyText(34);
    caption.color = Palette::TextMuted;
    WidgetKit::Label(panel, "SpeedHeading", Place::At({0, -306}, {360, 44}), "BALL SPEED", caption);
    Engine::Dropdown& speed = WidgetKit::Dropdown(panel, "SpeedChoice", Place::At({0, -378}, {400, 92}),
                                                  SpeedLabels(), static_cast<int>(PlayerSettings::Speed()));
    players.speedChoice = &speed;
    speed.OnValueChanged().Subscribe(
        &players, [&players](int) { players.OnSpeedChange(); }, players.GetObject().Handle());
}

// A pad of digits over the page for a game number someone shared.
void BuildNumberPad(Engine::Object& page, GameNumberPad& pad) {
    Engine::Object& root = WidgetKit::Group(page, "NumberPad", Place::Fill());
    pad.padRoot = &root;
    WidgetKit::Dimmer(root, "Dim");
    constexpr Engine::Vec2 PanelSize{620, 940};
    Engine::Object& panel =
        WidgetKit::Panel(root, "Panel", Place::At({}, PanelSize), Pictures::DialogPanel()).GetObject();
    WidgetKit::Label(panel, "Heading", Place::At({0, 400}, {560, 70}), "GAME NUMBER",
                     WidgetKit::HeadingText(52));
    Engine::Image& display =
        WidgetKit::Panel(panel, "Display", Place::At({0, 295}, {520, 100}),
                         Pictures::Panel({Palette::PanelDeep, Palette::PanelDeep, Palette::Coin, 30, 5}));
    pad.typedText =
        &WidgetKit::Label(display.GetObject(), "Typed", Place::Fill(), "-", WidgetKit::LightText(60));
    constexpr Engine::Vec2 KeySize{150, 110};
    constexpr float KeyStep = 170;
    const auto keyAt = [&](int column, int row) {
        return Place::At({(static_cast<float>(column) - 1) * KeyStep, 165 - static_cast<float>(row) * 125},
                         KeySize);
    };
    WidgetKit::ButtonStyle digit = WidgetKit::IconButton({});
    digit.label = WidgetKit::HeadingText(60);
    for (int key = 1; key <= 9; ++key)
        WidgetKit::Button(panel, "Key" + std::to_string(key), keyAt((key - 1) % 3, (key - 1) / 3),
                          std::to_string(key), digit)
            .OnClick()
            .Subscribe(&pad, &GameNumberPad::Digit, key);
    WidgetKit::ButtonStyle small = WidgetKit::SecondaryButton();
    small.label = WidgetKit::LightText(40);
    WidgetKit::Button(panel, "DeleteKey", keyAt(0, 3), "DEL", small)
        .OnClick()
        .Subscribe(&pad, &GameNumberPad::Delete);
    WidgetKit::Button(panel, "Key0", keyAt(1, 3), "0", digit)
        .OnClick()
        .Subscribe(&pad, &GameNumberPad::Digit, 0);
    WidgetKit::ButtonStyle ok = WidgetKit::PrimaryButton();
    ok.label = WidgetKit::LightText(44);
    WidgetKit::Button(panel, "OkKey", keyAt(2, 3), "OK", ok).OnClick().Subscribe(&pad, &GameNumberPad::Ok);
    WidgetKit::Button(panel, "NewGameButton", Place::At({0, -352}, {400, 96}), GameNumberPad::NewGameText,
                      small)
        .OnClick()
        .Subscribe(&pad, &GameNumberPad::NewGame);
    // Hidden from the start, not only once the page first shows (the pad's creation step): else it
    // is made ahead with the hidden page, for nothing.
    root.SetActive(false);
}

// Top left, beside BACK: which game the next one is, and the way to type a number.
void BuildGameNumber(Engine::Object& panel, Engine::Object& page, PlayersPageHandler& players) {
    WidgetKit::ButtonStyle style = WidgetKit::IconButton({});
    style.label = WidgetKit::HeadingText(34);
    Engine::Button& button = WidgetKit::Button(panel, "GameNumberButton", Place::At({-620, 250}, {380, 84}),
                                               GameNumberPad::NewGameText, style);
    auto& pad = button.GetObject().AddComponent<GameNumberPad>();
    pad.chosenText = WidgetKit::ButtonLabel(button);
    button.OnClick().Subscribe(&pad, &GameNumberPad::Open);
    players.numberPad = &pad;
    BuildNumberPad(page, pad);
}

} // namespace

void SetupPage::Build(Engine::Scene& scene, const MenuHandlers& handlers) {
    PlayersPageHandler& players = handlers.players;
    Engine::Object& page = scene.AddRoot("SetupPage");
    // PLAY opens it: its pictures and texts are made while it is hidden, so it opens without a
    // stutter. The other pages are made by the frame that opens them, kept out of memory till then.
    page.AddComponent<Engine::ShownLater>();
    players.MainObj = &page;
    const PageFrame::Parts frame = PageFrame::Build(page, "GAME SETUP", {1720, 960}, true, handlers.store);
    frame.back.OnClick().Subscribe(&players, &PlayersPageHandler::BackBtnClick);
    frame.store->OnClick().Subscribe(&players, &PlayersPageHandler::StoreBtnClick);
    players.selectSprite = Highlight(true);
    players.unselectSprite = Highlight(false);

    BuildCardCounts(frame.panel, players);
    BuildStake(frame.panel, players);
    BuildSpeed(frame.panel, players);

    Engine::Image& bet =
        WidgetKit::Panel(frame.panel, "Bet", Place::At({-500, -350}, {480, 130}),
                         Pictures::Panel({Palette::PanelDeep, Palette::PanelDeep, Palette::Coin, 40, 5}));
    WidgetKit::Picture(bet.GetObject(), "Coin", Place::At({24, 0}, {92, 92}, WidgetKit::Left),
                       Pictures::Coin());
    players.betText = &WidgetKit::Label(bet.GetObject(), "BetText", Place::At({50, 0}, {400, 110}),
                                        "BET :", WidgetKit::LightText(60));

    WidgetKit::ButtonStyle play = WidgetKit::PrimaryButton();
    play.label = WidgetKit::LightText(72);
    play.label.outlineWidth = 4;
    play.label.outlineColor = Palette::PrimaryDeep;
    Engine::Button& playButton =
        WidgetKit::Button(frame.panel, "PlayButton", Place::At({500, -350}, {460, 150}), "PLAY", play);
    playButton.OnClick().Subscribe(&players, &PlayersPageHandler::PlayGame);
    players.playButton = &playButton.GetObject();
    // Last, so the pad opens over everything on the page.
    BuildGameNumber(frame.panel, page, players);
    // The page leads to the game: the board's texts are made ahead with the page's, and kept while
    // it shows, for the game scene's first frame.
    BuildBoardTextsAhead(page);
}

} // namespace Quendal::Content
