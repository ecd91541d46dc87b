/*
 * Draws integers from a seeded generator of its own or, without one, from the engine's shared
 * generator.
 */
#include "game/core/GameRandom.h"

#include "engine/core/Pcg32.h"
#include "engine/core/Random.h"

namespace Quendal::Code::Infrastructure::Generators {

GameRandom::GameRandom(std::uint64_t seed, std::uint64_t stream)
    : _own(std::make_shared<Engine::Pcg32>(seed, stream)) {}

int GameRandom::Range(int from, int to) const {
    if (!_own)
        return Engine::Random::Range(from, to);
    if (to <= from)
        return from;
    // Widened to 64 bits because the difference can exceed an int: from -2000000000 to 2000000000
    // the span is 4000000000, which still fits 32 unsigned bits.
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(to) - from);
    return static_cast<int>(static_cast<std::int64_t>(from) + _own->Below(span));
}

} // namespace Quendal::Code::Infrastructure::Generators
