#pragma once

#include <cstdint>

namespace Engine {

// The current Context's generator. Seeded from entropy unless a test or --seed fixes it,
// so any game can be replayed from the seed that was logged at start.
class Random {
public:
    // Uniform integer in [from, to). Returns from when the range is empty.
    static int Range(int from, int to);
    static void Seed(std::uint64_t seed);
    // Seeds from entropy and returns the seed used.
    static std::uint64_t SeedFromEntropy();
    static std::uint64_t CurrentSeed();
};

} // namespace Engine
