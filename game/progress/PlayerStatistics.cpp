/*
 * Keeps totals, bests and runs over the games played, one preference key for each figure. Record
 * reads the current values, has After work out the new ones and adds them to the caller's changes,
 * so they are stored only once the caller commits; Reset commits by itself. After touches no
 * storage and works on its arguments alone. Read limits the figures as it loads them, so After
 * starts from values that agree with each other.
 */
#include "game/progress/PlayerStatistics.h"

#include "engine/platform/Preferences.h"
#include "game/progress/PrefsKeys.h"
#include "game/progress/SaturatingMath.h"
#include "game/progress/StoredNumber.h"

#include <algorithm>
#include <climits>

namespace Quendal::Code::Scripts {

namespace {

// Zero is both the default for a missing figure and the lowest value allowed; `most` is the upper
// bound.
int Count(std::string_view key, int most = INT_MAX) {
    return StoredNumber::Read(key, 0, 0, most);
}

} // namespace

// Two rows, one column and one diagonal make 4.
int PlayerStatistics::Lines::Total() const {
    return SaturatingMath::Add(SaturatingMath::Add(rows, columns), SaturatingMath::Add(diagonals, corners));
}

PlayerStatistics::Lines& PlayerStatistics::Lines::operator+=(const Lines& other) {
    rows = SaturatingMath::Add(rows, other.rows);
    columns = SaturatingMath::Add(columns, other.columns);
    diagonals = SaturatingMath::Add(diagonals, other.diagonals);
    corners = SaturatingMath::Add(corners, other.corners);
    return *this;
}

PlayerStatistics::Values PlayerStatistics::Read() {
    Values values;
    values.gamesPlayed = Count(PrefsKeys::StatsGamesPlayed);
    // Each bound follows from the one before, so the page never shows more games with a line than
    // games, nor a run longer than they are.
    values.gamesWithLine = Count(PrefsKeys::StatsGamesWithLine, values.gamesPlayed);
    values.lines = {Count(PrefsKeys::StatsRows), Count(PrefsKeys::StatsColumns),
                    Count(PrefsKeys::StatsDiagonals), Count(PrefsKeys::StatsCorners)};
    values.bestLines = Count(PrefsKeys::StatsBestLines, MostLinesInAGame);
    values.coinsWon = Count(PrefsKeys::StatsCoinsWon);
    values.coinsStaked = Count(PrefsKeys::StatsCoinsStaked);
    values.longestRun = Count(PrefsKeys::StatsLongestRun, values.gamesWithLine);
    values.currentRun = Count(PrefsKeys::StatsCurrentRun, values.longestRun);
    values.fastestClaim = Count(PrefsKeys::StatsFastestClaim, MostBalls);
    return values;
}

PlayerStatistics::Values PlayerStatistics::After(const Values& before, const Game& game) {
    Values after = before;
    // Kept within the bound that Read uses for bestLines, so a new best is not cut down when it is
    // loaded again.
    const int lines = std::clamp(game.lines.Total(), 0, MostLinesInAGame);
    after.gamesPlayed = SaturatingMath::Add(before.gamesPlayed, 1);
    if (lines > 0) {
        after.gamesWithLine = SaturatingMath::Add(before.gamesWithLine, 1);
        after.currentRun = SaturatingMath::Add(before.currentRun, 1);
    } else {
        // A game without a line ends the current run; the longest one stays.
        after.currentRun = 0;
    }
    // Must come after currentRun is updated. With both at 4, a game with a line gives 5 and 5, and
    // one without gives a current run of 0 and a longest of 4.
    after.longestRun = std::max(before.longestRun, after.currentRun);
    after.lines += game.lines;
    after.bestLines = std::max(before.bestLines, lines);
    // A negative amount counts as 0, so it cannot lower the total; the stake below is treated the
    // same way.
    after.coinsWon = SaturatingMath::Add(before.coinsWon, std::max(game.coinsWon, 0));
    after.coinsStaked = SaturatingMath::Add(before.coinsStaked, std::max(game.coinsStaked, 0));
    // Zero stands for no claim, in the game as in the stored best. The first claim is therefore
    // taken as it is, and later ones only if smaller: after 30, a 25 replaces it, while 28 after
    // that does not.
    const int balls = std::clamp(game.firstClaimBalls, 0, MostBalls);
    if (balls > 0 && (before.fastestClaim == 0 || balls < before.fastestClaim))
        after.fastestClaim = balls;
    return after;
}

void PlayerStatistics::Record(const Game& game, Engine::PreferenceChanges& changes) {
    // Read sees the store and not what is pending in `changes`, so commit one game before
    // recording the next; otherwise the second would start from the same old totals.
    Write(After(Read(), game), changes);
}

bool PlayerStatistics::Reset() {
    Engine::PreferenceChanges changes;
    // Writes a default Values over the keys instead of removing them, in one commit whose result
    // is returned.
    Write(Values{}, changes);
    return Engine::Preferences::Commit(changes);
}

void PlayerStatistics::Write(const Values& values, Engine::PreferenceChanges& changes) {
    // Holds the same figures that Read loads. A new statistic needs its line here, in Read and in
    // After, or it would not survive from one game to the next.
    changes.SetInt(PrefsKeys::StatsGamesPlayed, values.gamesPlayed)
        .SetInt(PrefsKeys::StatsGamesWithLine, values.gamesWithLine)
        .SetInt(PrefsKeys::StatsRows, values.lines.rows)
        .SetInt(PrefsKeys::StatsColumns, values.lines.columns)
        .SetInt(PrefsKeys::StatsDiagonals, values.lines.diagonals)
        .SetInt(PrefsKeys::StatsCorners, values.lines.corners)
        .SetInt(PrefsKeys::StatsBestLines, values.bestLines)
        .SetInt(PrefsKeys::StatsCoinsWon, values.coinsWon)
        .SetInt(PrefsKeys::StatsCoinsStaked, values.coinsStaked)
        .SetInt(PrefsKeys::StatsLongestRun, values.longestRun)
        .SetInt(PrefsKeys::StatsCurrentRun, values.currentRun)
        .SetInt(PrefsKeys::StatsFastestClaim, values.fastestClaim);
}

} // namespace Quendal::Code::Scripts
