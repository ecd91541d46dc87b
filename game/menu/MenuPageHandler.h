#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/objects/Component.h"
#include "engine/objects/Ref.h"

// The main menu page; it also grants the first coins and applies the stored sound switch.
class MenuPageHandler : public Engine::Component {
public:
    static inline Engine::Ref<MenuPageHandler> Instance;

    MenuPageHandler();

    // Set by the scene.
    Engine::ObjectRef MainObj;
    Engine::Ref<Engine::AudioSource> buttonSound;

    void Open();
    void Close();
    void PlayBtnClick();
    void StoreBtnClick();
    void ThemesBtnClick();
    void SettingsBtnClick();
    void AchivementsBtnClick();
    void StatisticsBtnClick();
    void ButtonSound();

    void OnCreate() override;
    void OnFirstFrame() override;

    static constexpr int FirstRunCoins = 1000;
};
