#pragma once

#include "game/core/BingoCardNumbers.h"

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

namespace Quendal::Tests {

// The drawing rules written out the plain way (vectors, erase), fed by the same shared generator,
// so a seeded run of the real generators can be compared draw for draw.
class ReferenceDraws {
public:
    ReferenceDraws();

    // Index drawn over the pool's current size; the number at it is taken out.
    int DrawNumber(int column);
    bool HasNumbers(int column) const { return !_pools[static_cast<std::size_t>(column)].empty(); }
    const std::vector<int>& Pool(int column) const { return _pools[static_cast<std::size_t>(column)]; }

    // (column, number) of every ball in order, with the letter draw repeated until a letter has numbers.
    static std::vector<std::pair<int, int>> AllBalls(std::uint64_t seed);
    // The next card dealt after seeding, from fresh pools.
    static Code::Infrastructure::Models::BingoCardNumbers Card();

private:
    std::array<std::vector<int>, 5> _pools;
};

} // namespace Quendal::Tests
