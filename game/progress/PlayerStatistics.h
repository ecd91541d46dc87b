#pragma once

#include "engine/platform/PreferenceChanges.h"

namespace Quendal::Code::Scripts {

// How the player has been doing over every finished game. Kept in the store under keys of its own and
// written once per game, together with the game's payment, so a game counts fully or not at all.
class PlayerStatistics {
public:
    // Complete lines by kind; a card's two diagonals count as diagonals, its four corners as one.
    struct Lines {
        int rows = 0;
        int columns = 0;
        int diagonals = 0;
        int corners = 0;

        int Total() const;
        Lines& operator+=(const Lines& other);
        bool operator==(const Lines&) const = default;
    };

    // One finished game as the result page counts it.
    struct Game {
        Lines lines;
        int coinsWon = 0;
        int coinsStaked = 0;
        // Balls called when the game's first winning claim was made; 0 when none was.
        int firstClaimBalls = 0;
    };

    struct Values {
        int gamesPlayed = 0;
        int gamesWithLine = 0;
        Lines lines;
        int bestLines = 0;
        int coinsWon = 0;
        int coinsStaked = 0;
        int longestRun = 0;
        int currentRun = 0;
        // 0 until a claim has won.
        int fastestClaim = 0;

        bool operator==(const Values&) const = default;
    };

    // Four cards of 13 lines each; no more balls than the game has.
    static constexpr int MostLinesInAGame = 4 * 13;
    static constexpr int MostBalls = 75;

    // The stored values, each clamped to what a real record of games can hold.
    static Values Read();
    // The values after one more game.
    static Values After(const Values& before, const Game& game);
    // Adds the game's new values to `changes`, to be committed with the game's other writes.
    static void Record(const Game& game, Engine::PreferenceChanges& changes);
    // Clears the statistics, and nothing else, in one committed write; false when it did not land.
    static bool Reset();

private:
    static void Write(const Values& values, Engine::PreferenceChanges& changes);
};

} // namespace Quendal::Code::Scripts
