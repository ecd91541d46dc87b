/*
 * Compares the raw output of Pcg32 with known values and checks the limits of its bounded draw.
 */
#include "engine/core/Pcg32.h"

#include <array>
#include <cstdint>
#include <gtest/gtest.h>

namespace Engine {
namespace {

TEST(Pcg32Test, MatchesTheReferenceGenerator) {
    // The first outputs of the reference implementation for seed 42, stream 54.
    constexpr std::array<std::uint32_t, 6> Reference{0xa15c02b7U, 0x7b47f409U, 0xba1d3330U,
                                                     0x83d2f293U, 0xbfa4784bU, 0xcbed606eU};
    Pcg32 generator(42U, 54U);
    for (const std::uint32_t expected : Reference) {
        EXPECT_EQ(generator.Next(), expected);
    }
}

TEST(Pcg32Test, BelowStaysUnderItsBound) {
    Pcg32 generator(7U, 1U);
    // No value lies below 0, so this bound is a case of its own and gives 0.
    EXPECT_EQ(generator.Below(0), 0U);
    for (int i = 0; i < 1000; ++i) {
        EXPECT_EQ(generator.Below(1), 0U);
        EXPECT_LT(generator.Below(3), 3U);
        // The largest bound that fits in 32 bits excludes a single value, the bound itself.
        EXPECT_LT(generator.Below(0xffffffffU), 0xffffffffU);
    }
}

} // namespace
} // namespace Engine
