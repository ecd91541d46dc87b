#pragma once

#include <cstdint>
#include <memory>

namespace Engine {
class Pcg32;
}

namespace Quendal::Code::Infrastructure::Generators {

// Where draws come from: the engine's shared generator, or a generator of a game's own, so that
// the same game number deals the same cards and calls the same balls whatever was drawn before.
// Copies share one generator: what one copy draws, the next draw of another follows.
class GameRandom {
public:
    // The engine's shared generator.
    GameRandom() = default;
    GameRandom(std::uint64_t seed, std::uint64_t stream);

    // Uniform integer in [from, to); from when the range is empty.
    int Range(int from, int to) const;
    bool OwnGenerator() const { return static_cast<bool>(_own); }

private:
    std::shared_ptr<Engine::Pcg32> _own;
};

} // namespace Quendal::Code::Infrastructure::Generators
