#include "engine/anim/ScaleFromTween.h"

#include "engine/objects/Object.h"

namespace Engine {

void ScaleFromTween::Start(Vec3 from, Vec3 to, float time, Ease ease) {
    _from = from;
    _to = to;
    _ease = ease;
    Begin(time);
    if (Running())
        GetObject().GetPlacement().SetLocalScale(from);
    else
        End();
}

void ScaleFromTween::Apply(float progress) {
    const float f = ApplyEase(_ease, progress);
    GetObject().GetPlacement().SetLocalScale(
        {_from.x + (_to.x - _from.x) * f, _from.y + (_to.y - _from.y) * f, _from.z + (_to.z - _from.z) * f});
}

void ScaleFromTween::Settle() {
    // Exactly the object's own scale, whatever the ease did on the way.
    GetObject().GetPlacement().SetLocalScale(_to);
}

} // namespace Engine
