#include "engine/ui/Image.h"

#include "engine/core/ChangeTracker.h"
#include "engine/render/DrawRecorder.h"

namespace Engine {

void Image::SetSprite(Sprite sprite) {
    if (sprite == _sprite)
        return;
    _sprite = std::move(sprite);
    ChangeTracker::Mark();
}

void Image::Record(DrawRecorder& recorder) const {
    recorder.Picture(_sprite, DrawColor(), _preserveAspect);
    Graphic::Record(recorder);
}

void Image::SetPreserveAspect(bool value) {
    if (value == _preserveAspect)
        return;
    _preserveAspect = value;
    ChangeTracker::Mark();
}

} // namespace Engine
