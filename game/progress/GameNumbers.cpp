/*
 * Gives the next game its number from one stored slot, in which 0 means that nothing is waiting.
 * SetNext fills the slot, Next looks without changing it, and TakeNext empties it, so a waiting
 * number serves one game.
 */
#include "game/progress/GameNumbers.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/Preferences.h"
#include "game/core/GameDeal.h"
#include "game/progress/PrefsKeys.h"

#include <string>

namespace Quendal::Code::Scripts {

using Engine::Preferences;
using Infrastructure::Generators::GameDeal;

bool GameNumbers::IsValid(int gameNumber) {
    return gameNumber >= GameDeal::MinNumber && gameNumber <= GameDeal::MaxNumber;
}

int GameNumbers::Next() {
    const int stored = Preferences::GetInt(PrefsKeys::NextGameNumber, 0);
    if (stored == 0 || IsValid(stored))
        return stored;
    Engine::Log::Error("Setting NextGameNumber holds " + std::to_string(stored) + "; playing a new game");
    return 0;
}

void GameNumbers::SetNext(int gameNumber) {
    // A number out of range empties the slot, replacing one already waiting.
    Preferences::SetInt(PrefsKeys::NextGameNumber, IsValid(gameNumber) ? gameNumber : 0);
}

void GameNumbers::ClearNext() {
    // Writes only if there is something to clear, an invalid leftover included.
    if (Preferences::GetInt(PrefsKeys::NextGameNumber, 0) != 0)
        Preferences::SetInt(PrefsKeys::NextGameNumber, 0);
}

int GameNumbers::TakeNext() {
    const int waiting = Next();
    ClearNext();
    return waiting != 0 ? waiting : Engine::Random::Range(GameDeal::MinNumber, GameDeal::MaxNumber + 1);
}

} // namespace Quendal::Code::Scripts
