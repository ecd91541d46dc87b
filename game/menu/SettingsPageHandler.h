#pragma once

#include "engine/objects/Component.h"
#include "engine/objects/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

// The settings page: the sound switch and the privacy policy.
class SettingsPageHandler : public Engine::Component {
public:
    static inline Engine::Ref<SettingsPageHandler> Instance;

    SettingsPageHandler();

    // Set by the scene.
    Engine::ObjectRef MainObj;
    Engine::Ref<Engine::Image> soundstatus;
    Engine::Sprite soundOn;
    Engine::Sprite soundOff;

    void Open();
    void Close();
    void BackBtnClick();
    void StoreBtnClick();
    void SwitchSound();
    void CheckSound();
    void Privacy();

    void OnCreate() override;
};
