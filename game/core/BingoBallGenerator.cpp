/*
 * Draws balls by picking a letter first and then one of the numbers that letter has left. The
 * letter draws and the number draws take turns on one random sequence, because the copies of the
 * random source share their generator.
 */
#include "game/core/BingoBallGenerator.h"

#include "game/core/BingoLetterCaster.h"
#include "game/core/GameDeal.h"
#include "game/core/GameException.h"

namespace Quendal::Code::Infrastructure::Generators {

using Core::BingoLetterCaster;
using Models::BingoLetter;

BingoBallGenerator::BingoBallGenerator() : BingoBallGenerator(GameDeal::Balls()) {}

BingoBallGenerator::BingoBallGenerator(GameRandom random) : _random(random), _numbersGenerator(random) {}

Models::BingoBall BingoBallGenerator::GenerateRandomBingoBall() {
    // Every letter with numbers left is equally likely, however few it has left.
    while (CanGenerateBalls()) {
        // A letter with an empty pool is drawn again, which uses up a random value. The loop
        // condition ensures that some letter can still succeed.
        const BingoLetter letter = GenerateRandomBingoLetter();
        if (_numbersGenerator.CanGenerateNumberForLetter(letter)) {
            return Models::BingoBall(letter, _numbersGenerator.GenerateUniqueNumberForLetter(letter));
        }
    }
    throw Core::GameException("All balls were already generated");
}

BingoLetter BingoBallGenerator::GenerateRandomBingoLetter() const {
    // The upper bound is exclusive, so the index is 0 to 4, which the caster accepts.
    return BingoLetterCaster::IntToBingoLetter(_random.Range(0, Models::BingoLettersCount));
}

bool BingoBallGenerator::CanGenerateBalls() const {
    for (int index = 0; index < Models::BingoLettersCount; ++index) {
        if (_numbersGenerator.CanGenerateNumberForLetter(BingoLetterCaster::IntToBingoLetter(index))) {
            return true;
        }
    }
    return false;
}

} // namespace Quendal::Code::Infrastructure::Generators
