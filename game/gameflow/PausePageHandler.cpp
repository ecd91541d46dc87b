/*
 * Opens and closes the pause page and stops the game by setting the engine's time scale to 0. That
 * scale is shared engine state, so both ways out, resuming and going home, set it back to 1. A
 * change of difficulty goes through the game manager to the game controller, and the question
 * before leaving is an optional object on the page.
 */
#include "game/gameflow/PausePageHandler.h"

#include "engine/core/Log.h"
#include "engine/objects/World.h"
#include "engine/time/Time.h"
#include "game/gameflow/GameController.h"
#include "game/gameflow/GameManager.h"
#include "game/gameflow/Required.h"

#include <string>

namespace Quendal::Code::Scripts {

using Infrastructure::Core::Required;

namespace {
constexpr int MenuSceneIndex = 0;
} // namespace

PausePageHandler::PausePageHandler() {
    Expose("OpenPausePage", &PausePageHandler::OpenPausePage);
    Expose("ResumeClick", &PausePageHandler::ResumeClick);
    Expose("OnGameModeValueChange", &PausePageHandler::OnGameModeValueChange);
    Expose("HomeBtnClick", &PausePageHandler::HomeBtnClick);
    Expose("HomeAsk", &PausePageHandler::HomeAsk);
    Expose("HomeCancel", &PausePageHandler::HomeCancel);
    Expose("BtnSound", &PausePageHandler::BtnSound);
}

void PausePageHandler::OnCreate() {
    Instance = this;
    Required(MainObj.Get(), "The pause page").SetActive(false);
    if (HomeConfirm)
        HomeConfirm->SetActive(false);
}

void PausePageHandler::OpenPausePage() {
    Required(MainObj.Get(), "The pause page").SetActive(true);
    // Resuming does not hide the question, so it is hidden here, or it could still be up from the
    // last pause.
    if (HomeConfirm)
        HomeConfirm->SetActive(false);
    BtnSound();
    Engine::Time::SetTimeScale(0);
}

void PausePageHandler::ResumeClick() {
    Required(MainObj.Get(), "The pause page").SetActive(false);
    Engine::Time::SetTimeScale(1);
    BtnSound();
}

// The choice's index is used directly as the mode, so its entries must follow the order of
// GameModes: 2 becomes Expert. The mode is stored first because SetGameMode reads it to pick the
// speed.
void PausePageHandler::OnGameModeValueChange() {
    const int value = Required(GameModeValue.Get(), "The difficulty choice").Value();
    Engine::Log::Info("GameModeValue=" + std::to_string(value));
    Required(GameManager::Instance.Get(), "The game state").CurrentGameMode =
        static_cast<GameManager::GameModes>(value);
    Required(GameController::instance.Get(), "The game controller").SetGameMode();
}

void PausePageHandler::HomeBtnClick() {
    // The scale is restored before leaving; otherwise the menu could start with time stopped.
    Engine::Time::SetTimeScale(1);
    GetObject().GetWorld().LoadScene(MenuSceneIndex);
    BtnSound();
}

// A scene without the question object goes straight to the menu.
void PausePageHandler::HomeAsk() {
    if (!HomeConfirm) {
        HomeBtnClick();
        return;
    }
    HomeConfirm->SetActive(true);
    BtnSound();
}

void PausePageHandler::HomeCancel() {
    if (HomeConfirm)
        HomeConfirm->SetActive(false);
    BtnSound();
}

void PausePageHandler::BtnSound() {
    Required(btnSound.Get(), "The button sound").Play();
}

} // namespace Quendal::Code::Scripts
