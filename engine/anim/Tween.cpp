#include "engine/anim/Tween.h"

#include "engine/anim/ScaleFromTween.h"
#include "engine/objects/Object.h"

namespace Engine {

void Tween::ScaleFrom(Object& target, const ScaleFromArgs& args) {
    auto* tween = target.GetComponent<ScaleFromTween>();
    // A tween still running owns the object's scale; its target is the object's own scale.
    const Vec3 own = tween && tween->Running() ? tween->Target() : target.GetPlacement().LocalScale();
    if (!tween)
        tween = &target.AddComponent<ScaleFromTween>();
    tween->Start(args.from, own, args.time, args.ease);
}

} // namespace Engine
