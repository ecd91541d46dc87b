/*
 * Lays out the statistics widgets and ties them to their handler in both directions. Build makes
 * the page root and its frame, then has Tile and Chart create the figures and bars and stores
 * pointers to them in the handler. The numbers start at "0" and the bars at zero width, so the
 * real values have to be written through those pointers. Clicks run the other way, from the
 * buttons to the handler's methods, and a reset passes through a question panel first.
 */
#include "content/menu/StatisticsPage.h"

#include "content/art/Palette.h"
#include "content/art/Pictures.h"
#include "content/art/QuestionPanel.h"
#include "content/art/WidgetKit.h"
#include "content/menu/MenuHandlers.h"
#include "content/menu/PageFrame.h"
#include "engine/objects/Object.h"
#include "engine/objects/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/menu/BarChartView.h"
#include "game/menu/StatisticsPageHandler.h"

#include <string>
#include <vector>

namespace Quendal::Content {

namespace {

using Code::Scripts::BarChartView;
using Place = WidgetKit::Place;

constexpr Engine::Vec2 PanelSize{1720, 960};
constexpr Engine::Vec2 TileSize{300, 184};
// Tiles are 300 wide, so this step leaves 20 between neighbours.
constexpr float TileStep = 320;
// The tiles reach from 140 to 324 and the charts from -291 to 99, so 41 stays free between the two
// rows. Keep them apart when changing a height or a centre.
constexpr float TilesY = 232;
constexpr Engine::Vec2 ChartSize{770, 390};
constexpr float ChartsY = -96;
constexpr float ChartInset = 30;
// Wide enough for its title and its line.
constexpr float QuestionWidth = 900;
// Left free on both sides of the track, which is why Columns::Track takes it off twice.
constexpr float ChartGap = 10;

WidgetKit::TextStyle Muted(int size) {
    WidgetKit::TextStyle style = WidgetKit::BodyText(size);
    style.color = Palette::TextMuted;
    return style;
}

// A figure on a card: what it counts above, the number large, its unit below.
Engine::Text& Tile(Engine::Object& panel, const char* name, int index, const char* caption, const char* unit,
                   Engine::Text** unitText = nullptr) {
    // Counted from the middle tile, index 2: indices 0 to 4 land at -640, -320, 0, 320 and 640.
    // Another number of tiles needs another middle.
    const float x = (static_cast<float>(index) - 2) * TileStep;
    Engine::Object& tile =
        WidgetKit::Panel(panel, name, Place::At({x, TilesY}, TileSize), Pictures::CardPanel()).GetObject();
    WidgetKit::Label(tile, "Caption", Place::At({0, 58}, {TileSize.x - 24, 40}), caption, Muted(28));
    Engine::Text& value = WidgetKit::Label(tile, "Value", Place::At({0, -2}, {TileSize.x - 24, 80}), "0",
                                           WidgetKit::HeadingText(70));
    Engine::Text& units =
        WidgetKit::Label(tile, "Unit", Place::At({0, -60}, {TileSize.x - 24, 36}), unit, Muted(24));
    // A caller whose unit text stays fixed leaves unitText null.
    if (unitText)
        *unitText = &units;
    return value;
}

// The name is given to the row's object, the label is the text the player reads. Both are plain
// pointers, so the strings must outlive the row; Build passes literals.
struct BarRow {
    const char* name;
    const char* label;
    Engine::Color color;
};

// Widths across a chart's row: the label, then the track, then the number.
struct Columns {
    float label;
    float value;
    float barHeight;

    // What the fixed columns leave for the bar: the lines chart gets 770 - 60 - 220 - 130 - 20 =
    // 340, the coins chart 310. Label and value together must stay under 690, or the track has no
    // width left.
    float Track() const { return ChartSize.x - 2 * ChartInset - label - value - 2 * ChartGap; }
};

// A card with a heading and one bar per row, each on its track with its number beside it.
BarChartView& Chart(Engine::Object& panel, const char* name, float x, const char* heading,
                    const std::vector<BarRow>& rows, const Columns& columns) {
    const float barHeight = columns.barHeight;
    Engine::Object& card =
        WidgetKit::Panel(panel, name, Place::At({x, ChartsY}, ChartSize), Pictures::CardPanel()).GetObject();
    WidgetKit::Label(card, "Heading", Place::At({0, -24}, {ChartSize.x - 60, 56}, WidgetKit::Top), heading,
                     WidgetKit::HeadingText(40));
    auto& chart = card.AddComponent<BarChartView>();
    // The longest bar is the track's own width, so a full bar ends where its track does.
    chart.fullLength = columns.Track();
    chart.shortestLength = barHeight;
    const float area = ChartSize.y - 120;
    // The rows share the height left under the heading evenly: of 270, four rows get 67.5 each and
    // two rows 135.
    const float step = area / static_cast<float>(rows.size());
    // Middle of the first row, half a step below the heading area. With four rows it is 95 - 33.75
    // = 61.25, and the last row's lower edge comes to -175, 20 above the card's bottom.
    float y = (ChartSize.y / 2 - 100) - step / 2;
    for (const BarRow& row : rows) {
        Engine::Object& line =
            WidgetKit::Group(card, row.name, Place::At({0, y}, {ChartSize.x - 2 * ChartInset, step}));
        WidgetKit::TextStyle label = WidgetKit::BodyText(32);
        label.align = Engine::TextAlign::Left;
        WidgetKit::Label(line, "Label", Place::At({0, 0}, {columns.label, step}, WidgetKit::Left), row.label,
                         label);
        Engine::Object& track = WidgetKit::Picture(line, "Track",
                                                   Place::At({columns.label + ChartGap, 0},
                                                             {columns.Track(), barHeight}, WidgetKit::Left),
                                                   Pictures::SliderTrack(), Engine::Color::White(), false)
                                    .GetObject();
        // The bar is a child of the track and held at its left edge, so a change of width makes it
        // grow to the right.
        Engine::Object& fill =
            WidgetKit::Picture(track, "Bar", Place::At({0, 0}, {0, barHeight}, WidgetKit::Left),
                               Pictures::Bar(row.color), Engine::Color::White(), false)
                .GetObject();
        WidgetKit::TextStyle value = WidgetKit::HeadingText(36);
        value.align = Engine::TextAlign::Right;
        Engine::Text& number = WidgetKit::Label(
            line, "Value", Place::At({0, 0}, {columns.value, step}, WidgetKit::Right), "0", value);
        // Bars are stored in the order of the rows, so index 0 of the lines chart is ROWS and
        // index 3 CORNERS. Reordering the rows in Build moves these indices too.
        chart.bars.push_back({&fill, &number});
        y -= step;
    }
    return chart;
}

} // namespace

void StatisticsPage::Build(Engine::Scene& scene, const MenuHandlers& handlers) {
    StatisticsPageHandler& page = handlers.statistics;
    Engine::Object& root = scene.AddRoot("StatisticsPage");
    page.MainObj = &root;
    const PageFrame::Parts frame = PageFrame::Build(root, "STATISTICS", PanelSize, false, handlers.store);
    frame.back.OnClick().Subscribe(&page, &StatisticsPageHandler::BackBtnClick);

    // One variable serves four tiles: each of those calls overwrites it, so it must be copied to
    // the handler before the next call.
    Engine::Text* unit = nullptr;
    page.gamesPlayedText = &Tile(frame.panel, "GamesPlayed", 0, "PLAYED", "GAMES", &unit);
    page.gamesPlayedUnit = unit;
    // The unit starts empty here because the handler keeps this small text as lineShareText, a
    // figure of its own and not a fixed word.
    page.gamesWithLineText = &Tile(frame.panel, "GamesWithLine", 1, "WITH A LINE", "", &unit);
    page.lineShareText = unit;
    page.bestLinesText = &Tile(frame.panel, "BestGame", 2, "BEST GAME", "LINES", &unit);
    page.bestLinesUnit = unit;
    page.longestRunText = &Tile(frame.panel, "LongestRun", 3, "LONGEST RUN", "GAMES IN A ROW", &unit);
    page.longestRunUnit = unit;
    page.fastestClaimText = &Tile(frame.panel, "FastestClaim", 4, "FASTEST CLAIM", "BALLS");

    // Half a chart plus half the gap: at 400 either side of the middle, the two cards stand 30
    // apart.
    const float chartX = (ChartSize.x + 30) / 2;
    page.linesChart = &Chart(frame.panel, "LinesChart", -chartX, "LINES BY KIND",
                             {{"Rows", "ROWS", Palette::B},
                              {"Columns", "COLUMNS", Palette::I},
                              {"Diagonals", "DIAGONALS", Palette::G},
                              {"Corners", "CORNERS", Palette::O}},
                             {220, 130, 34});
    page.coinsChart =
        &Chart(frame.panel, "CoinsChart", chartX, "COINS",
               {{"Won", "WON", Palette::Coin}, {"Staked", "STAKED", Palette::Secondary}}, {150, 230, 48});

    WidgetKit::ButtonStyle reset = WidgetKit::SecondaryButton();
    reset.label = WidgetKit::LightText(40);
    WidgetKit::Button(frame.panel, "ResetButton", Place::At({0, 44}, {560, 100}, WidgetKit::Bottom),
                      "RESET STATISTICS", reset)
        .OnClick()
        .Subscribe(&page, &StatisticsPageHandler::ResetAsk);

    // Built on the root after the frame, not inside the panel, so that it lies over the whole
    // page.
    const QuestionPanel::Parts question =
        QuestionPanel::Build(root, "ResetConfirm",
                             {"RESET STATISTICS?", "Coins, themes and achievements stay.", "KeepButton",
                              "KEEP", "ResetButton", "RESET"},
                             QuestionWidth);
    // The reset button above leads to ResetAsk; the reset itself hangs on the confirm button
    // alone.
    question.keep.OnClick().Subscribe(&page, &StatisticsPageHandler::ResetCancel);
    question.confirm.OnClick().Subscribe(&page, &StatisticsPageHandler::ResetConfirmed);
    page.ResetConfirm = &question.root;
}

} // namespace Quendal::Content
