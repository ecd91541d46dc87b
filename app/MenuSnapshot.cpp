/*
 * Reads the menu's page handlers through their static `Instance` references and gathers what they
 * show into one JSON value. Take is the way in: it gives null without a MenuPageHandler, then adds
 * a part for a page when that page's handler exists. Setup, Themes, Achievements and Statistics
 * dereference their `Instance` at once, so they rely on Take having tested it first. The small
 * helpers turn an unset object, text, image or button into false or null, so a page with gaps in
 * it can still be described.
 */
#include "app/MenuSnapshot.h"

#include "app/Snapshot.h"
#include "engine/objects/Object.h"
#include "engine/platform/WebAddress.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/menu/AchivementPageHandler.h"
#include "game/menu/MenuMessageView.h"
#include "game/menu/MenuPageHandler.h"
#include "game/menu/PlayersPageHandler.h"
#include "game/menu/SettingsPageHandler.h"
#include "game/menu/StatisticsPageHandler.h"
#include "game/menu/StorePageHandler.h"
#include "game/menu/ThemesPageHandler.h"

#include <cstddef>
#include <string>
#include <vector>

namespace Quendal::App {

namespace {

// An unset reference counts as not shown, and is tested before it is followed.
bool Shown(const Engine::ObjectRef& object) {
    return object && object->ActiveInHierarchy();
}

// The root is passed as a pointer to member because the pages don't agree on its name: Themeobj on
// the themes page, MainObj on the others. A page that doesn't exist gives false, the same answer
// as a hidden one.
template <class Page> bool PageShown(const Engine::Ref<Page>& page, Engine::ObjectRef Page::*root) {
    const Page* shown = page.Get();
    return shown && Shown(shown->*root);
}

// Null stands for an unset reference, so it can be told from a text that is there but empty. Both
// branches are wrapped in json because the conditional operator needs one common type.
nlohmann::json TextOf(const Engine::Ref<Engine::Text>& text) {
    return text ? nlohmann::json(text->GetText()) : nlohmann::json(nullptr);
}

// Unset texts stay in the list as null, so an index here is the index in the page's vector.
// Starting from array() makes an empty vector give [] and not null.
nlohmann::json Texts(const std::vector<Engine::Ref<Engine::Text>>& texts) {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& text : texts)
        list.push_back(TextOf(text));
    return list;
}

// The sprite itself is tested too: otherwise an image without a sprite could compare equal to a
// sprite field that was left unset, and count as a match.
bool ShowsSprite(const Engine::Image* image, const Engine::Sprite& sprite) {
    return image && sprite && image->GetSprite() == sprite;
}

bool Takes(const Engine::Ref<Engine::Button>& button) {
    return button && button->Interactable();
}

} // namespace

nlohmann::json MenuSnapshot::Take() {
    if (!MenuPageHandler::Instance)
        return nullptr;
    nlohmann::json menu = {{"pages", Pages()}, {"openedUrls", Engine::WebAddress::Opened()}};
    const auto* message = Code::Scripts::MenuMessageView::Instance.Get();
    // A view with an empty message and no view at all both give null, so a reader has one value to
    // test for "no message".
    menu["message"] =
        message && !message->Shown().empty() ? nlohmann::json(message->Shown()) : nlohmann::json(nullptr);
    // From here on, the part of a page that doesn't exist is left out of the object altogether,
    // not set to null.
    if (const auto* store = StorePageHandler::Instance.Get())
        menu["coins"] = Texts(store->coinsText);
    if (PlayersPageHandler::Instance)
        menu["setup"] = Setup();
    if (ThemesPageHandler::Instance)
        menu["themes"] = Themes();
    // Judged by the picture on the settings page, not by a stored setting: an unset image or
    // another sprite gives false.
    if (const auto* settings = SettingsPageHandler::Instance.Get())
        menu["soundOn"] = ShowsSprite(settings->soundstatus.Get(), settings->soundOn);
    if (AchivementPageHandler::Instance)
        menu["achievements"] = Achievements();
    if (StatisticsPageHandler::Instance)
        menu["statistics"] = Statistics();
    return menu;
}

nlohmann::json MenuSnapshot::Pages() {
    // All seven keys are present whichever handlers exist; a missing handler just gives false.
    return {{"main", PageShown(MenuPageHandler::Instance, &MenuPageHandler::MainObj)},
            {"setup", PageShown(PlayersPageHandler::Instance, &PlayersPageHandler::MainObj)},
            {"store", PageShown(StorePageHandler::Instance, &StorePageHandler::MainObj)},
            {"themes", PageShown(ThemesPageHandler::Instance, &ThemesPageHandler::Themeobj)},
            {"settings", PageShown(SettingsPageHandler::Instance, &SettingsPageHandler::MainObj)},
            {"achievements", PageShown(AchivementPageHandler::Instance, &AchivementPageHandler::MainObj)},
            {"statistics", PageShown(StatisticsPageHandler::Instance, &StatisticsPageHandler::MainObj)}};
}

nlohmann::json MenuSnapshot::Statistics() {
    const StatisticsPageHandler& page = *StatisticsPageHandler::Instance;
    // An unset chart gives an empty list, so both bar lists are arrays in any case.
    const auto shares = [](const Engine::Ref<Code::Scripts::BarChartView>& chart) {
        nlohmann::json list = nlohmann::json::array();
        if (chart)
            for (const float share : chart->Shares())
                list.push_back(Snapshot::Number(share));
        return list;
    };
    return {{"asking", page.Asking()},
            {"texts",
             {{"gamesPlayed", TextOf(page.gamesPlayedText)},
              {"gamesWithLine", TextOf(page.gamesWithLineText)},
              {"lineShare", TextOf(page.lineShareText)},
              {"bestLines", TextOf(page.bestLinesText)},
              {"longestRun", TextOf(page.longestRunText)},
              {"fastestClaim", TextOf(page.fastestClaimText)}}},
            {"lineBars", shares(page.linesChart)},
            {"coinBars", shares(page.coinsChart)}};
}

nlohmann::json MenuSnapshot::Setup() {
    const PlayersPageHandler& page = *PlayersPageHandler::Instance;
    nlohmann::json highlighted = nullptr;
    // The loop runs on after a match, so the last match wins: with images 0 and 2 both showing the
    // select sprite, the result is 2. With no match it stays null.
    for (std::size_t i = 0; i < page.highLightImages.size(); ++i)
        if (ShowsSprite(page.highLightImages[i].Get(), page.selectSprite))
            highlighted = i;
    const auto* slider = page.betValueSlider.Get();
    // The slider, the speed choice and the number pad may each be unset, and then give null. The
    // chosen game number is read through the pad as well, so it needs the same test.
    return {{"slider", slider ? nlohmann::json(Snapshot::Number(slider->Value())) : nlohmann::json(nullptr)},
            {"level", page.SliderIndex()},
            {"betText", TextOf(page.betText)},
            {"levelTexts", Texts(page.betcoinsText)},
            {"highlighted", highlighted},
            {"speed", page.speedChoice ? nlohmann::json(page.speedChoice->Value()) : nlohmann::json(nullptr)},
            {"gameNumber", page.numberPad ? TextOf(page.numberPad->chosenText) : nlohmann::json(nullptr)},
            {"numberPad", NumberPad(page.numberPad.Get())}};
}

// Takes a plain pointer so that Setup can hand over an unset pad, which gives null here.
nlohmann::json MenuSnapshot::NumberPad(const GameNumberPad* pad) {
    if (!pad)
        return nullptr;
    return {{"open", pad->IsOpen()}, {"typed", pad->Typed()}};
}

nlohmann::json MenuSnapshot::Themes() {
    const ThemesPageHandler& page = *ThemesPageHandler::Instance;
    nlohmann::json themes = nlohmann::json::array();
    for (int theme = 0; theme < page.ThemeCount(); ++theme) {
        const auto n = static_cast<std::size_t>(theme);
        // The button images and status texts may be fewer than the themes. With 6 themes and 4
        // button images, themes 4 and 5 get a null button, which ShowsSprite reports as not
        // locked.
        const Engine::Image* button = n < page.buttonImage.size() ? page.buttonImage[n].Get() : nullptr;
        themes.push_back({{"status", n < page.themeStatus.size() ? TextOf(page.themeStatus[n]) : nullptr},
                          {"locked", ShowsSprite(button, page.lockImag)},
                          {"inUse", page.selectedImage[n] && page.selectedImage[n]->ActiveSelf()}});
    }
    return themes;
}

nlohmann::json MenuSnapshot::Achievements() {
    const AchivementPageHandler& page = *AchivementPageHandler::Instance;
    // Holds references into the page, so building the table copies no Ref; the rows must not
    // outlive the page.
    struct Row {
        const Engine::Ref<Engine::Slider>& bar;
        const Engine::Ref<Engine::Text>& text;
        const Engine::Ref<Engine::Button>& coins;
        const Engine::Ref<Engine::Button>& video;
    };
    // The order of these rows is the order of the JSON array, so index 0 is the row achievement
    // and index 4 the vertical maximum. Moving a row changes what an index means to a reader.
    const Row rows[] = {
        {page.rowSlider, page.rowSliderText, page.rowSliderButton, page.rowSliderWatchVideoButton},
        {page.verticalSlider, page.verticalSliderText, page.verticalSliderButton,
         page.verticalSliderWatchVideoButton},
        {page.diagonalSlider, page.diagonalSliderText, page.diagonalSliderButton,
         page.diagonalSliderWatchVideoButton},
        {page.maxRowSlider, page.maxRowSliderText, page.maxRowSliderButton,
         page.maxRowSliderWatchVideoButton},
        {page.maxverticalSlider, page.maxVerticalSliderText, page.maxVerticalSliderButton,
         page.maxVerticalSliderWatchVideoButton}};
    nlohmann::json achievements = nlohmann::json::array();
    // The pair of bools under "buttons" becomes an array, coins first and video second; an unset
    // button reads as false.
    for (const Row& row : rows)
        achievements.push_back({{"value", row.bar ? nlohmann::json(Snapshot::Number(row.bar->Value()))
                                                  : nlohmann::json(nullptr)},
                                {"text", TextOf(row.text)},
                                {"buttons", {Takes(row.coins), Takes(row.video)}}});
    return achievements;
}

} // namespace Quendal::App
