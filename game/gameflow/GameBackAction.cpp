/*
 * Routes one back press to whichever page is in front. An active result page swallows it;
 * otherwise the pause page's visibility decides between the actions for a running and a paused
 * game. The component listens to the input system only while it is enabled, and Back can also be
 * called by its exposed name.
 */
#include "game/gameflow/GameBackAction.h"

#include "engine/objects/Object.h"
#include "engine/objects/World.h"
#include "engine/ui/InputSystem.h"
#include "game/calling/CallHistoryView.h"
#include "game/gameflow/LevelCompletePageHandler.h"
#include "game/gameflow/PausePageHandler.h"

namespace Quendal::Code::Scripts {

GameBackAction::GameBackAction() {
    Expose("Back", &GameBackAction::Back);
}

void GameBackAction::OnEnabled() {
    // Dropping an earlier subscription first means one press cannot run Back twice, which would
    // open the pause page and resume at once.
    Engine::InputSystem::OnBack().Unsubscribe(this, &GameBackAction::Back);
    Engine::InputSystem::OnBack().Subscribe(this, &GameBackAction::Back);
}

void GameBackAction::OnDisabled() {
    Engine::InputSystem::OnBack().Unsubscribe(this, &GameBackAction::Back);
}

void GameBackAction::Back() {
    // The result page leads on with its own buttons.
    if (const auto* result = LevelCompletePageHandler::Instance.Get();
        result && result->MainObj && result->MainObj->ActiveInHierarchy())
        return;
    PausePageHandler* pause = PausePageHandler::Instance.Get();
    // Without a pause page the press does nothing, even if the call history is open.
    if (!pause || !pause->MainObj)
        return;
    const bool paused = pause->MainObj->ActiveInHierarchy();
    // Over the table, the call history is the page that is open: back closes it first.
    if (auto* history = GetObject().GetWorld().FindComponent<Infrastructure::Views::CallHistoryView>();
        !paused && history && history->IsOpen())
        history->Close();
    else if (!paused)
        pause->OpenPausePage();
    else if (pause->HomeConfirm && pause->HomeConfirm->ActiveInHierarchy())
        pause->HomeCancel();
    else
        pause->ResumeClick();
}

} // namespace Quendal::Code::Scripts
