/*
 * Checks the five pools of numbers behind the draws, one for each letter. A draw picks a random
 * index in the letter's pool, returns the number there and closes the gap, so the pool stays in
 * ascending order. The tests look into the pools directly and compare them with a reference that
 * is fed by the same seed. A pool with no numbers left must refuse and change nothing.
 */
#include "game/core/BingoNumbersGenerator.h"

#include "engine/core/Random.h"
#include "game/core/GameException.h"
#include "game/support/ExpectThrow.h"
#include "game/support/ReferenceDraws.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Engine::Testing::LogCapture;
using Quendal::Code::Infrastructure::Core::GameException;
using Quendal::Code::Infrastructure::Generators::BingoNumbersGenerator;
using Quendal::Code::Infrastructure::Models::BingoLetter;
using Quendal::Tests::ReferenceDraws;
using Quendal::Tests::ThrowsWithMessage;

// The position in this array is the column index, so a loop over columns can reach both the letter
// and its pool.
constexpr BingoLetter Letters[] = {BingoLetter::B, BingoLetter::I, BingoLetter::N, BingoLetter::G,
                                   BingoLetter::O};

// Copies the numbers out, so a snapshot taken before a call stays as it was while the generator
// goes on.
std::vector<std::vector<int>> Pools(const BingoNumbersGenerator& generator) {
    std::vector<std::vector<int>> pools;
    for (const auto* pool : generator._bingoNumberListsArray) {
        pools.emplace_back(pool->begin(), pool->end());
    }
    return pools;
}

class BingoNumbersGeneratorTest : public ::testing::Test {
protected:
    LogCapture _log;
};

TEST_F(BingoNumbersGeneratorTest, StartsWithEveryLetterRangeAscending) {
    const BingoNumbersGenerator generator;
    // No number is drawn from this reference, so its pools stay full.
    const ReferenceDraws full;
    for (int column = 0; column < 5; ++column) {
        EXPECT_EQ(Pools(generator)[static_cast<std::size_t>(column)], full.Pool(column)) << column;
        EXPECT_TRUE(generator.CanGenerateNumberForLetter(Letters[column]));
    }
    EXPECT_EQ(_log.Count(Engine::LogLevel::Error, "----------- BingoNumbersGenerator"), 1);
    // The generator's own line is the only one that building it may write.
    EXPECT_EQ(_log.Lines().size(), 1u);
}

TEST_F(BingoNumbersGeneratorTest, DrawTakesTheNumberAtTheDrawnIndexAndClosesTheGap) {
    const ReferenceDraws full;
    for (int column = 0; column < 5; ++column) {
        const auto seed = 100 + static_cast<std::uint64_t>(column);
        Engine::Random::Seed(seed);
        ReferenceDraws expected;
        std::vector<int> expectedNumbers;
        std::vector<std::vector<int>> expectedPools;
        // The reference makes all fifteen draws first. Both sides read the same random source, so
        // taking turns would give each of them other values.
        for (int draw = 0; draw < 15; ++draw) {
            expectedNumbers.push_back(expected.DrawNumber(column));
            expectedPools.push_back(expected.Pool(column));
        }

        Engine::Random::Seed(seed);
        BingoNumbersGenerator generator;
        // Fifteen draws empty the pool, so the last round also covers the removal of its only
        // number.
        for (std::size_t draw = 0; draw < 15; ++draw) {
            EXPECT_EQ(generator.GenerateUniqueNumberForLetter(Letters[column]), expectedNumbers[draw]);
            const auto pools = Pools(generator);
            // The drawn pool has lost exactly that number; the others are untouched.
            for (int other = 0; other < 5; ++other) {
                EXPECT_EQ(pools[static_cast<std::size_t>(other)],
                          other == column ? expectedPools[draw] : full.Pool(other));
            }
        }
    }
}

TEST_F(BingoNumbersGeneratorTest, EmptiedLetterRefusesFurtherDrawsAndChangesNothing) {
    const char* names[] = {"B", "I", "N", "G", "O"};
    for (int column = 0; column < 5; ++column) {
        const BingoLetter letter = Letters[column];
        BingoNumbersGenerator generator;
        // Takes one number from another pool, so the later comparison also covers a pool that is
        // partly used. For N itself that other pool is B.
        generator.GenerateUniqueNumberForLetter(BingoLetter::N == letter ? BingoLetter::B : BingoLetter::N);
        for (int draw = 0; draw < 15; ++draw) {
            generator.GenerateUniqueNumberForLetter(letter);
        }
        EXPECT_FALSE(generator.CanGenerateNumberForLetter(letter));

        // At this point the letter's pool is empty, one other pool has fourteen numbers and three
        // are full.
        const auto before = Pools(generator);
        Engine::Random::Seed(7);
        // Notes the first value of the seed and then rewinds, so that a random draw made by the
        // refused call would show up.
        const int nextRandom = Engine::Random::Range(0, 1'000'000);
        Engine::Random::Seed(7);
        EXPECT_TRUE(ThrowsWithMessage<GameException>([&] { generator.GenerateUniqueNumberForLetter(letter); },
                                                     std::string("All numbers for letter ") + names[column] +
                                                         " were already generated"));
        EXPECT_EQ(Pools(generator), before);
        EXPECT_EQ(Engine::Random::Range(0, 1'000'000), nextRandom) << "a failed draw used the generator";
    }
}

} // namespace
