#include "engine/core/Random.h"

#include "engine/core/Pcg32.h"

#include <optional>
#include <random>

namespace Engine {

namespace {

// Any fixed odd stream will do; fixing it makes a seed alone enough to replay a game.
constexpr std::uint64_t Stream = 0x42696e676fULL;

// The game draws on the main thread only, so the generator is not locked.
struct RandomState {
    std::optional<Pcg32> generator;
    std::uint64_t seed = 0;
};

RandomState& State() {
    static RandomState state;
    return state;
}

Pcg32& Generator() {
    RandomState& state = State();
    if (!state.generator) {
        Random::SeedFromEntropy();
    }
    return *state.generator;
}

} // namespace

int Random::Range(int from, int to) {
    if (to <= from) {
        return from;
    }
    // The span of two ints always fits 32 unsigned bits.
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(to) - from);
    return static_cast<int>(static_cast<std::int64_t>(from) + Generator().Below(span));
}

void Random::Seed(std::uint64_t seed) {
    RandomState& state = State();
    state.seed = seed;
    state.generator.emplace(seed, Stream);
}

std::uint64_t Random::SeedFromEntropy() {
    std::random_device device;
    const std::uint64_t seed = (static_cast<std::uint64_t>(device()) << 32U) | device();
    Seed(seed);
    return seed;
}

std::uint64_t Random::CurrentSeed() {
    Generator();
    return State().seed;
}

} // namespace Engine
