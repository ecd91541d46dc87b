#pragma once

#include "engine/objects/Component.h"
#include "engine/render/DrawRecorder.h"

namespace Engine {

// A drawing hint for a subtree that seldom changes (cards, the board, a page under a dialog): the
// renderer draws the object and its descendants once into a texture and copies that texture in
// later frames, until anything in the subtree changes. The subtree is clipped to the object's
// rectangle. An opaque group (its rectangle fully covered by opaque pictures, such as a full-screen
// background) is copied without blending, the cheapest copy there is. A subtree holding an open
// overlay is drawn directly. Parts marked `LiveLayer` stay out of the texture and are drawn over it.
class CachedGroup : public Component {
public:
    CachedGroup() { AddRole(ComponentRole::CachedGroup); }
    bool Opaque() const { return _opaque; }
    void SetOpaque(bool value) {
        _opaque = value;
        MarkForRedraw();
    }
    // The group's own scale applies when its texture is copied, not when it is drawn: a tween that
    // grows or shrinks the group redraws nothing. The texture is made at the group's own scale 1,
    // so the group is exact (sharp) at rest only at that scale.
    bool ScalesOnCopy() const { return _scalesOnCopy; }
    void SetScalesOnCopy(bool value) {
        _scalesOnCopy = value;
        MarkForRedraw();
    }

    void Record(DrawRecorder& recorder) const override {
        recorder.CacheGroup(this, _opaque, _scalesOnCopy, Created());
    }

private:
    bool _opaque = false;
    bool _scalesOnCopy = false;
};
template <> inline constexpr ComponentRole RoleOf<CachedGroup> = ComponentRole::CachedGroup;

} // namespace Engine
