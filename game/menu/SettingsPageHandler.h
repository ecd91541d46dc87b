#pragma once

#include "engine/objects/Component.h"
#include "engine/objects/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/menu/OptionSwitch.h"

#include <vector>

// The settings page: the sound switch, the volume, the player's options and the privacy policy.
class SettingsPageHandler : public Engine::Component {
public:
    static inline Engine::Ref<SettingsPageHandler> Instance;

    SettingsPageHandler();

    // Set by the scene.
    Engine::ObjectRef MainObj;
    Engine::Ref<Engine::Image> soundstatus;
    Engine::Sprite soundOn;
    Engine::Sprite soundOff;
    // Percent, 0 to 100.
    Engine::Ref<Engine::Slider> volumeSlider;
    Engine::Ref<Engine::Text> volumeText;
    std::vector<Engine::Ref<OptionSwitch>> switches;

    void Open();
    void Close();
    void BackBtnClick();
    void StoreBtnClick();
    void SwitchSound();
    void CheckSound();
    void Privacy();
    void OnVolumeChange();
    // Shows every option as stored (after automation or another page changed one).
    void ShowOptions();

    void OnCreate() override;
};
