#pragma once

namespace Quendal::Code::Scripts {

// Coin sums and stakes stay inside the stored 32-bit range instead of wrapping round.
class SaturatingMath {
public:
    static int Add(int a, int b);
    static int Subtract(int a, int b);
    static int Multiply(int a, int b);

private:
    static int Clamp(long long value);
};

} // namespace Quendal::Code::Scripts
