#include "engine/core/Random.h"

#include "engine/core/Context.h"
#include "engine/core/RandomState.h"

#include <random>

namespace Engine {

namespace {

// Any fixed odd stream will do; fixing it makes a seed alone enough to replay a game.
constexpr std::uint64_t Stream = 0x42696e676fULL;

RandomState& State() {
    return Context::Current().GetRandom();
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
