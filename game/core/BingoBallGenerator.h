#pragma once

#include "game/core/BingoBall.h"
#include "game/core/BingoNumbersGenerator.h"

namespace Quendal::Code::Infrastructure::Generators {

// Draws each of the 75 balls at most once, in random order.
class BingoBallGenerator {
public:
    BingoBallGenerator() = default;

    Models::BingoBall GenerateRandomBingoBall();

private:
    static Models::BingoLetter GenerateRandomBingoLetter();
    bool CanGenerateBalls() const;

    BingoNumbersGenerator _numbersGenerator;
};

} // namespace Quendal::Code::Infrastructure::Generators
