/*
 * Int sums are worked out in 64 bits, then held at the ends of the int range.
 */
#include "game/progress/SaturatingMath.h"

#include <algorithm>
#include <limits>

namespace Quendal::Code::Scripts {

int SaturatingMath::Add(int a, int b) {
    return Clamp(static_cast<long long>(a) + b);
}

int SaturatingMath::Subtract(int a, int b) {
    return Clamp(static_cast<long long>(a) - b);
}

int SaturatingMath::Multiply(int a, int b) {
    // Even the largest product, 2^62, fits in 64 bits: 100000 * 100000 comes back as 2147483647.
    return Clamp(static_cast<long long>(a) * b);
}

int SaturatingMath::Clamp(long long value) {
    return static_cast<int>(
        std::clamp<long long>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

} // namespace Quendal::Code::Scripts
