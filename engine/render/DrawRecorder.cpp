/*
 * Gathers one object's hints between two calls of Begin, without which the previous object's
 * group, flags and alpha factors would carry over.
 */
#include "engine/render/DrawRecorder.h"

namespace Engine {

void DrawRecorder::CacheGroup(const void* group, bool opaque, bool scalesOnCopy, bool created) {
    // The first group an object bears decides.
    if (_group)
        return;
    _group = group;
    _groupOpaque = opaque;
    _groupScalesOnCopy = scalesOnCopy;
    _groupCreated = created;
}

void DrawRecorder::Begin() {
    _items.clear();
    _alphas.clear();
    _group = nullptr;
    _groupOpaque = false;
    _groupScalesOnCopy = false;
    _groupCreated = false;
    _clipsChildren = false;
    _live = false;
    _overlay = false;
    _shownLater = false;
    _shownLaterRenewals = 0;
}

// Without factors the alpha comes back unchanged; 0.8 with factors 0.5 and 0.5 gives 0.2.
float DrawRecorder::ApplyAlpha(float alpha) const {
    for (const float factor : _alphas)
        alpha *= factor;
    return alpha;
}

} // namespace Engine
