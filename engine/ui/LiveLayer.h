#pragma once

#include "engine/objects/Component.h"
#include "engine/render/DrawRecorder.h"

namespace Engine {

// A drawing hint for a part of a cached group that changes every frame (a blinking number, a panel
// growing in): it is left out of the textures of the groups above it, so its changes redraw none
// of them, and it is drawn over the outermost group's copy each frame, in hierarchy order among the
// group's other live parts. It therefore shows over everything else in that group: use it where
// nothing later in the group covers it.
class LiveLayer : public Component {
public:
    LiveLayer() { AddRole(ComponentRole::LiveLayer); }
    void Record(DrawRecorder& recorder) const override { recorder.KeepLive(); }
};
template <> inline constexpr ComponentRole RoleOf<LiveLayer> = ComponentRole::LiveLayer;

} // namespace Engine
