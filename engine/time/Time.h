#pragma once

#include <cstdint>

namespace Engine {

// The clock of the running world, for components.
class Time {
public:
    static float GameTime();
    static float DeltaTime();
    static float UnscaledTime();
    static float UnscaledDeltaTime();
    static float TimeScale();
    static void SetTimeScale(float scale);
    static std::uint64_t Frame();
};

} // namespace Engine
