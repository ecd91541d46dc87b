/*
 * Records a sprite tinted by colour times tint, and asks for a redraw only when a setter changes
 * something.
 */
#include "engine/ui/Image.h"

#include "engine/render/DrawRecorder.h"

namespace Engine {

void Image::SetSprite(Sprite sprite) {
    if (sprite == _sprite)
        return;
    _sprite = std::move(sprite);
    MarkForRedraw();
}

void Image::Record(DrawRecorder& recorder) const {
    recorder.Picture(_sprite, DrawColor(), _preserveAspect, _madeAtOwnSize);
    // The base call adds the child clipping, which an image set to clip would otherwise lose.
    Graphic::Record(recorder);
}

void Image::SetMadeAtOwnSize(bool value) {
    if (value == _madeAtOwnSize)
        return;
    _madeAtOwnSize = value;
    MarkForRedraw();
}

void Image::SetPreserveAspect(bool value) {
    if (value == _preserveAspect)
        return;
    _preserveAspect = value;
    MarkForRedraw();
}

} // namespace Engine
