/*
 * Sets up the shared game state in two steps. OnCreate publishes the instance, empties the card
 * list and takes the game number and background; OnFirstFrame then resets the line count and calls
 * on the moves text and the game controller, which must have published their own instances by
 * then.
 */
#include "game/gameflow/GameManager.h"

#include "engine/core/Log.h"
#include "game/core/GameDeal.h"
#include "game/gameflow/GameController.h"
#include "game/gameflow/Required.h"
#include "game/gameflow/UIHandler.h"
#include "game/progress/GameData.h"

#include <string>

namespace Quendal::Code::Scripts {

using Infrastructure::Core::Required;

GameManager::GameManager() = default;

void GameManager::OnCreate() {
    Instance = this;
    // The list holds raw pointers, so none from before may remain.
    BingoCardViewList.clear();
    GameNumber = Infrastructure::Generators::GameDeal::Number();
    Engine::Log::Info("Game number " + std::to_string(GameNumber));
    ApplyBackground(GameData::GetTheme());
}

void GameManager::OnFirstFrame() {
    TotalBingos = 0;
    Required(UIHandler::Instance.Get(), "The moves text").UpdateMovesTxt();
    Required(GameController::instance.Get(), "The game controller").SetGameMode();
    Engine::Log::Info("----- GameManager TotalMoves=" + std::to_string(Moves));
}

// The deal is ended only while it still carries this game's number: if game 13 has already begun
// when game 12 is destroyed, 13 stays in force.
void GameManager::OnDestroyed() {
    // Draws outside a game come from the shared generator again.
    if (Infrastructure::Generators::GameDeal::Number() == GameNumber)
        Infrastructure::Generators::GameDeal::End();
}

// With three pictures, themes 0 to 2 are used as given, while -1 or 3 becomes 0. With no pictures
// the image is left as it is.
void GameManager::ApplyBackground(int theme) {
    if (bgThemes.empty()) {
        Engine::Log::Error("No background pictures for the game scene; theme " + std::to_string(theme));
        return;
    }
    // A theme the scene has no picture for must not leave the table without a background.
    if (theme < 0 || static_cast<std::size_t>(theme) >= bgThemes.size()) {
        Engine::Log::Error("No background for theme " + std::to_string(theme) + "; showing theme 0");
        theme = 0;
    }
    Required(bgImage.Get(), "The background image").SetSprite(bgThemes[static_cast<std::size_t>(theme)]);
}

} // namespace Quendal::Code::Scripts
