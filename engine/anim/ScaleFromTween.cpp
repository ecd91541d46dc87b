#include "engine/anim/ScaleFromTween.h"

#include "engine/objects/Object.h"
#include "engine/time/Time.h"

namespace Engine {

void ScaleFromTween::Start(Vec3 from, Vec3 to, float time, Ease ease) {
    _from = from;
    _to = to;
    _time = time;
    _elapsed = 0;
    _ease = ease;
    _running = true;
    _startFrame = Time::Frame();
    if (time <= 0)
        Finish();
    else
        GetObject().GetPlacement().SetLocalScale(from);
}

void ScaleFromTween::OnAnimate() {
    if (!_running)
        return;
    const float delta = Time::DeltaTime();
    // Started during this frame: the time before the start does not count.
    if (delta <= 0 || Time::Frame() == _startFrame)
        return;
    _elapsed += delta;
    if (_elapsed >= _time) {
        Finish();
        return;
    }
    const float f = ApplyEase(_ease, _elapsed / _time);
    GetObject().GetPlacement().SetLocalScale(
        {_from.x + (_to.x - _from.x) * f, _from.y + (_to.y - _from.y) * f, _from.z + (_to.z - _from.z) * f});
}

void ScaleFromTween::Finish() {
    _running = false;
    // Exactly the object's own scale, whatever the ease did on the way.
    GetObject().GetPlacement().SetLocalScale(_to);
}

} // namespace Engine
