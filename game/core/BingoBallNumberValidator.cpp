#include "game/core/BingoBallNumberValidator.h"

#include "game/core/BingoNumbersRanges.h"

#include <cstdint>

namespace Quendal::Code::Infrastructure::Core {

bool BingoBallNumberValidator::IsBingoBallNumberValid(int number) {
    using Models::BingoNumbersRanges;
    // One unsigned comparison; the subtraction is done unsigned so INT_MIN cannot overflow.
    constexpr auto count =
        static_cast<std::uint32_t>(BingoNumbersRanges::ToO - BingoNumbersRanges::FromB + 1);
    return static_cast<std::uint32_t>(number) - static_cast<std::uint32_t>(BingoNumbersRanges::FromB) < count;
}

} // namespace Quendal::Code::Infrastructure::Core
