/*
 * Checks that the ball generator hands out all 75 balls once each, in an order fixed by the random
 * seed. The engine's random source is shared state, so the tests seed it right before a run. They
 * compare the balls with a reference drawing, and the next random value shows whether both used up
 * the same number of draws. Once empty, the generator must refuse without touching the random
 * source.
 */
#include "game/core/BingoBallGenerator.h"

#include "engine/core/Random.h"
#include "game/core/BingoLetterCaster.h"
#include "game/core/GameException.h"
#include "game/support/ExpectThrow.h"
#include "game/support/ReferenceDraws.h"
#include "support/LogCapture.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <iterator>
#include <set>
#include <utility>
#include <vector>

namespace {

using Engine::Testing::LogCapture;
using Quendal::Code::Infrastructure::Core::BingoLetterCaster;
using Quendal::Code::Infrastructure::Core::GameException;
using Quendal::Code::Infrastructure::Generators::BingoBallGenerator;
using Quendal::Tests::ReferenceDraws;
using Quendal::Tests::ThrowsWithMessage;

// Both the test of completeness and the comparison with the reference run over these seeds.
constexpr std::uint64_t Seeds[] = {1, 2, 3, 42, 2024, 987654321};

// Empties a fresh generator. One that has already given balls would throw before the 75 draws are
// done.
std::vector<std::pair<int, int>> DrawAll(BingoBallGenerator& generator) {
    std::vector<std::pair<int, int>> balls;
    for (int draw = 0; draw < 75; ++draw) {
        const auto ball = generator.GenerateRandomBingoBall();
        // Each ball is kept as its column index and number, the same form as the reference draws.
        balls.emplace_back(BingoLetterCaster::BingoLetterToInt(ball.Letter()), ball.Number());
    }
    return balls;
}

class BingoBallGeneratorTest : public ::testing::Test {
protected:
    LogCapture _log;
};

TEST_F(BingoBallGeneratorTest, GivesEachOfTheSeventyFiveBallsOnceThenRefuses) {
    for (const auto seed : Seeds) {
        Engine::Random::Seed(seed);
        BingoBallGenerator generator;
        std::set<int> numbers;
        for (const auto& [column, number] : DrawAll(generator)) {
            // Column 2, for example, must give numbers from 31 to 45.
            EXPECT_GE(number, 15 * column + 1) << "seed " << seed;
            EXPECT_LE(number, 15 * column + 15) << "seed " << seed;
            numbers.insert(number);
        }
        // The set drops duplicates, so 75 entries after 75 draws mean that no number came twice.
        EXPECT_EQ(numbers.size(), 75u) << "seed " << seed;

        // Tried twice, so that the first refusal is shown to leave the generator empty.
        for (int extra = 0; extra < 2; ++extra) {
            EXPECT_TRUE(ThrowsWithMessage<GameException>([&] { generator.GenerateRandomBingoBall(); },
                                                         "All balls were already generated"));
        }
    }
}

TEST_F(BingoBallGeneratorTest, ExhaustedGeneratorFailsWithoutDrawingALetter) {
    BingoBallGenerator generator;
    DrawAll(generator);
    Engine::Random::Seed(11);
    // Peeks at the first value of the seed. Seeding again rewinds the source, and the same value
    // must still come next after the failed call.
    const int nextRandom = Engine::Random::Range(0, 1'000'000);
    Engine::Random::Seed(11);
    EXPECT_THROW(generator.GenerateRandomBingoBall(), GameException);
    EXPECT_EQ(Engine::Random::Range(0, 1'000'000), nextRandom);
}

// Balls drawn after every other letter ran out.
std::size_t LastLetterTail(const std::vector<std::pair<int, int>>& balls) {
    // Counts down the balls left for each letter, starting at fifteen.
    int left[5] = {15, 15, 15, 15, 15};
    for (std::size_t draw = 0; draw < balls.size(); ++draw) {
        --left[balls[draw].first];
        // If the fourth letter runs out at index 70, the balls at 71 to 74 remain, and 75 - 70 - 1
        // gives 4.
        if (std::count(std::begin(left), std::end(left), 0) == 4) {
            return balls.size() - draw - 1;
        }
    }
    return 0;
}

// A letter is drawn first, uniformly over all five, and drawn again while its pool is empty; only then
// a number of it. Comparing the next random value afterwards proves the same number of draws was used.
TEST_F(BingoBallGeneratorTest, SeededDrawsFollowTheLetterFirstRule) {
    std::size_t longestTail = 0;
    for (const auto seed : Seeds) {
        const auto expected = ReferenceDraws::AllBalls(seed);
        longestTail = std::max(longestTail, LastLetterTail(expected));
        // Must be read before the source is seeded again, while it still stands where the
        // reference draws left it.
        const int expectedNext = Engine::Random::Range(0, 1'000'000);

        Engine::Random::Seed(seed);
        BingoBallGenerator generator;
        EXPECT_EQ(DrawAll(generator), expected) << "seed " << seed;
        EXPECT_EQ(Engine::Random::Range(0, 1'000'000), expectedNext) << "seed " << seed;
    }
    // The seeds must reach the case where only one letter is left and the letter draw repeats.
    EXPECT_GE(longestTail, 3u);
}

TEST_F(BingoBallGeneratorTest, SameSeedSameGameOtherSeedOtherGame) {
    Engine::Random::Seed(5);
    BingoBallGenerator first;
    const auto firstBalls = DrawAll(first);
    Engine::Random::Seed(5);
    BingoBallGenerator again;
    EXPECT_EQ(DrawAll(again), firstBalls);
    Engine::Random::Seed(6);
    BingoBallGenerator other;
    // The seeds are fixed, so this comparison gives the same result on every run.
    EXPECT_NE(DrawAll(other), firstBalls);
}

} // namespace
