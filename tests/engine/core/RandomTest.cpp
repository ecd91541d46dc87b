/*
 * Checks that Random::Range repeats for a seed, stays at or above its lower bound and below its
 * upper one, and spreads its draws evenly. Draw collects a run of values, so whole sequences can
 * be compared. With a fixed seed the values are the same on each run, so the statistical bounds do
 * not fail by chance.
 */
#include "engine/core/Random.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <vector>

namespace Engine {
namespace {

std::vector<int> Draw(int count, int from, int to) {
    std::vector<int> values;
    for (int i = 0; i < count; ++i) {
        values.push_back(Random::Range(from, to));
    }
    return values;
}

TEST(RandomTest, SameSeedGivesTheSameSequence) {
    Random::Seed(12345U);
    const std::vector<int> first = Draw(1000, 0, 75);
    Random::Seed(12345U);
    EXPECT_EQ(Draw(1000, 0, 75), first);
    Random::Seed(12346U);
    EXPECT_NE(Draw(1000, 0, 75), first);
    EXPECT_EQ(Random::CurrentSeed(), 12346U);
}

TEST(RandomTest, EntropySeedIsReportedAndReplays) {
    const std::uint64_t seed = Random::SeedFromEntropy();
    EXPECT_EQ(Random::CurrentSeed(), seed);
    const std::vector<int> drawn = Draw(200, -1000, 1000);
    // Seeding with the reported value starts the same sequence again, so a run seeded from entropy
    // can be replayed.
    Random::Seed(seed);
    EXPECT_EQ(Draw(200, -1000, 1000), drawn);
    EXPECT_NE(Random::SeedFromEntropy(), seed);
}

TEST(RandomTest, EmptyRangesGiveTheLowerBound) {
    Random::Seed(1U);
    EXPECT_EQ(Random::Range(5, 5), 5);
    // A range whose end lies before its start counts as empty; the bounds are not swapped.
    EXPECT_EQ(Random::Range(5, 3), 5);
    EXPECT_EQ(Random::Range(-1, -2), -1);
    // Here to - from does not fit in an int, so the empty range must be recognised without that
    // subtraction.
    EXPECT_EQ(Random::Range(INT_MAX, INT_MIN), INT_MAX);
    EXPECT_EQ(Random::Range(INT_MIN, INT_MIN), INT_MIN);
}

struct RangeCase {
    int from;
    int to;
};

// GoogleTest finds this by the argument's type and uses it to show the parameter of a failed case.
// The closing parenthesis marks the upper bound as excluded.
void PrintTo(const RangeCase& range, std::ostream* out) {
    *out << "[" << range.from << ", " << range.to << ")";
}

class RandomRangeTest : public testing::TestWithParam<RangeCase> {};

TEST_P(RandomRangeTest, DrawsStayInsideTheHalfOpenRange) {
    const auto [from, to] = GetParam();
    Random::Seed(99U);
    // Needs 64 bits: INT_MIN to INT_MAX spans 4294967295 values.
    const std::int64_t span = static_cast<std::int64_t>(to) - from;
    // Only spans up to 100 are checked for completeness. With 75 values, 20000 draws give each
    // about 267 hits, so none should be missed. For a wider span seen stays empty and only the
    // bounds are checked.
    std::vector<bool> seen(span <= 100 ? static_cast<std::size_t>(span) : 0U, false);
    for (const int value : Draw(20000, from, to)) {
        ASSERT_GE(value, from);
        ASSERT_LT(value, to);
        if (!seen.empty()) {
            // The offset from the lower bound is the index: in the range from -10 to -5, a draw of
            // -7 marks entry 3.
            seen[static_cast<std::size_t>(value - from)] = true;
        }
    }
    for (std::size_t i = 0; i < seen.size(); ++i) {
        EXPECT_TRUE(seen[i]) << "never drew " << from + static_cast<int>(i);
    }
}

INSTANTIATE_TEST_SUITE_P(Bounds, RandomRangeTest,
                         testing::Values(RangeCase{0, 1}, RangeCase{0, 5}, RangeCase{1, 76}, RangeCase{0, 75},
                                         RangeCase{-10, -5}, RangeCase{-3, 3},
                                         RangeCase{INT_MIN, INT_MIN + 1}, RangeCase{INT_MAX - 1, INT_MAX},
                                         RangeCase{INT_MIN, INT_MIN + 7}, RangeCase{INT_MAX - 7, INT_MAX},
                                         RangeCase{INT_MIN, INT_MAX}, RangeCase{INT_MIN, 0},
                                         RangeCase{0, INT_MAX}));

// Seeded, so the statistic is fixed; the bound is loose enough for any sound generator and seed.
TEST(RandomTest, SmallRangesAreRoughlyUniform) {
    Random::Seed(2024U);
    for (const int span : {2, 3, 5, 10, 15, 75}) {
        // The expected count for each value; the draws grow with the span to keep it, up to 150000
        // for 75.
        const int perValue = 2000;
        std::vector<int> counts(static_cast<std::size_t>(span), 0);
        for (const int value : Draw(span * perValue, 0, span)) {
            ++counts[static_cast<std::size_t>(value)];
        }
        double chiSquare = 0.0;
        for (const int count : counts) {
            chiSquare += (count - perValue) * static_cast<double>(count - perValue) / perValue;
        }
        const double freedom = span - 1;
        // A chi-square value has the mean freedom and the variance 2 x freedom, so this allows six
        // standard deviations. For span 3 the limit is 2 + 6 x 2 = 14.
        EXPECT_LT(chiSquare, freedom + 6.0 * std::sqrt(2.0 * freedom)) << "span " << span;
    }
}

TEST(RandomTest, WideRangeHasNoModuloBias) {
    // Folding 2^32 raw values onto 3 * 2^30 by remainder would make the lowest third twice as likely.
    Random::Seed(77U);
    const int from = INT_MIN;
    // Computed in 64 bits because 3 x 2^30 does not fit in an int; the sum, 2^30, does.
    const int to = static_cast<int>(std::int64_t{INT_MIN} + 3 * (std::int64_t{1} << 30));
    const int draws = 90000;
    int lowestThird = 0;
    for (const int value : Draw(draws, from, to)) {
        // The subtraction is widened too, since an offset can come close to 3 x 2^30.
        if (static_cast<std::int64_t>(value) - from < (std::int64_t{1} << 30)) {
            ++lowestThird;
        }
    }
    // A remainder would send two of the four blocks of 2^30 raw values to the lowest third and
    // give 0.5. An even draw has a standard deviation of about 0.0016 here, so 0.01 is roughly six
    // of them.
    EXPECT_NEAR(lowestThird / static_cast<double>(draws), 1.0 / 3.0, 0.01);
}

} // namespace
} // namespace Engine
