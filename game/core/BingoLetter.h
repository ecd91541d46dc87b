#pragma once

#include <cstdint>

namespace Quendal::Code::Infrastructure::Models {

// The value is the column index wherever columns are numbered.
enum class BingoLetter : std::int32_t { B = 0, I = 1, N = 2, G = 3, O = 4 };

inline constexpr int BingoLettersCount = 5;

} // namespace Quendal::Code::Infrastructure::Models
