#pragma once

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace Engine {

// A picture, tinted by its colour; with no sprite it fills its rectangle with the colour.
class Image : public Graphic {
public:
    Image() { AddRole(ComponentRole::Image); }
    const Sprite& GetSprite() const { return _sprite; }
    void SetSprite(Sprite sprite);
    bool PreserveAspect() const { return _preserveAspect; }
    void SetPreserveAspect(bool value);
    // Made at the size it has at its object's own scale 1 and drawn scaled from that one picture:
    // for a picture whose own scale animates (a piece of confetti growing as it flies), which would
    // otherwise be made again at every size it passes.
    bool MadeAtOwnSize() const { return _madeAtOwnSize; }
    void SetMadeAtOwnSize(bool value);
    void Record(DrawRecorder& recorder) const override;

private:
    Sprite _sprite;
    bool _preserveAspect = false;
    bool _madeAtOwnSize = false;
};
template <> inline constexpr ComponentRole RoleOf<Image> = ComponentRole::Image;

} // namespace Engine
