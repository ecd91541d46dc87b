#pragma once

namespace Quendal::Code::Infrastructure::Models {

// Inclusive number range of each column: column k owns 15k+1 .. 15k+15.
class BingoNumbersRanges {
public:
    static constexpr int FromB = 1;
    static constexpr int ToB = 15;
    static constexpr int FromI = 16;
    static constexpr int ToI = 30;
    static constexpr int FromN = 31;
    static constexpr int ToN = 45;
    static constexpr int FromG = 46;
    static constexpr int ToG = 60;
    static constexpr int FromO = 61;
    static constexpr int ToO = 75;
};

} // namespace Quendal::Code::Infrastructure::Models
