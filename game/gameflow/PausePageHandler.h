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

    void OpenPausePage();
    void ResumeClick();
    void OnGameModeValueChange();
    void HomeBtnClick();
    void BtnSound();

    void OnCreate() override;
};

} // namespace Quendal::Code::Scripts
