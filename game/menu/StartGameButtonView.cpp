/*
 * Loads the scene named in _bingoGameSceneName when StartBingoGame is called;
 * SetBingoGameSceneName must come before that to have an effect.
 */
#include "game/menu/StartGameButtonView.h"

#include "engine/objects/Object.h"
#include "engine/objects/World.h"

namespace Quendal::Code::Infrastructure::Views {

StartGameButtonView::StartGameButtonView() {
    Expose("StartBingoGame", &StartGameButtonView::StartBingoGame);
}

void StartGameButtonView::StartBingoGame() {
    GetObject().GetWorld().LoadScene(_bingoGameSceneName);
}

} // namespace Quendal::Code::Infrastructure::Views
