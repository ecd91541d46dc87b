#pragma once

#include "game/core/BingoBall.h"
#include "game/core/BingoNumbersGenerator.h"

namespace Quendal::Code::Infrastructure::Generators {

// Draws each of the 75 balls at most once, in random order.
class BingoBallGenerator {
public:
    // Draws from the game in play's ball generator (the engine's shared one when none was started).
    BingoBallGenerator();
    explicit BingoBallGenerator(GameRandom random);

    Models::BingoBall GenerateRandomBingoBall();

private:
    Models::BingoLetter GenerateRandomBingoLetter() const;
    bool CanGenerateBalls() const;

    GameRandom _random;
    BingoNumbersGenerator _numbersGenerator;
};

} // namespace Quendal::Code::Infrastructure::Generators
