/*
 * Lays out the achievements page: a framed panel with five stacked rows, each pairing a line count
 * with its goal and a coin reward. BuildRow makes the widgets of one row in their locked, zero
 * state and hands back references to the ones that change later. Build then stores the addresses
 * of those widgets in the page handler, which is how the handler reaches them. No progress is read
 * here, so a freshly built page shows 0 against each goal until the handler updates it.
 */
#include "content/menu/AchievementsPage.h"

#include "content/art/Palette.h"
#include "content/art/Pictures.h"
#include "content/art/WidgetKit.h"
#include "content/menu/MenuHandlers.h"
#include "content/menu/PageFrame.h"
#include "engine/objects/Object.h"
#include "engine/objects/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/menu/AchivementPageHandler.h"

#include <string>

namespace Quendal::Content {

namespace {

using Place = WidgetKit::Place;

// References to widgets that live in the scene, not copies. The address of such a member is the
// widget's own address, so the pointers Build takes stay good after the Row itself is gone.
struct Row {
    Engine::Slider& bar;
    Engine::Text& counter;
    Engine::Button& coins;
    Engine::Button& video;
    Engine::Object& star;
};

// The goal is used three times, as the number in the title, as the bar's maximum and as the text
// after the slash, so the three cannot disagree. The name tells apart rows that show the same
// word, such as Rows10 and Rows20.
Row BuildRow(Engine::Object& panel, const char* name, const std::string& lines, int goal, int reward, float y,
             AchivementPageHandler& page) {
    Engine::Image& face =
        WidgetKit::Panel(panel, name, Place::At({0, y}, {1580, 132}), Pictures::CardPanel());
    Engine::Object& row = face.GetObject();
    // Both stars get the same place and size, the earned one added second, so activating it covers
    // the grey one and nothing has to move.
    WidgetKit::Picture(row, "StarGrey", Place::At({30, 0}, {92, 92}, WidgetKit::Left),
                       Pictures::UnearnedStar());
    Engine::Object& star =
        WidgetKit::Picture(row, "Star", Place::At({30, 0}, {92, 92}, WidgetKit::Left), Pictures::Star())
            .GetObject();
    star.SetActive(false);
    WidgetKit::TextStyle small = WidgetKit::BodyText(28);
    small.align = Engine::TextAlign::Left;
    small.color = Palette::TextMuted;
    WidgetKit::Label(row, "Complete", Place::At({-450, 30}, {400, 40}), "COMPLETE", small);
    WidgetKit::TextStyle heading = WidgetKit::HeadingText(46);
    heading.align = Engine::TextAlign::Left;
    WidgetKit::Label(row, "Title", Place::At({-450, -14}, {400, 60}), std::to_string(goal) + " " + lines,
                     heading);

    // The range runs from 0 to the goal itself, so a line count can be set as it is, without
    // scaling; a count equal to the goal fills the bar.
    Engine::Slider& bar =
        WidgetKit::Slider(row, "Progress", Place::At({-50, 0}, {360, 56}), 0, static_cast<float>(goal), 0);
    bar.SetInteractable(false);
    // A progress bar, not a control: no knob.
    if (Engine::Object* knob = bar.GetObject().Find("Handle"))
        knob->SetActive(false);
    // The counter is right-aligned in a box ending at 185 + 45 = 230 and the goal left-aligned in
    // one starting at 290 - 50 = 240. The two read as a single "count / goal" however many digits
    // the count has.
    WidgetKit::TextStyle count = WidgetKit::HeadingText(42);
    count.align = Engine::TextAlign::Right;
    Engine::Text& counter = WidgetKit::Label(row, "Counter", Place::At({185, 0}, {90, 60}), "0", count);
    WidgetKit::TextStyle of = WidgetKit::BodyText(40);
    of.align = Engine::TextAlign::Left;
    of.color = Palette::TextMuted;
    WidgetKit::Label(row, "Goal", Place::At({290, 0}, {100, 60}), "/ " + std::to_string(goal), of);

    Engine::Button& coins = WidgetKit::Button(row, "CoinsButton", Place::At({462, 0}, {200, 100}),
                                              "+" + std::to_string(reward), WidgetKit::CoinButton());
    // The amount is bound when subscribing, from the same value as the label, so the coins passed
    // on are the coins shown. The video button below binds no amount.
    coins.OnClick().Subscribe(&page, &AchivementPageHandler::GetCoins, reward);
    WidgetKit::ButtonStyle watch = WidgetKit::SecondaryButton();
    watch.label = WidgetKit::LightText(38);
    Engine::Button& video =
        WidgetKit::Button(row, "VideoButton", Place::At({671, 0}, {190, 100}), "WATCH", watch);
    video.OnClick().Subscribe(&page, &AchivementPageHandler::WatchVideoToGetCoins);
    // Locked until the goal is reached; the page only ever unlocks them.
    coins.SetInteractable(false);
    video.SetInteractable(false);
    // The order must follow the fields of Row: coins and video have the same type, so swapping
    // them would still compile.
    return {bar, counter, coins, video, star};
}

} // namespace

// Binds the rows by position: row i takes Rewards[i] and fills earnedStars[i], so a reordering has
// to change both together with the widget pointers.
void AchievementsPage::Build(Engine::Scene& scene, const MenuHandlers& handlers) {
    AchivementPageHandler& page = handlers.achievements;
    Engine::Object& root = scene.AddRoot("AchievementsPage");
    page.MainObj = &root;
    // Passing true asks for the STORE button, which is why frame.store can be used below without a
    // null check.
    const PageFrame::Parts frame = PageFrame::Build(root, "ACHIEVEMENTS", {1720, 960}, true, handlers.store);
    frame.back.OnClick().Subscribe(&page, &AchivementPageHandler::BackBtnClick);
    frame.store->OnClick().Subscribe(&page, &AchivementPageHandler::StoreBtnClick);

    // Rows are 132 high and placed 150 apart, from 250 down to -350, which leaves 18 between
    // neighbours. The last one ends at -416, inside the panel's lower edge at -480.
    const Row rows =
        BuildRow(frame.panel, "Rows10", "ROWS", AchivementPageHandler::Goal, Rewards[0], 250, page);
    page.rowSlider = &rows.bar;
    page.rowSliderText = &rows.counter;
    page.rowSliderButton = &rows.coins;
    page.rowSliderWatchVideoButton = &rows.video;
    page.earnedStars[0] = &rows.star;
    const Row columns =
        BuildRow(frame.panel, "Columns10", "COLUMNS", AchivementPageHandler::Goal, Rewards[1], 100, page);
    page.verticalSlider = &columns.bar;
    page.verticalSliderText = &columns.counter;
    page.verticalSliderButton = &columns.coins;
    page.verticalSliderWatchVideoButton = &columns.video;
    page.earnedStars[1] = &columns.star;
    const Row diagonals =
        BuildRow(frame.panel, "Diagonals10", "DIAGONALS", AchivementPageHandler::Goal, Rewards[2], -50, page);
    page.diagonalSlider = &diagonals.bar;
    page.diagonalSliderText = &diagonals.counter;
    page.diagonalSliderButton = &diagonals.coins;
    page.diagonalSliderWatchVideoButton = &diagonals.video;
    page.earnedStars[2] = &diagonals.star;
    // From here the goal is MaxGoal and the pointers go to the handler's max fields; the captions
    // repeat those of the first rows.
    const Row moreRows =
        BuildRow(frame.panel, "Rows20", "ROWS", AchivementPageHandler::MaxGoal, Rewards[3], -200, page);
    page.maxRowSlider = &moreRows.bar;
    page.maxRowSliderText = &moreRows.counter;
    page.maxRowSliderButton = &moreRows.coins;
    page.maxRowSliderWatchVideoButton = &moreRows.video;
    page.earnedStars[3] = &moreRows.star;
    const Row moreColumns =
        BuildRow(frame.panel, "Columns20", "COLUMNS", AchivementPageHandler::MaxGoal, Rewards[4], -350, page);
    page.maxverticalSlider = &moreColumns.bar;
    page.maxVerticalSliderText = &moreColumns.counter;
    page.maxVerticalSliderButton = &moreColumns.coins;
    page.maxVerticalSliderWatchVideoButton = &moreColumns.video;
    page.earnedStars[4] = &moreColumns.star;
}

} // namespace Quendal::Content
