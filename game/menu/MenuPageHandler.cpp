/*
 * Runs the main menu page and hands over to the others. OnCreate publishes Instance, hides the
 * page, applies the stored sound and grants the first coins; OnFirstFrame then opens it. A page
 * button finds its target, closes this page, opens the target and plays the click sound, so one
 * page gives way to the next in a single call.
 */
#include "game/menu/MenuPageHandler.h"

#include "engine/audio/Audio.h"
#include "engine/platform/Preferences.h"
#include "game/menu/AchivementPageHandler.h"
#include "game/menu/PageLinks.h"
#include "game/menu/PlayersPageHandler.h"
#include "game/menu/SettingsPageHandler.h"
#include "game/menu/StatisticsPageHandler.h"
#include "game/menu/StorePageHandler.h"
#include "game/menu/ThemesPageHandler.h"
#include "game/progress/GameData.h"
#include "game/progress/PlayerSettings.h"
#include "game/progress/PrefsKeys.h"

using Engine::Preferences;
using Quendal::Code::Scripts::GameData;
using Quendal::Code::Scripts::PageLinks;
using Quendal::Code::Scripts::PlayerSettings;
using Quendal::Code::Scripts::PrefsKeys;

MenuPageHandler::MenuPageHandler() {
    Expose("Open", &MenuPageHandler::Open);
    Expose("Close", &MenuPageHandler::Close);
    Expose("PlayBtnClick", &MenuPageHandler::PlayBtnClick);
    Expose("StoreBtnClick", &MenuPageHandler::StoreBtnClick);
    Expose("ThemesBtnClick", &MenuPageHandler::ThemesBtnClick);
    Expose("SettingsBtnClick", &MenuPageHandler::SettingsBtnClick);
    Expose("AchivementsBtnClick", &MenuPageHandler::AchivementsBtnClick);
    Expose("StatisticsBtnClick", &MenuPageHandler::StatisticsBtnClick);
    Expose("ButtonSound", &MenuPageHandler::ButtonSound);
}

void MenuPageHandler::OnCreate() {
    Instance = this;
    Close();
    // The switch holds from the first frame, before the settings page is ever opened.
    PlayerSettings::ApplySound();
    // Only the presence of SetData counts, not its value or the balance: a player who has spent
    // every coin gets no second grant.
    if (!Preferences::HasKey(PrefsKeys::SetData)) {
        // Together, so the marker never stands without the coins it marks.
        Preferences::Commit(Engine::PreferenceChanges()
                                .SetInt(PrefsKeys::Coins, FirstRunCoins)
                                .SetInt(PrefsKeys::SetData, 1));
    }
}

void MenuPageHandler::OnFirstFrame() {
    Open();
    // The store page may have drawn its coin texts before the first-run grant.
    PageLinks::Require(StorePageHandler::Instance, "StorePageHandler").UpdateCoins();
}

void MenuPageHandler::Open() {
    PageLinks::SetPageShown(MainObj, true);
}

void MenuPageHandler::Close() {
    PageLinks::SetPageShown(MainObj, false);
}

// PlayersPageHandler::OpenGameScene also comes through here to get from the menu to the setup
// page.
void MenuPageHandler::PlayBtnClick() {
    // Looked up before Close, because Require throws for a missing page: the menu then stays open
    // instead of vanishing with nothing in its place. The other page buttons keep the same order.
    auto& next = PageLinks::Require(PlayersPageHandler::Instance, "PlayersPageHandler");
    Close();
    next.Open();
    ButtonSound();
}

void MenuPageHandler::StoreBtnClick() {
    auto& next = PageLinks::Require(StorePageHandler::Instance, "StorePageHandler");
    Close();
    next.Open();
    ButtonSound();
}

void MenuPageHandler::ThemesBtnClick() {
    auto& next = PageLinks::Require(ThemesPageHandler::Instance, "ThemesPageHandler");
    Close();
    next.Open();
    ButtonSound();
}

void MenuPageHandler::SettingsBtnClick() {
    auto& next = PageLinks::Require(SettingsPageHandler::Instance, "SettingsPageHandler");
    Close();
    next.Open();
    ButtonSound();
}

void MenuPageHandler::AchivementsBtnClick() {
    auto& next = PageLinks::Require(AchivementPageHandler::Instance, "AchivementPageHandler");
    Close();
    next.Open();
    ButtonSound();
}

void MenuPageHandler::StatisticsBtnClick() {
    auto& next = PageLinks::Require(StatisticsPageHandler::Instance, "StatisticsPageHandler");
    Close();
    next.Open();
    ButtonSound();
}

// PlayersPageHandler::PlayGame also plays its click through this method; with no source set,
// nothing is played.
void MenuPageHandler::ButtonSound() {
    if (Engine::AudioSource* sound = buttonSound.Get())
        sound->Play();
}
