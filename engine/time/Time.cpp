/*
 * Answers clock questions from whichever world is current by forwarding to it. Without one, times,
 * deltas and the frame number are 0, the time scale is 1, and SetTimeScale and WakeAt do nothing.
 */
#include "engine/time/Time.h"

#include "engine/objects/World.h"

namespace Engine {

// The clock adds up in double; as a float, times above 16384 s are only exact to about 0.002 s.
float Time::GameTime() {
    return World::HasCurrent() ? static_cast<float>(World::Current().GetClock().Time()) : 0.0f;
}

float Time::DeltaTime() {
    return World::HasCurrent() ? World::Current().GetClock().DeltaTime() : 0.0f;
}

float Time::UnscaledTime() {
    return World::HasCurrent() ? static_cast<float>(World::Current().GetClock().UnscaledTime()) : 0.0f;
}

float Time::UnscaledDeltaTime() {
    return World::HasCurrent() ? World::Current().GetClock().UnscaledDeltaTime() : 0.0f;
}

float Time::TimeScale() {
    return World::HasCurrent() ? World::Current().GetClock().TimeScale() : 1.0f;
}

void Time::SetTimeScale(float scale) {
    if (World::HasCurrent())
        World::Current().GetClock().SetTimeScale(scale);
}

void Time::WakeAt(float gameTime) {
    if (World::HasCurrent())
        World::Current().WakeAt(gameTime);
}

std::uint64_t Time::Frame() {
    return World::HasCurrent() ? World::Current().GetClock().Frame() : 0;
}

} // namespace Engine
