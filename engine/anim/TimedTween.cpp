#include "engine/anim/TimedTween.h"

#include "engine/time/Time.h"

namespace Engine {

void TimedTween::Begin(float time) {
    _time = time;
    _elapsed = 0;
    _running = time > 0;
    _startFrame = Time::Frame();
}

void TimedTween::End() {
    _running = false;
    Settle();
}

void TimedTween::OnAnimate() {
    if (!_running)
        return;
    const float delta = Time::DeltaTime();
    // Started during this frame: the time before the start does not count.
    if (delta <= 0 || Time::Frame() == _startFrame)
        return;
    _elapsed += delta;
    if (_elapsed >= _time) {
        End();
        return;
    }
    Apply(_elapsed / _time);
}

} // namespace Engine
