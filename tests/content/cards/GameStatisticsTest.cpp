/*
 * Plays whole games in the cards scene and checks the statistics they leave in the preferences. A
 * recording store is installed before the scene is set up, so the tests can see both the values
 * and whether they were written singly or in a commit. Each test loads, deals, marks and claims,
 * then ends the game with the last ball and reads the record back. Expected lines are counted from
 * the cards' marks, apart from the game's own count.
 */
#include "content/cards/CardsSceneFixture.h"
#include "engine/platform/MemoryPreferenceStore.h"
#include "engine/platform/PreferenceChanges.h"
#include "engine/platform/Preferences.h"
#include "game/progress/PlayerStatistics.h"
#include "game/progress/PrefsKeys.h"

#include <array>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace Quendal::Tests {
namespace {

using Code::Infrastructure::Layout::BingoCardsLayout;
using Code::Infrastructure::Views::BingoCardView;
using Code::Scripts::PlayerStatistics;
using Code::Scripts::PrefsKeys;

// A store that remembers how it was written: each single write's key, and each commit's keys.
class WriteLogStore : public Engine::PreferenceStore {
public:
    using Engine::PreferenceStore::GetInt;
    bool HasKey(std::string_view key) const override { return _values.HasKey(key); }
    int GetInt(std::string_view key, int defaultValue) const override {
        return _values.GetInt(key, defaultValue);
    }
    std::string GetString(std::string_view key) const override { return _values.GetString(key); }
    void SetInt(std::string_view key, int value) override {
        // Only the key is logged; the value goes on to the memory store, so reads behave as usual.
        singles.emplace_back(key);
        _values.SetInt(key, value);
    }
    void SetString(std::string_view key, std::string_view value) override {
        singles.emplace_back(key);
        _values.SetString(key, value);
    }
    bool Commit(const Engine::PreferenceChanges& changes) override {
        // Every commit adds a list, even one with no writes, so the size of commits is the number
        // of Commit calls. The order of the keys follows Writes().
        std::vector<std::string>& keys = commits.emplace_back();
        for (const auto& [key, value] : changes.Writes())
            keys.push_back(key);
        return _values.Commit(changes);
    }
    std::vector<Entry> Entries() const override { return _values.Entries(); }

    std::vector<std::string> singles;
    std::vector<std::vector<std::string>> commits;

private:
    Engine::MemoryPreferenceStore _values;
};

// The test's own count of a card's complete lines by kind, from its marks alone.
PlayerStatistics::Lines CountLines(const BingoCardView& card) {
    // A negative entry in this map means the cell is unmarked; zero or more counts as marked.
    const auto& marked = card.MarkedNumbersMap();
    const auto full = [&marked](const std::vector<std::array<int, 2>>& cells) {
        for (const auto& [row, column] : cells)
            if (marked[row][column] < 0)
                return false;
        return true;
    };
    PlayerStatistics::Lines lines;
    // The centre gets no special treatment: a line through it is full only when that cell is
    // marked like the others. One cell can serve several lines, and the four corners count as a
    // line of their own.
    for (int i = 0; i < 5; ++i) {
        lines.rows += full({{i, 0}, {i, 1}, {i, 2}, {i, 3}, {i, 4}}) ? 1 : 0;
        lines.columns += full({{0, i}, {1, i}, {2, i}, {3, i}, {4, i}}) ? 1 : 0;
    }
    lines.diagonals += full({{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}}) ? 1 : 0;
    lines.diagonals += full({{0, 4}, {1, 3}, {2, 2}, {3, 1}, {4, 0}}) ? 1 : 0;
    lines.corners += full({{0, 0}, {0, 4}, {4, 0}, {4, 4}}) ? 1 : 0;
    return lines;
}

class GameStatisticsTest : public CardsSceneFixture {
protected:
    void SetUp() override {
        // The raw pointer is taken before ownership moves to Preferences, and is good only while
        // that store stays installed. Installing comes before the base set-up so that whatever the
        // set-up reads or writes already goes through this store.
        auto owned = std::make_unique<WriteLogStore>();
        store = owned.get();
        Engine::Preferences::Install(std::move(owned));
        CardsSceneFixture::SetUp();
    }

    WriteLogStore* store = nullptr;
};

TEST_F(GameStatisticsTest, AFinishedGameCountsItsLinesByKindInOneCommitWithThePayment) {
    Load();
    Deal(BingoCardsLayout::ThreeCards);
    const auto cards = Cards();
    // Card 0: its first row and the corners' other two cells, so the corners and the last row too.
    Mark(*cards[0], {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}});
    Claim(*cards[0]);
    // Taken right after the claim, because LastBall calls another ball later and the count would
    // no longer be that of the win.
    const int ballsAtTheWin = static_cast<int>(board->generatedNumbersFromBall.size());
    Step(1.1);
    Mark(*cards[0], {{4, 0}, {4, 1}, {4, 2}, {4, 3}, {4, 4}});
    // Card 1: a column and both diagonals through the centre, never claimed.
    Mark(*cards[1], {{0, 2},
                     {1, 2},
                     {2, 2},
                     {3, 2},
                     {4, 2},
                     {0, 0},
                     {1, 1},
                     {3, 3},
                     {4, 4},
                     {0, 4},
                     {1, 3},
                     {3, 1},
                     {4, 0}});
    // Card 2: four cells of a row, one short.
    Mark(*cards[2], {{3, 0}, {3, 1}, {3, 2}, {3, 3}});
    // The logs are emptied here so that the checks below see only the writes made from the last
    // ball on, not those of loading and play.
    store->singles.clear();
    store->commits.clear();

    LastBall();

    // From the marks above, card 0 has two rows and the corners, card 1 has a column, two
    // diagonals and the corners, and card 2 has nothing: 3 + 4 + 0 = 7 lines, so 700 coins won.
    PlayerStatistics::Lines expected;
    for (const auto* card : cards)
        expected += CountLines(*card);
    // This stops the test on a mismatch, since the figures below are all derived from the same
    // total.
    ASSERT_EQ(expected.Total(), gameManager->TotalBingos) << "the result page pays the same lines";
    const PlayerStatistics::Values stats = PlayerStatistics::Read();
    EXPECT_EQ(stats.gamesPlayed, 1);
    EXPECT_EQ(stats.gamesWithLine, 1);
    EXPECT_EQ(stats.lines, expected);
    EXPECT_EQ(stats.bestLines, expected.Total());
    EXPECT_EQ(stats.coinsWon, expected.Total() * 100);
    EXPECT_EQ(stats.coinsStaked, stake);
    EXPECT_EQ(stats.longestRun, 1);
    EXPECT_EQ(stats.fastestClaim, ballsAtTheWin);

    // Has to be an ASSERT: the next line indexes the first commit, which must exist.
    ASSERT_EQ(store->commits.size(), 1u) << "one write for the whole game";
    const std::vector<std::string>& committed = store->commits[0];
    EXPECT_NE(std::find(committed.begin(), committed.end(), PrefsKeys::Coins), committed.end());
    EXPECT_NE(std::find(committed.begin(), committed.end(), PrefsKeys::StatsRows), committed.end());
    // rfind with position 0 matches only at the start of the key, so this is a prefix test; a
    // result of 0 means a statistics key was written on its own.
    for (const std::string& key : store->singles)
        EXPECT_NE(key.rfind("Stats", 0), 0u) << key << " written outside the game's commit";

    // The page asked again neither pays nor counts the game twice.
    board->ShowResultPage();
    EXPECT_EQ(PlayerStatistics::Read(), stats);
    EXPECT_EQ(store->commits.size(), 1u);
}

TEST_F(GameStatisticsTest, AGameWithoutALineBreaksTheRunAndKeepsTheFastestClaim) {
    // A history of three games, each with a line, is seeded before the scene loads. The coin
    // figures are left unset, so afterwards they hold this game alone.
    Engine::Preferences::SetInt(PrefsKeys::StatsGamesPlayed, 3);
    Engine::Preferences::SetInt(PrefsKeys::StatsGamesWithLine, 3);
    Engine::Preferences::SetInt(PrefsKeys::StatsLongestRun, 3);
    Engine::Preferences::SetInt(PrefsKeys::StatsCurrentRun, 3);
    Engine::Preferences::SetInt(PrefsKeys::StatsFastestClaim, 17);
    Load();
    Deal(BingoCardsLayout::SingleCard);
    // A bad claim is no claim for the record.
    Mark(*Cards()[0], {{1, 1}});
    Claim(*Cards()[0]);
    Step(1.1);
    LastBall();

    const PlayerStatistics::Values stats = PlayerStatistics::Read();
    // The game itself still counts, 3 + 1 = 4, while the games with a line stay at 3. The current
    // run falls to 0, but the longest run keeps its 3.
    EXPECT_EQ(stats.gamesPlayed, 4);
    EXPECT_EQ(stats.gamesWithLine, 3);
    EXPECT_EQ(stats.currentRun, 0);
    EXPECT_EQ(stats.longestRun, 3);
    // The rejected claim came after far fewer balls than a full line needs, yet the seeded 17 must
    // survive it.
    EXPECT_EQ(stats.fastestClaim, 17);
    EXPECT_EQ(stats.coinsStaked, stake);
    EXPECT_EQ(stats.coinsWon, 0);
}

} // namespace
} // namespace Quendal::Tests
