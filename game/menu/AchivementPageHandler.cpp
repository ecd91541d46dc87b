/*
 * Shows stored line counters against their goals and pays coins into the same preferences. Open
 * reads the counters afresh each time, so the page holds no copy that could go stale while it is
 * closed. Achievements ties each counter to its widgets and goal, and Open walks that table to
 * fill bars, texts, stars and buttons. Coin changes end with the store page's UpdateCoins.
 */
#include "game/menu/AchivementPageHandler.h"

#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "game/menu/MenuPageHandler.h"
#include "game/menu/PageLinks.h"
#include "game/menu/StorePageHandler.h"
#include "game/progress/PrefsKeys.h"
#include "game/progress/SaturatingMath.h"

#include <string>

using Engine::Preferences;
using Quendal::Code::Scripts::PageLinks;
using Quendal::Code::Scripts::PrefsKeys;
using Quendal::Code::Scripts::SaturatingMath;

AchivementPageHandler::AchivementPageHandler() {
    Expose("Open", &AchivementPageHandler::Open);
    Expose("Close", &AchivementPageHandler::Close);
    Expose("BackBtnClick", &AchivementPageHandler::BackBtnClick);
    Expose("StoreBtnClick", &AchivementPageHandler::StoreBtnClick);
    Expose("GetCoins", &AchivementPageHandler::GetCoins);
    Expose("WatchVideoToGetCoins", &AchivementPageHandler::WatchVideoToGetCoins);
}

void AchivementPageHandler::OnCreate() {
    Instance = this;
    // The page starts hidden, whatever state the scene was saved in.
    Close();
    if (StorePageHandler* store = StorePageHandler::Instance.Get())
        store->UpdateCoins();
}

// Built anew on each call from references to this handler's fields. The order is a contract:
// earnedStars is matched to it by index. Rows and columns appear twice, with the same counter but
// different goals and widgets.
std::vector<AchivementPageHandler::Achievement> AchivementPageHandler::Achievements() const {
    return {
        {PrefsKeys::NumberOfRows, rowSlider, rowSliderText, Goal, rowSliderButton, rowSliderWatchVideoButton},
        {PrefsKeys::NumberOfColumns, verticalSlider, verticalSliderText, Goal, verticalSliderButton,
         verticalSliderWatchVideoButton},
        {PrefsKeys::Diagonal, diagonalSlider, diagonalSliderText, Goal, diagonalSliderButton,
         diagonalSliderWatchVideoButton},
        {PrefsKeys::NumberOfRows, maxRowSlider, maxRowSliderText, MaxGoal, maxRowSliderButton,
         maxRowSliderWatchVideoButton},
        {PrefsKeys::NumberOfColumns, maxverticalSlider, maxVerticalSliderText, MaxGoal,
         maxVerticalSliderButton, maxVerticalSliderWatchVideoButton},
    };
}

void AchivementPageHandler::Open() {
    PageLinks::SetPageShown(MainObj, true);
    const auto achievements = Achievements();
    for (const Achievement& achievement : achievements) {
        const int counter = Preferences::GetInt(achievement.counterKey);
        if (Engine::Slider* bar = achievement.bar.Get())
            bar->SetValue(static_cast<float>(counter));
        if (Engine::Text* text = achievement.text.Get())
            text->SetText(std::to_string(counter));
    }
    // Stops at the shorter of the two lists. With 12 rows counted, star 0 shows (goal 10) while
    // star 3 stays hidden (goal 20).
    for (std::size_t i = 0; i < achievements.size() && i < earnedStars.size(); ++i)
        if (Engine::Object* star = earnedStars[i].Get())
            star->SetActive(Preferences::GetInt(achievements[i].counterKey) >= achievements[i].goal);
    // Reached goals only ever unlock: nothing records that a reward was taken.
    for (const Achievement& achievement : achievements) {
        // An unreached goal leaves its buttons as they are and does not disable them, so their
        // locked state has to come from the scene.
        if (Preferences::GetInt(achievement.counterKey) < achievement.goal)
            continue;
        for (const auto* button : {&achievement.coinsButton, &achievement.videoButton})
            if (Engine::Button* pressable = button->Get())
                pressable->SetInteractable(true);
    }
}

void AchivementPageHandler::Close() {
    PageLinks::SetPageShown(MainObj, false);
}

void AchivementPageHandler::BackBtnClick() {
    // The next page is looked up before this one closes, so a lookup that throws leaves this page
    // open and not an empty screen.
    auto& next = PageLinks::Require(MenuPageHandler::Instance, "MenuPageHandler");
    Close();
    next.Open();
}

void AchivementPageHandler::StoreBtnClick() {
    auto& next = PageLinks::Require(StorePageHandler::Instance, "StorePageHandler");
    Close();
    next.Open();
}

void AchivementPageHandler::GetCoins(int coins) {
    Engine::Log::Info("Get Coins");
    // The sum goes through SaturatingMath because a plain + on int is undefined when it overflows.
    // It is stored before UpdateCoins is called, so that a display reading the preference finds
    // the new amount.
    Preferences::SetInt(PrefsKeys::Coins, SaturatingMath::Add(Preferences::GetInt(PrefsKeys::Coins), coins));
    PageLinks::Require(StorePageHandler::Instance, "StorePageHandler").UpdateCoins();
}

void AchivementPageHandler::WatchVideoToGetCoins() {
    Engine::Log::Info("Get WatchVideoToGetCoins");
    PageLinks::Require(StorePageHandler::Instance, "StorePageHandler").UpdateCoins();
}
