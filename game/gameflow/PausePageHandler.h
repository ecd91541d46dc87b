#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/objects/Component.h"
#include "engine/objects/Ref.h"
#include "engine/ui/Dropdown.h"

namespace Quendal::Code::Scripts {

// Pauses through the time scale, changes the difficulty and leads back to the menu.
class PausePageHandler : public Engine::Component {
public:
    static inline Engine::Ref<PausePageHandler> Instance;

    PausePageHandler();

    // Set by the scene.
    Engine::ObjectRef MainObj;
    Engine::Ref<Engine::AudioSource> btnSound;
    // Its options stand in the order of GameModes.
    Engine::Ref<Engine::Dropdown> GameModeValue;
    // Optional: asks before HOME gives up the game and its stake.
    Engine::ObjectRef HomeConfirm;

    void OpenPausePage();
    void ResumeClick();
    void OnGameModeValueChange();
    void HomeBtnClick();
    // HOME: asks first when the scene has the question, otherwise goes home.
    void HomeAsk();
    void HomeCancel();
    void BtnSound();

    void OnCreate() override;
};

} // namespace Quendal::Code::Scripts
