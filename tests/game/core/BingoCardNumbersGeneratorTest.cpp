/*
 * Checks the numbers made for a whole card: each column has five different numbers from its
 * letter's range, and a seed fixes both the numbers and their order. The generator object itself
 * is const and is reused for many cards, because each card draws from its own full pools.
 */
#include "game/core/BingoCardNumbersGenerator.h"

#include "engine/core/Random.h"
#include "game/core/BingoBallGenerator.h"
#include "game/support/ReferenceDraws.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>
#include <set>

namespace {

using Engine::Testing::LogCapture;
using Quendal::Code::Infrastructure::Generators::BingoBallGenerator;
using Quendal::Code::Infrastructure::Generators::BingoCardNumbersGenerator;
using Quendal::Tests::ReferenceDraws;

class BingoCardNumbersGeneratorTest : public ::testing::Test {
protected:
    LogCapture _log;
    const BingoCardNumbersGenerator _generator{};
};

TEST_F(BingoCardNumbersGeneratorTest, EachColumnHoldsFiveDifferentNumbersOfItsLetter) {
    // One seed serves all 300 cards, so they are different cards and yet the same ones on every
    // run.
    Engine::Random::Seed(3);
    for (int card = 0; card < 300; ++card) {
        const auto numbers = _generator.GenerateRandomBingoCardNumbers();
        for (int column = 0; column < 5; ++column) {
            std::set<int> seen;
            for (const auto& row : numbers) {
                const int number = row[static_cast<std::size_t>(column)];
                EXPECT_GE(number, 15 * column + 1);
                EXPECT_LE(number, 15 * column + 15);
                seen.insert(number);
            }
            // The set drops duplicates, so five entries mean that the five rows differ in this
            // column.
            EXPECT_EQ(seen.size(), 5u) << "card " << card << " column " << column;
        }
    }
}

// Row by row, B to O within a row, each card from fresh pools: that order is what a seed replays.
TEST_F(BingoCardNumbersGeneratorTest, SeededCardsAreDrawnRowByRowFromFreshPools) {
    for (const std::uint64_t seed : {1u, 77u, 31337u}) {
        // Both reference cards are drawn in one go and the source is then rewound. The second card
        // matches only if the first used exactly as many random values.
        Engine::Random::Seed(seed);
        const auto expectedFirst = ReferenceDraws::Card();
        const auto expectedSecond = ReferenceDraws::Card();

        Engine::Random::Seed(seed);
        EXPECT_EQ(_generator.GenerateRandomBingoCardNumbers(), expectedFirst) << "seed " << seed;
        EXPECT_EQ(_generator.GenerateRandomBingoCardNumbers(), expectedSecond) << "seed " << seed;
    }
}

TEST_F(BingoCardNumbersGeneratorTest, OneCallerAndFourCardsLogFiveGenerators) {
    // Building a ball generator writes the line once, and each of the four cards writes it once
    // more.
    const BingoBallGenerator caller;
    for (int card = 0; card < 4; ++card) {
        _generator.GenerateRandomBingoCardNumbers();
    }
    EXPECT_EQ(_log.Count(Engine::LogLevel::Error, "----------- BingoNumbersGenerator"), 5);
    EXPECT_EQ(_log.Lines().size(), 5u);
}

} // namespace
