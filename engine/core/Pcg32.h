#pragma once

#include <cstdint>

namespace Engine {

// PCG32 (XSH RR, 64-bit state): small, fast and statistically sound; the outputs match the
// reference generator for the same seed and stream.
class Pcg32 {
public:
    Pcg32(std::uint64_t seed, std::uint64_t stream);

    std::uint32_t Next();
    // Uniform in [0, bound) without modulo bias (Lemire's multiply-and-reject); 0 when bound is 0.
    std::uint32_t Below(std::uint32_t bound);

private:
    std::uint64_t _state = 0;
    std::uint64_t _increment = 0;
};

} // namespace Engine
