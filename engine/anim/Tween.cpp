/*
 * Starts scale and shake tweens on an object, adding the tween component on first use and
 * restarting that same component on later calls.
 */
#include "engine/anim/Tween.h"

#include "engine/anim/ScaleFromTween.h"
#include "engine/anim/ShakeTween.h"
#include "engine/objects/Object.h"

namespace Engine {

// Called again halfway from 0 to 1, this takes 1 from Target() rather than the partly grown scale,
// so repeated calls do not shrink the object.
void Tween::ScaleFrom(Object& target, const ScaleFromArgs& args) {
    auto* tween = target.GetComponent<ScaleFromTween>();
    // A tween still running owns the object's scale; its target is the object's own scale.
    const Vec3 own = tween && tween->Running() ? tween->Target() : target.GetPlacement().LocalScale();
    if (!tween)
        tween = &target.AddComponent<ScaleFromTween>();
    tween->Start(args.from, own, args.time, args.ease);
}

void Tween::Shake(Object& target, const ShakeArgs& args) {
    auto* tween = target.GetComponent<ShakeTween>();
    if (!tween)
        tween = &target.AddComponent<ShakeTween>();
    tween->Start(args.amplitude, args.time, args.cycles);
}

bool Tween::Shaking(const Object& target) {
    const auto* tween = target.GetComponent<ShakeTween>();
    return tween && tween->Running();
}

} // namespace Engine
