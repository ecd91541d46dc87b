/*
 * Checks the call history panel by reading back the text it displays and comparing that with the
 * board's own list of called numbers. The panel is sorted by letter and the list by time, so the
 * helpers first read the columns and then merge them by the order figure printed beside each ball.
 * The tests also cover how the panel opens and closes, and that calls go on meanwhile.
 */
#include "content/game/GameSceneFixture.h"
#include "engine/time/Time.h"
#include "engine/ui/InputSystem.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace Quendal::Tests {
namespace {

class GameSceneHistoryTest : public GameSceneFixture {
protected:
    std::string TextAt(const std::string& path) const {
        return At(path).GetComponent<Engine::Text>()->GetText();
    }

    // What the panel shows: each letter's column from the top, as (place in the call order, number).
    std::map<char, std::vector<std::pair<int, int>>> Columns() const {
        std::map<char, std::vector<std::pair<int, int>>> columns;
        for (const char letter : std::string("BINGO"))
            for (int row = 0; row < 15; ++row) {
                const std::string entry =
                    "Table/CallHistory/" + std::string(1, letter) + "/Entry" + std::to_string(row);
                // Inactive entries are unused rows and are skipped before std::stoi sees their
                // text, which throws on anything that is not a number. A letter without calls gets
                // no key in the map.
                if (!At(entry).ActiveSelf())
                    continue;
                columns[letter].emplace_back(std::stoi(TextAt(entry + "/Order/Text")),
                                             std::stoi(TextAt(entry + "/Ball/Number")));
            }
        return columns;
    }

    // The panel's balls put back into call order.
    std::vector<int> InCallOrder() const {
        std::vector<std::pair<int, int>> all;
        for (const auto& [letter, entries] : Columns())
            all.insert(all.end(), entries.begin(), entries.end());
        // Pairs compare by their first member, so this sorts by place in the call order, whatever
        // the letter.
        std::sort(all.begin(), all.end());
        std::vector<int> numbers;
        for (const auto& [order, number] : all)
            numbers.push_back(number);
        return numbers;
    }

    bool Open() const { return At("Table/CallHistory").ActiveInHierarchy(); }
};

TEST_F(GameSceneHistoryTest, ThePanelShowsEveryCallByLetterInCallOrderAndFollowsTheGame) {
    Load();
    StartCalling();
    // Calls fall at 1.1, 4.1 and so on up to 19.1 s, and this step ends at 19.15 s. Ending just
    // after a ball leaves nearly a full period before the next one.
    Step(1.15 + 3.0 * 6);
    ASSERT_GE(Balls(), 6u);
    EXPECT_FALSE(Open());

    Tap("Table/HistoryButton");
    ASSERT_TRUE(Open());
    EXPECT_EQ(InCallOrder(), Board().generatedNumbersFromBall);
    for (const auto& [letter, entries] : Columns())
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const int number = entries[i].second;
            // Fifteen numbers go to each letter: 15 gives 14 / 15 = 0, a B, while 16 gives 1, an
            // I, and 75 gives 4, an O. Without the minus one, 15 would land under I.
            EXPECT_EQ("BINGO"[(number - 1) / 15], letter) << number << " stands under its letter";
            if (i > 0) {
                EXPECT_LT(entries[i - 1].first, entries[i].first) << "each letter's balls in call order";
            }
        }
    EXPECT_EQ(TextAt("Table/CallHistory/Count"), std::to_string(Balls()) + " CALLED");

    // The game plays on while it is open, and the panel keeps up.
    const std::size_t before = Balls();
    // Four periods of 3 s, so exactly four more balls.
    Step(3.0 * 4);
    EXPECT_EQ(Balls(), before + 4);
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
    EXPECT_EQ(InCallOrder(), Board().generatedNumbersFromBall);
}

TEST_F(GameSceneHistoryTest, ClosingReturnsToTheGameAsItWasAndBackClosesItFirst) {
    Load();
    StartCalling();
    Step(1.15 + 3.0 * 2);
    Tap("Table/HistoryButton");
    ASSERT_TRUE(Open());
    Tap("Table/CallHistory/CloseButton");
    EXPECT_FALSE(Open());
    EXPECT_TRUE(At("Table/Board").ActiveInHierarchy());

    Tap("Table/HistoryButton");
    Engine::InputSystem::Back();
    EXPECT_FALSE(Open());
    EXPECT_FALSE(At("Pages/PausePage").ActiveSelf()) << "the first back only closes the history";
    Engine::InputSystem::Back();
    EXPECT_TRUE(At("Pages/PausePage").ActiveSelf());
    Engine::InputSystem::Back();

    // The button toggles it too, and the calls never stopped.
    const std::size_t before = Balls();
    // The first tap opens the panel and the second closes it.
    Tap("Table/HistoryButton");
    Tap("Table/HistoryButton");
    EXPECT_FALSE(Open());
    Step(3.0);
    EXPECT_EQ(Balls(), before + 1);
}

} // namespace
} // namespace Quendal::Tests
