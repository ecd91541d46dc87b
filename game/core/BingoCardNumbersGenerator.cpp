#include "game/core/BingoCardNumbersGenerator.h"

#include "game/core/BingoLetterCaster.h"
#include "game/core/BingoNumbersGenerator.h"
#include "game/core/GameDeal.h"

namespace Quendal::Code::Infrastructure::Generators {

Models::BingoCardNumbers BingoCardNumbersGenerator::GenerateRandomBingoCardNumbers() const {
    BingoNumbersGenerator numbersGenerator(GameDeal::Cards());
    Models::BingoCardNumbers numbers{};
    // Row by row, B to O within a row: the order of the draws fixes which card a seed deals.
    for (std::size_t row = 0; row < numbers.size(); ++row) {
        for (std::size_t column = 0; column < numbers[row].size(); ++column) {
            const auto letter = Core::BingoLetterCaster::IntToBingoLetter(static_cast<int>(column));
            numbers[row][column] = numbersGenerator.GenerateUniqueNumberForLetter(letter);
        }
    }
    return numbers;
}

} // namespace Quendal::Code::Infrastructure::Generators
