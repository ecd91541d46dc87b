/*
 * Draws bingo numbers from five pools, one per column, using the shared random generator. Results
 * depend on the exact number and order of generator calls, so adding, dropping or moving one
 * changes every later draw.
 */
#include "game/support/ReferenceDraws.h"

#include "engine/core/Random.h"

#include <algorithm>

namespace Quendal::Tests {

// Column 0 gets 1 to 15 and column 4 gets 61 to 75, in ascending order.
ReferenceDraws::ReferenceDraws() {
    for (int column = 0; column < 5; ++column) {
        for (int number = 15 * column + 1; number <= 15 * column + 15; ++number) {
            _pools[static_cast<std::size_t>(column)].push_back(number);
        }
    }
}

// The column must still have numbers. Erasing keeps the rest in order: index 2 of a fresh first
// column gives 3, and index 2 again gives 4.
int ReferenceDraws::DrawNumber(int column) {
    auto& pool = _pools[static_cast<std::size_t>(column)];
    const int index = Engine::Random::Range(0, static_cast<int>(pool.size()));
    const int number = pool[static_cast<std::size_t>(index)];
    pool.erase(pool.begin() + index);
    return number;
}

std::vector<std::pair<int, int>> ReferenceDraws::AllBalls(std::uint64_t seed) {
    Engine::Random::Seed(seed);
    ReferenceDraws draws;
    std::vector<std::pair<int, int>> balls;
    // Ends when all 5 × 15 numbers are out. Picking an empty column adds no ball but still uses up
    // a generator call.
    while (balls.size() < 75) {
        const int column = Engine::Random::Range(0, 5);
        if (draws.HasNumbers(column)) {
            balls.emplace_back(column, draws.DrawNumber(column));
        }
    }
    return balls;
}

// Does not seed, so it continues from the generator's current state, drawing row by row across the
// columns.
Code::Infrastructure::Models::BingoCardNumbers ReferenceDraws::Card() {
    ReferenceDraws draws;
    Code::Infrastructure::Models::BingoCardNumbers card{};
    for (auto& row : card) {
        for (std::size_t column = 0; column < row.size(); ++column) {
            row[column] = draws.DrawNumber(static_cast<int>(column));
        }
    }
    return card;
}

} // namespace Quendal::Tests
