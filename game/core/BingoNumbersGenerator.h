#pragma once

#include "game/core/BingoLetter.h"
#include "game/core/BingoLetterCaster.h"
#include "game/core/BingoNumberList.h"
#include "game/core/GameRandom.h"

#include <array>
#include <cstddef>

namespace Quendal::Code::Infrastructure::Generators {

// The pools of numbers not yet drawn, one per letter; they only shrink. A new game needs a new generator.
class BingoNumbersGenerator {
public:
    explicit BingoNumbersGenerator(GameRandom random = {});
    // The array below points into this object.
    BingoNumbersGenerator(const BingoNumbersGenerator&) = delete;
    BingoNumbersGenerator& operator=(const BingoNumbersGenerator&) = delete;

    bool CanGenerateNumberForLetter(Models::BingoLetter letter) const {
        const auto index = static_cast<std::size_t>(Core::BingoLetterCaster::BingoLetterToInt(letter));
        return !_bingoNumberListsArray[index]->IsEmpty();
    }
    // Draws one number of the letter and removes it from its pool.
    int GenerateUniqueNumberForLetter(Models::BingoLetter letter);

private:
    static constexpr BingoNumberList GenerateNumbersForRange(int from, int to) {
        BingoNumberList numbers;
        for (int number = from; number <= to; ++number) {
            numbers.Add(number);
        }
        return numbers;
    }
    BingoNumberList& PoolOf(Models::BingoLetter letter);

    GameRandom _random;

    // Each letter's whole range, ascending: what every new generator starts from.
    static const std::array<BingoNumberList, Models::BingoLettersCount> _fullPools;

    BingoNumberList _bList;
    BingoNumberList _iList;
    BingoNumberList _nList;
    BingoNumberList _gList;
    BingoNumberList _oList;

public:
    // The five pools in letter order, read-only for everyone else; all draws go through it.
    const std::array<const BingoNumberList*, Models::BingoLettersCount> _bingoNumberListsArray;
};

} // namespace Quendal::Code::Infrastructure::Generators
