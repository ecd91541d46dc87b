/*
 * Deals numbers without repeats by keeping one shrinking pool per letter. Each generator starts
 * with copies of the full pools, and a draw picks a random position, reads the number there and
 * removes it. Both drawing and the check for remaining numbers reach the pools through one pointer
 * array in B to O order.
 */
#include "game/core/BingoNumbersGenerator.h"

#include "engine/core/Log.h"
#include "game/core/BingoLetterCaster.h"
#include "game/core/BingoNumbersRanges.h"
#include "game/core/GameException.h"

#include <utility>

namespace Quendal::Code::Infrastructure::Generators {

using Core::BingoLetterCaster;
using Models::BingoNumbersRanges;

// Built at compile time, so a new generator only copies them.
constinit const std::array<BingoNumberList, Models::BingoLettersCount> BingoNumbersGenerator::_fullPools{
    GenerateNumbersForRange(BingoNumbersRanges::FromB, BingoNumbersRanges::ToB),
    GenerateNumbersForRange(BingoNumbersRanges::FromI, BingoNumbersRanges::ToI),
    GenerateNumbersForRange(BingoNumbersRanges::FromN, BingoNumbersRanges::ToN),
    GenerateNumbersForRange(BingoNumbersRanges::FromG, BingoNumbersRanges::ToG),
    GenerateNumbersForRange(BingoNumbersRanges::FromO, BingoNumbersRanges::ToO)};

// The array takes only the addresses of the member pools, so the numbers copied in below are seen
// through it.
BingoNumbersGenerator::BingoNumbersGenerator(GameRandom random)
    : _random(std::move(random)), _bingoNumberListsArray{&_bList, &_iList, &_nList, &_gList, &_oList} {
    Engine::Log::Error("----------- BingoNumbersGenerator");
    _bList = _fullPools[0];
    _iList = _fullPools[1];
    _nList = _fullPools[2];
    _gList = _fullPools[3];
    _oList = _fullPools[4];
}

int BingoNumbersGenerator::GenerateUniqueNumberForLetter(Models::BingoLetter letter) {
    BingoNumberList& pool = PoolOf(letter);
    // Must come before the draw: an empty pool has no valid index to pick.
    if (pool.IsEmpty()) {
        throw Core::GameException("All numbers for letter " + BingoLetterCaster::BingoLetterToString(letter) +
                                  " were already generated");
    }
    const int index = _random.Range(0, pool.Count());
    // Read before removing, since RemoveAt moves the next number into this slot. In a full B pool,
    // index 3 gives 4, and afterwards index 3 holds 5.
    const int number = pool[index];
    pool.RemoveAt(index);
    return number;
}

BingoNumberList& BingoNumbersGenerator::PoolOf(Models::BingoLetter letter) {
    // The array is read-only to others, but every entry points at one of our own pools.
    const auto index = static_cast<std::size_t>(BingoLetterCaster::BingoLetterToInt(letter));
    return const_cast<BingoNumberList&>(*_bingoNumberListsArray[index]);
}

} // namespace Quendal::Code::Infrastructure::Generators
