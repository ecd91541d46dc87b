#pragma once

#include "engine/objects/Component.h"
#include "engine/render/DrawRecorder.h"

#include <vector>

namespace Engine {

class Object;

// Marks an object whose subtree floats over everything else, such as an open drop-down list.
// The renderer skips an overlay subtree in its normal walk and draws every overlay afterwards, in
// hierarchy order; the input system hit-tests overlays first, the last one found topmost. An
// overlay is not clipped by its ancestors, but it still inherits their placement, scale and alpha.
class Overlay : public Component {
public:
    Overlay() { AddRole(ComponentRole::Overlay); }
    // The active overlay objects of the current scene in hierarchy order (depth first, parents
    // before children). An overlay inside another overlay is drawn with its outer one and is
    // not listed separately.
    static std::vector<Object*> Collect();
    // True when the object itself bears an Overlay.
    static bool Marks(const Object& object);
    void Record(DrawRecorder& recorder) const override { recorder.FloatOver(); }
};
template <> inline constexpr ComponentRole RoleOf<Overlay> = ComponentRole::Overlay;

} // namespace Engine
