#pragma once

#include "game/core/BingoLetter.h"

namespace Quendal::Code::Infrastructure::Models {

// A called ball. Immutable; the letter is not matched against the number.
class BingoBall {
public:
    BingoBall(BingoLetter letter, int number);

    BingoLetter Letter() const { return _letter; }
    int Number() const { return _number; }

private:
    BingoLetter _letter;
    int _number;
};

} // namespace Quendal::Code::Infrastructure::Models
