/*
 * Checks how finished games add up in the stored statistics, and how damaged stored numbers are
 * read back. Games go through Play, which has Record stage the new totals in a change set and then
 * commits it, and Read returns the result from the shared preference store. Other tests put
 * numbers straight into the store to reach states that a few games could not. No test here
 * installs a store, so they count on starting from an empty one, and within a test the order of
 * games matters because totals carry over.
 */
#include "game/progress/PlayerStatistics.h"

#include "engine/platform/Preferences.h"
#include "game/progress/GameData.h"
#include "game/progress/PlayerSettings.h"
#include "game/progress/PrefsKeys.h"
#include "support/LogCapture.h"

#include <climits>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {

using Engine::Preferences;
using Engine::Testing::LogCapture;
using Quendal::Code::Scripts::GameData;
using Quendal::Code::Scripts::PlayerSettings;
using Quendal::Code::Scripts::PlayerStatistics;
using Quendal::Code::Scripts::PrefsKeys;
using Lines = PlayerStatistics::Lines;
using Game = PlayerStatistics::Game;

// Record only fills the change set, so without the commit the next Read would not see the game. A
// failed ASSERT here leaves just this helper; the calling test goes on to its own checks.
void Play(const Game& game) {
    Engine::PreferenceChanges changes;
    PlayerStatistics::Record(game, changes);
    ASSERT_TRUE(Preferences::Commit(changes));
}

// The store must still have no entries after both a Read and a Record, so neither may write
// defaults on the side. The change set, in turn, must hold the game.
TEST(PlayerStatisticsTest, AFreshStoreReadsAllZeroAndRecordingWritesNothingUntilCommitted) {
    EXPECT_EQ(PlayerStatistics::Read(), PlayerStatistics::Values{});
    Engine::PreferenceChanges changes;
    PlayerStatistics::Record({{1, 0, 0, 0}, 100, 200, 9}, changes);
    EXPECT_TRUE(Preferences::Store().Entries().empty());
    EXPECT_FALSE(changes.Empty());
}

// A run of games, each checked against the totals a player would work out by hand.
TEST(PlayerStatisticsTest, GamesAddUpRunsAndBestsFollowTheGamesInOrder) {
    // A game is its lines by kind, coins won, coins staked and the ball count at the claim, where
    // 0 means no claim. The numbers after it are totals up to and including that game. The best
    // adds the kinds within one game: the second has 0 + 2 + 1 + 0 = 3, while the coins won go
    // from 200 to 500.
    const struct {
        Game game;
        int withLine, rows, columns, diagonals, corners, best, won, staked, longest, current, fastest;
    } games[] = {
        // A row and the corners, first claim after 30 balls.
        {{{1, 0, 0, 1}, 200, 200, 30}, 1, 1, 0, 0, 1, 2, 200, 200, 1, 1, 30},
        // Two columns and a diagonal, claimed after 25: a faster claim and a better game.
        {{{0, 2, 1, 0}, 300, 400, 25}, 2, 1, 2, 1, 1, 3, 500, 600, 2, 2, 25},
        // Nothing: the run breaks, the bests stay.
        {{{0, 0, 0, 0}, 0, 100, 0}, 2, 1, 2, 1, 1, 3, 500, 700, 2, 0, 25},
        // One line left unclaimed: the game has a line but no claim, so the fastest stays.
        {{{1, 0, 0, 0}, 100, 100, 0}, 3, 2, 2, 1, 1, 3, 600, 800, 2, 1, 25},
        // A slower claim does not replace the fastest.
        {{{0, 0, 1, 0}, 100, 100, 38}, 4, 2, 2, 2, 1, 3, 700, 900, 2, 2, 25},
        {{{0, 0, 0, 1}, 100, 100, 4}, 5, 2, 2, 2, 2, 3, 800, 1000, 3, 3, 4},
    };
    int played = 0;
    for (const auto& g : games) {
        // The store is not cleared between rows, so a wrong total in one row usually shows in the
        // rows after it too; the trace names the first.
        Play(g.game);
        ++played;
        const PlayerStatistics::Values v = PlayerStatistics::Read();
        SCOPED_TRACE("after game " + std::to_string(played));
        EXPECT_EQ(v.gamesPlayed, played);
        EXPECT_EQ(v.gamesWithLine, g.withLine);
        // The extra parentheses keep the commas inside the braces from splitting the macro's
        // arguments.
        EXPECT_EQ(v.lines, (Lines{g.rows, g.columns, g.diagonals, g.corners}));
        EXPECT_EQ(v.bestLines, g.best);
        EXPECT_EQ(v.coinsWon, g.won);
        EXPECT_EQ(v.coinsStaked, g.staked);
        EXPECT_EQ(v.longestRun, g.longest);
        EXPECT_EQ(v.currentRun, g.current);
        EXPECT_EQ(v.fastestClaim, g.fastest);
    }
}

TEST(PlayerStatisticsTest, SumsStopAtTheLargestStoredNumberInsteadOfWrapping) {
    // Only 50 below the limit, so the 100 coins won would overflow an int. The count of games
    // starts at the limit itself, where even adding 1 is too much.
    Preferences::SetInt(PrefsKeys::StatsCoinsWon, INT_MAX - 50);
    Preferences::SetInt(PrefsKeys::StatsGamesPlayed, INT_MAX);
    Play({{1, 0, 0, 0}, 100, 200, 10});
    const PlayerStatistics::Values v = PlayerStatistics::Read();
    EXPECT_EQ(v.coinsWon, INT_MAX);
    EXPECT_EQ(v.gamesPlayed, INT_MAX);
    // A sum that has room left is still added exactly: 0 + 200.
    EXPECT_EQ(v.coinsStaked, 200);
}

// Negative numbers and text read as 0, and numbers above a field's limit read as that limit. The
// member pointer lets one loop check a different field in each case.
TEST(PlayerStatisticsTest, BadStoredValuesReadAsTheNearestSaneValueWithOneErrorLineEach) {
    const struct {
        std::string_view key;
        std::optional<int> stored; // nothing: text where a number belongs
        int PlayerStatistics::Values::*field;
        int read;
    } cases[] = {
        {PrefsKeys::StatsGamesPlayed, -3, &PlayerStatistics::Values::gamesPlayed, 0},
        {PrefsKeys::StatsGamesPlayed, {}, &PlayerStatistics::Values::gamesPlayed, 0},
        {PrefsKeys::StatsCoinsWon, -100, &PlayerStatistics::Values::coinsWon, 0},
        {PrefsKeys::StatsBestLines, 99, &PlayerStatistics::Values::bestLines,
         PlayerStatistics::MostLinesInAGame},
        {PrefsKeys::StatsFastestClaim, 200, &PlayerStatistics::Values::fastestClaim,
         PlayerStatistics::MostBalls},
        {PrefsKeys::StatsFastestClaim, -1, &PlayerStatistics::Values::fastestClaim, 0},
    };
    for (const auto& c : cases) {
        if (c.stored)
            Preferences::SetInt(c.key, *c.stored);
        else
            Preferences::SetString(c.key, "many");
        // A new capture for each case, started after the bad value is written, so the count below
        // covers the two reads alone.
        const LogCapture log;
        EXPECT_EQ(PlayerStatistics::Read().*c.field, c.read) << c.key;
        // The second read must give the same value without adding a second error line.
        EXPECT_EQ(PlayerStatistics::Read().*c.field, c.read) << c.key;
        ASSERT_EQ(log.Errors().size(), 1u) << c.key << ": one line, however often it is read";
        EXPECT_NE(log.Errors()[0].find(c.key), std::string::npos) << log.Errors()[0];
        // Puts the key back in range, so the next case has just its own bad value in the store.
        Preferences::SetInt(c.key, 0);
    }
}

// Each number is plausible alone, but 4 games cannot hold 9 games with a line or runs of 7 and 6.
// All three are cut to 4, with one error line for each.
TEST(PlayerStatisticsTest, CountsThatContradictEachOtherAreCutToWhatTheGamesAllow) {
    Preferences::SetInt(PrefsKeys::StatsGamesPlayed, 4);
    Preferences::SetInt(PrefsKeys::StatsGamesWithLine, 9);
    Preferences::SetInt(PrefsKeys::StatsLongestRun, 7);
    Preferences::SetInt(PrefsKeys::StatsCurrentRun, 6);
    const LogCapture log;
    const PlayerStatistics::Values v = PlayerStatistics::Read();
    EXPECT_EQ(v.gamesWithLine, 4);
    EXPECT_EQ(v.longestRun, 4);
    EXPECT_EQ(v.currentRun, 4);
    EXPECT_EQ(log.Errors().size(), 3u);
    // The next game goes on from the sane values.
    Play({{1, 0, 0, 0}, 100, 100, 20});
    // The cut run of 4 plus this game's line makes 5, which 5 games played now allow.
    EXPECT_EQ(PlayerStatistics::Read().longestRun, 5);
}

// The second game has no line, so the current run is broken while the longest run stays at 1.
// Coins, themes and settings are stored next to the statistics to show that they survive.
TEST(PlayerStatisticsTest, ResetClearsTheStatisticsAndNothingElse) {
    Play({{2, 1, 1, 1}, 500, 200, 12});
    Play({{0, 0, 0, 0}, 0, 200, 0});
    Preferences::SetInt(PrefsKeys::Coins, 1234);
    GameData::UnlockTheme(2);
    GameData::SetTheme(2);
    Preferences::SetInt(PrefsKeys::NumberOfRows, 15);
    Preferences::SetInt(PrefsKeys::Diagonal, 3);
    PlayerSettings::SetAutoDaub(true);
    // Taken after the last write, so any later difference comes from Reset.
    auto before = Preferences::Store().Entries();

    ASSERT_TRUE(PlayerStatistics::Reset());

    EXPECT_EQ(PlayerStatistics::Read(), PlayerStatistics::Values{});
    const auto after = Preferences::Store().Entries();
    // Must stop the test on a mismatch, because the loop below uses one index for both lists.
    ASSERT_EQ(after.size(), before.size()) << "no key is removed or added";
    for (std::size_t i = 0; i < after.size(); ++i) {
        // True for keys that begin with "Stats". These must still be present and hold the number
        // 0, and every other entry must be unchanged.
        if (after[i].first.rfind("Stats", 0) == 0)
            EXPECT_EQ(after[i].second, Engine::PreferenceStore::Value(0)) << after[i].first;
        else
            EXPECT_EQ(after[i], before[i]) << after[i].first;
    }
}

} // namespace
