/*
 * Advances a 64-bit linear congruential state and scrambles the old state into 32 output bits,
 * which Below scales to a range.
 */
#include "engine/core/Pcg32.h"

namespace Engine {

namespace {

constexpr std::uint64_t Multiplier = 6364136223846793005ULL;

} // namespace

// The increment must be odd for the state to run through all 2^64 values, so the low bit is set.
Pcg32::Pcg32(std::uint64_t seed, std::uint64_t stream) : _increment((stream << 1U) | 1U) {
    Next();
    _state += seed;
    Next();
}

std::uint32_t Pcg32::Next() {
    const std::uint64_t old = _state;
    _state = old * Multiplier + _increment;
    const auto xorShifted = static_cast<std::uint32_t>(((old >> 18U) ^ old) >> 27U);
    const auto rotation = static_cast<std::uint32_t>(old >> 59U);
    // The mask keeps the left shift within 0..31; for rotation 0 a shift by 32 would be undefined.
    return (xorShifted >> rotation) | (xorShifted << ((0U - rotation) & 31U));
}

std::uint32_t Pcg32::Below(std::uint32_t bound) {
    if (bound == 0) {
        return 0;
    }
    // The high half is the result: a draw of 0xC0000000 with bound 6 gives 4.
    std::uint64_t product = static_cast<std::uint64_t>(Next()) * bound;
    auto low = static_cast<std::uint32_t>(product);
    if (low < bound) {
        // Values of low under this threshold would make some results more likely than others.
        const std::uint32_t threshold = (0U - bound) % bound;
        while (low < threshold) {
            product = static_cast<std::uint64_t>(Next()) * bound;
            low = static_cast<std::uint32_t>(product);
        }
    }
    return static_cast<std::uint32_t>(product >> 32U);
}

} // namespace Engine
