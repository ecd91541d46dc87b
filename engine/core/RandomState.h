#pragma once

#include "engine/core/Pcg32.h"

#include <cstdint>
#include <optional>

namespace Engine {

// A context's generator and the seed it started from. The game draws on the main thread only, so
// it is not locked.
struct RandomState {
    std::optional<Pcg32> generator;
    std::uint64_t seed = 0;
};

} // namespace Engine
