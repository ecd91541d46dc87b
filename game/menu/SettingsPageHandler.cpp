/*
 * Shows the stored settings and changes them. The handlers write a value first and then redraw
 * from what is stored: SwitchSound through CheckSound, OnVolumeChange through ShowOptions. Open
 * runs both redraws, so the page also shows changes made while it was closed.
 */
#include "game/menu/SettingsPageHandler.h"

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/platform/WebAddress.h"
#include "game/menu/MenuPageHandler.h"
#include "game/menu/PageLinks.h"
#include "game/menu/PrivacySettings.h"
#include "game/menu/StorePageHandler.h"
#include "game/progress/GameData.h"
#include "game/progress/PlayerSettings.h"

#include <cmath>
#include <string>

using Quendal::Code::Scripts::GameData;
using Quendal::Code::Scripts::PageLinks;
using Quendal::Code::Scripts::PlayerSettings;
using Quendal::Code::Scripts::PrivacySettings;

SettingsPageHandler::SettingsPageHandler() {
    Expose("Open", &SettingsPageHandler::Open);
    Expose("Close", &SettingsPageHandler::Close);
    Expose("BackBtnClick", &SettingsPageHandler::BackBtnClick);
    Expose("StoreBtnClick", &SettingsPageHandler::StoreBtnClick);
    Expose("SwitchSound", &SettingsPageHandler::SwitchSound);
    Expose("CheckSound", &SettingsPageHandler::CheckSound);
    Expose("Privacy", &SettingsPageHandler::Privacy);
    Expose("OnVolumeChange", &SettingsPageHandler::OnVolumeChange);
    Expose("ShowOptions", &SettingsPageHandler::ShowOptions);
}

void SettingsPageHandler::OnCreate() {
    Instance = this;
    Close();
    // The store page may not have set its Instance yet, so a missing one is skipped here, while
    // the store button's handler reports it as an error.
    if (StorePageHandler* store = StorePageHandler::Instance.Get())
        store->UpdateCoins();
    CheckSound();
    ShowOptions();
}

void SettingsPageHandler::Open() {
    PageLinks::SetPageShown(MainObj, true);
    CheckSound();
    ShowOptions();
}

void SettingsPageHandler::Close() {
    PageLinks::SetPageShown(MainObj, false);
}

void SettingsPageHandler::BackBtnClick() {
    auto& next = PageLinks::Require(MenuPageHandler::Instance, "MenuPageHandler");
    Close();
    next.Open();
}

void SettingsPageHandler::StoreBtnClick() {
    auto& next = PageLinks::Require(StorePageHandler::Instance, "StorePageHandler");
    Close();
    next.Open();
}

void SettingsPageHandler::SwitchSound() {
    // The stored value runs against intuition: 0 or less is sound on, 1 is sound off. A tap at 0
    // therefore stores 1 and silences the game.
    GameData::SetSound(GameData::Sound() <= 0 ? 1 : 0);
    CheckSound();
}

void SettingsPageHandler::CheckSound() {
    const bool on = GameData::Sound() <= 0;
    if (Engine::Image* image = soundstatus.Get())
        image->SetSprite(on ? soundOn : soundOff);
    // Applied with each redraw, so the picture and what is heard follow the same stored value.
    PlayerSettings::ApplySound();
}

void SettingsPageHandler::Privacy() {
    const std::string url = PrivacySettings::Url();
    // The address is a setting from outside: only a web page may be opened, never a file or a script.
    if (!Engine::WebAddress::IsAllowed(url)) {
        Engine::Log::Error("Privacy policy address is not an http or https address; nothing opened");
        return;
    }
    Engine::WebAddress::Open(url);
}

void SettingsPageHandler::OnVolumeChange() {
    // Rounded to a whole percent: a slider at 49.6 stores 50.
    if (const Engine::Slider* slider = volumeSlider.Get())
        PlayerSettings::SetVolume(static_cast<int>(std::lround(slider->Value())));
    // Moves the slider to the stored percent and updates the label beside it.
    ShowOptions();
}

void SettingsPageHandler::ShowOptions() {
    const int volume = PlayerSettings::Volume();
    // Set without notifying, because a change event could lead back into OnVolumeChange, which
    // calls this method.
    if (Engine::Slider* slider = volumeSlider.Get())
        slider->SetValueWithoutNotify(static_cast<float>(volume));
    if (Engine::Text* text = volumeText.Get())
        text->SetText(std::to_string(volume) + " %");
    for (const auto& optionSwitch : switches)
        if (OptionSwitch* shown = optionSwitch.Get())
            shown->Show();
}
