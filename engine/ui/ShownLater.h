#pragma once

#include "engine/objects/Component.h"
#include "engine/render/DrawRecorder.h"

namespace Engine {

// A drawing hint for a subtree that is hidden now and shown at a moment that must not stutter (a
// page opening, a claim's result panel growing in): once the renderer has met it hidden, it makes
// the subtree's pictures and texts between the frames that follow (Renderer::PrepareAhead), at the
// size they will show, and keeps them while it waits, instead of making them in the frame that
// first shows it. A subtree that is also a cached group scaled on copy then has its texture drawn
// too, as it will show: the frame that shows it only copies it.
class ShownLater : public Component {
public:
    ShownLater() { AddRole(ComponentRole::ShownLater); }
    void Record(DrawRecorder& recorder) const override { recorder.ShowLater(); }
};
template <> inline constexpr ComponentRole RoleOf<ShownLater> = ComponentRole::ShownLater;

} // namespace Engine
