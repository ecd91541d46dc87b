#include "game/core/BingoBallGenerator.h"

#include "engine/core/Random.h"
#include "game/core/BingoLetterCaster.h"
#include "game/core/GameException.h"

namespace Quendal::Code::Infrastructure::Generators {

using Core::BingoLetterCaster;
using Models::BingoLetter;

Models::BingoBall BingoBallGenerator::GenerateRandomBingoBall() {
    // Every letter with numbers left is equally likely, however few it has left.
    while (CanGenerateBalls()) {
        const BingoLetter letter = GenerateRandomBingoLetter();
        if (_numbersGenerator.CanGenerateNumberForLetter(letter)) {
            return Models::BingoBall(letter, _numbersGenerator.GenerateUniqueNumberForLetter(letter));
        }
    }
    throw Core::GameException("All balls were already generated");
}

BingoLetter BingoBallGenerator::GenerateRandomBingoLetter() {
    return BingoLetterCaster::IntToBingoLetter(Engine::Random::Range(0, Models::BingoLettersCount));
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
