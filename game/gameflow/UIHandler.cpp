/*
 * Copies GameManager's Moves into the text whenever UpdateMovesTxt is called; nothing here polls
 * for changes. The cue shows at exactly 1, so it goes out again at 0.
 */
#include "game/gameflow/UIHandler.h"

#include "game/gameflow/GameManager.h"
#include "game/gameflow/Required.h"

#include <string>

namespace Quendal::Code::Scripts {

using Infrastructure::Core::Required;

UIHandler::UIHandler() {
    Expose("UpdateMovesTxt", &UIHandler::UpdateMovesTxt);
}

void UIHandler::OnCreate() {
    Instance = this;
}

void UIHandler::UpdateMovesTxt() {
    const int moves = Required(GameManager::Instance.Get(), "The game state").Moves;
    Required(MovesTxt.Get(), "The moves text").SetText(std::to_string(moves));
    if (LastBallCue)
        LastBallCue->SetActive(moves == 1);
}

} // namespace Quendal::Code::Scripts
