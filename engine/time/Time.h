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
    // Asks for a frame at this game time, for a component that watches the clock in OnFrame
    // (World::WakeAt); without it an idle window may wake up to a second late.
    static void WakeAt(float gameTime);
};

} // namespace Engine
