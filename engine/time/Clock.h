#pragma once

#include <cstdint>

namespace Engine {

// The game clock (scaled) and the unscaled one. The time scale belongs to the program, not to a
// scene, so a pause survives a scene load until someone sets it back.
class Clock {
public:
    void Advance(double unscaledDelta);

    double Time() const { return _time; }
    float DeltaTime() const { return _deltaTime; }
    double UnscaledTime() const { return _unscaledTime; }
    float UnscaledDeltaTime() const { return _unscaledDeltaTime; }
    float TimeScale() const { return _timeScale; }
    void SetTimeScale(float scale);
    std::uint64_t Frame() const { return _frame; }

private:
    double _time = 0;
    float _deltaTime = 0;
    double _unscaledTime = 0;
    float _unscaledDeltaTime = 0;
    float _timeScale = 1;
    std::uint64_t _frame = 0;
};

} // namespace Engine
