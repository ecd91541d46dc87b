#pragma once

#include <array>

namespace Quendal::Code::Infrastructure::Models {

// One card's numbers, indexed [row][column]; row 0 is the top, column 0 is B.
using BingoCardNumbers = std::array<std::array<int, 5>, 5>;

} // namespace Quendal::Code::Infrastructure::Models
