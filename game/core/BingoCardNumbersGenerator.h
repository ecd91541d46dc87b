#pragma once

#include "game/core/BingoCardNumbers.h"

namespace Quendal::Code::Infrastructure::Generators {

class BingoCardNumbersGenerator {
public:
    // A new card: each column holds five different numbers of its letter, in random order.
    Models::BingoCardNumbers GenerateRandomBingoCardNumbers() const;
};

} // namespace Quendal::Code::Infrastructure::Generators
