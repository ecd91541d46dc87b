/*
 * Builds the main menu page: the title balls, coin balance, statistics button, pattern card,
 * resting balls, PLAY and a bottom row of four buttons. Build creates the root, gives it to the
 * menu handler and calls one helper for each decorative part, then binds the buttons to the
 * handler's methods. The pattern card is the one animated part: BuildPatterns makes a hidden group
 * per winning pattern and lists the groups in a Pattern_Animation component. CellCentre gives the
 * grid, its column letters and the marks a common geometry, so they line up.
 */
#include "content/menu/MainPage.h"

#include "content/art/Palette.h"
#include "content/art/Pictures.h"
#include "content/art/WidgetKit.h"
#include "content/menu/MenuHandlers.h"
#include "content/menu/PageFrame.h"
#include "engine/objects/Object.h"
#include "engine/objects/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/BingoLetter.h"
#include "game/menu/MenuPageHandler.h"
#include "game/menu/Pattern_Animation.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace Quendal::Content {

namespace {

using Code::Infrastructure::Models::BingoLetter;
using Code::Infrastructure::Models::BingoLettersCount;
using Place = WidgetKit::Place;
using Cell = std::pair<int, int>; // row from the top, column from B

// Five cells and four gaps take 5 * 46 + 4 * 6 = 254, which fits the 270 wide grid group.
constexpr float CellSize = 46;
constexpr float CellGap = 6;

// Measures from the middle cell, with y growing upwards: {2, 2} gives (0, 0) and {0, 0} gives
// (-104, 104). Row -1 is allowed and gives the line above the cells, at y 156, where the column
// letters go.
Engine::Vec2 CellCentre(Cell cell) {
    const float step = CellSize + CellGap;
    return {(static_cast<float>(cell.second) - 2) * step, (2 - static_cast<float>(cell.first)) * step};
}

// Hangs the five balls in a group of their own, while the subtitle is a child of the page and has
// its own offset from the top; moving the title group leaves the subtitle behind.
void BuildTitle(Engine::Object& page) {
    Engine::Object& title = WidgetKit::Group(page, "Title", Place::At({0, -40}, {1140, 210}, WidgetKit::Top));
    const char* letters = "BINGO";
    for (int column = 0; column < BingoLettersCount; ++column) {
        // Centres the five balls around x 0, from -452 to 452. At 204 wide and 226 apart they have
        // 22 between them, and the alternating y sets neighbours 16 apart in height.
        const float x = (static_cast<float>(column) - 2) * 226;
        const float y = column % 2 == 0 ? 8.0f : -8.0f;
        const std::string letter(1, letters[column]);
        // The cast relies on the BingoLetter values running from 0 in the order B, I, N, G, O, the
        // same order as the string above.
        Engine::Image& ball = WidgetKit::Picture(title, letter, Place::At({x, y}, {204, 204}),
                                                 Pictures::Ball(static_cast<BingoLetter>(column)));
        WidgetKit::TextStyle style = WidgetKit::HeadingText(104);
        style.color = Palette::Column(column);
        WidgetKit::Label(ball.GetObject(), "Letter", Place::At({0, 0}, {150, 150}), letter, style);
    }
    WidgetKit::TextStyle subtitle = WidgetKit::LightText(46);
    subtitle.outlineWidth = 4;
    WidgetKit::Label(page, "Subtitle", Place::At({0, -272}, {900, 70}, WidgetKit::Top), "75-BALL BINGO",
                     subtitle);
}

// A small card whose lit cells show, in turn, the lines that win.
void BuildPatterns(Engine::Object& page, Engine::Vec2 position) {
    Engine::Image& card =
        WidgetKit::Panel(page, "Patterns", Place::At(position, {330, 480}), Pictures::CardPanel());
    Engine::Object& face = card.GetObject();
    WidgetKit::Label(face, "Heading", Place::At({0, -20}, {300, 50}, WidgetKit::Top), "WIN WITH",
                     WidgetKit::BodyText(34));
    Engine::Object& grid = WidgetKit::Group(face, "Grid", Place::At({0, -6}, {270, 270}));
    const char* letters = "BINGO";
    for (int column = 0; column < BingoLettersCount; ++column) {
        WidgetKit::TextStyle head = WidgetKit::HeadingText(38);
        head.color = Palette::Column(column);
        // Row -1 lies one step above the cells. Lowered by 4, a letter's box reaches down to 152 -
        // 23 = 129, just clear of the top cells, which end at 127.
        const Engine::Vec2 at = CellCentre({-1, column});
        WidgetKit::Label(grid, std::string(1, letters[column]),
                         Place::At({at.x, at.y - 4}, {CellSize, CellSize}), std::string(1, letters[column]),
                         head);
    }
    for (int row = 0; row < 5; ++row)
        for (int column = 0; column < 5; ++column)
            WidgetKit::Picture(grid, "Cell", Place::At(CellCentre({row, column}), {CellSize, CellSize}),
                               Pictures::Cell(), Engine::Color::White(), false);

    const struct {
        const char* name;
        const char* label;
        std::vector<Cell> cells;
    } patterns[] = {
        {"Row", "ROW", {{2, 0}, {2, 1}, {2, 2}, {2, 3}, {2, 4}}},
        {"Column", "COLUMN", {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}}},
        {"Diagonal", "DIAGONAL", {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}}},
        {"Corners", "CORNERS", {{0, 0}, {0, 4}, {4, 0}, {4, 4}}},
    };
    // Sits on the card, not on a pattern, because the patterns are the objects that get hidden.
    // Its list follows the order of the table.
    auto& animation = face.AddComponent<Pattern_Animation>();
    for (const auto& [name, label, cells] : patterns) {
        Engine::Object& pattern = WidgetKit::Group(face, name, Place::Fill());
        // Repeats the place and size of the Grid group, so that CellCentre puts a mark exactly on
        // its cell; change one and the other must follow. Marks and name both hang under the
        // pattern, so hiding it hides them together.
        Engine::Object& marks = WidgetKit::Group(pattern, "Marks", Place::At({0, -6}, {270, 270}));
        for (const Cell& cell : cells)
            WidgetKit::Picture(marks, "Daub", Place::At(CellCentre(cell), {CellSize - 4, CellSize - 4}),
                               Pictures::DaubMark());
        WidgetKit::Label(pattern, "Name", Place::At({0, 34}, {300, 56}, WidgetKit::Bottom), label,
                         WidgetKit::HeadingText(38));
        animation.pattern.push_back(&pattern);
        // Hidden from the start: the animation shows one at a time, and the first frame is drawn
        // before its first step.
        pattern.SetActive(false);
    }
}

// Three called balls resting on the other side of the PLAY button.
void BuildBalls(Engine::Object& page, Engine::Vec2 position) {
    // Each number has to belong to its letter's range in 75-ball bingo: B is 1 to 15, G is 46 to
    // 60 and O is 61 to 75.
    Engine::Object& balls = WidgetKit::Group(page, "Balls", Place::At(position, {360, 420}));
    const struct {
        BingoLetter letter;
        int number;
        Engine::Vec2 at;
        float size;
    } shown[] = {
        {BingoLetter::G, 52, {-70, 110}, 190},
        {BingoLetter::B, 7, {90, 0}, 170},
        {BingoLetter::O, 68, {-40, -120}, 210},
    };
    for (const auto& ball : shown) {
        Engine::Image& picture = WidgetKit::Picture(balls, "Ball", Place::At(ball.at, {ball.size, ball.size}),
                                                    Pictures::Ball(ball.letter));
        // The font grows with the ball, and the cast drops the fraction: 190 gives 68, 170 gives
        // 61 and 210 gives 75.
        WidgetKit::TextStyle style = WidgetKit::HeadingText(static_cast<int>(ball.size * 0.36f));
        WidgetKit::Label(picture.GetObject(), "Number",
                         Place::At({0, 0}, {ball.size * 0.6f, ball.size * 0.5f}), std::to_string(ball.number),
                         style);
    }
}

} // namespace

// The handlers must exist before this runs, since the page stores its root in the menu handler and
// adds its coin text to the store handler.
void MainPage::Build(Engine::Scene& scene, const MenuHandlers& handlers) {
    MenuPageHandler& menu = handlers.menu;
    Engine::Object& page = scene.AddRoot("MainPage");
    WidgetKit::Apply(page, Place::Fill());
    menu.MainObj = &page;

    BuildTitle(page);
    PageFrame::CoinBadge(page, Place::At({-40, -40}, {300, 110}, WidgetKit::TopRight), handlers.store);
    // Across from the coins, the same size: how the player has been doing.
    WidgetKit::ButtonStyle stats = WidgetKit::SecondaryButton();
    stats.icon = Pictures::BarChart();
    stats.label = WidgetKit::LightText(42);
    WidgetKit::Button(page, "StatisticsButton", Place::At({40, -40}, {300, 110}, WidgetKit::TopLeft), "STATS",
                      stats)
        .OnClick()
        .Subscribe(&menu, &MenuPageHandler::StatisticsBtnClick);
    // The card and the balls stand at mirrored x positions, leaving the middle free for PLAY,
    // which spans -310 to 310.
    BuildPatterns(page, {-650, -20});
    BuildBalls(page, {650, -20});

    WidgetKit::ButtonStyle play = WidgetKit::PrimaryButton();
    play.label = WidgetKit::LightText(104);
    play.label.outlineWidth = 5;
    play.label.outlineColor = Palette::PrimaryDeep;
    WidgetKit::Button(page, "PlayButton", Place::At({0, -20}, {620, 210}), "PLAY", play)
        .OnClick()
        .Subscribe(&menu, &MenuPageHandler::PlayBtnClick);

    // The member function pointer lets one loop bind a different handler method to each button.
    // The coins flag picks the button style.
    const struct {
        const char* name;
        const char* label;
        void (MenuPageHandler::*click)();
        bool coins;
    } buttons[] = {
        {"StoreButton", "STORE", &MenuPageHandler::StoreBtnClick, true},
        {"ThemesButton", "THEMES", &MenuPageHandler::ThemesBtnClick, false},
        {"SettingsButton", "SETTINGS", &MenuPageHandler::SettingsBtnClick, false},
        {"AchievementsButton", "ACHIEVEMENTS", &MenuPageHandler::AchivementsBtnClick, false},
    };
    // Buttons are 400 wide with a step of 424, so their centres fall at -636, -212, 212 and 636,
    // even about the middle. Another button needs a new start value to stay centred.
    float x = -636;
    for (const auto& button : buttons) {
        WidgetKit::ButtonStyle style = WidgetKit::SecondaryButton();
        // Applies to the plain buttons; for the store button the whole style is replaced next,
        // this label included.
        style.label = WidgetKit::LightText(42);
        if (button.coins)
            style = WidgetKit::CoinButton();
        WidgetKit::Button(page, button.name, Place::At({x, 110}, {400, 136}, WidgetKit::Bottom), button.label,
                          style)
            .OnClick()
            .Subscribe(&menu, button.click);
        x += 424;
    }
}

} // namespace Quendal::Content
