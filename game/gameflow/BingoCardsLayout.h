#pragma once

#include <cstdint>

namespace Quendal::Code::Infrastructure::Layout {

// The number of cards in play, as the game passes it around.
enum class BingoCardsLayout : std::int32_t { SingleCard = 0, TwoCards = 1, ThreeCards = 2, FourCards = 3 };

} // namespace Quendal::Code::Infrastructure::Layout
