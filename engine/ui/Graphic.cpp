/*
 * Each setter stores a value and asks for a redraw only when that value differs, so assigning the
 * same colour or tint every frame costs nothing in drawing.
 */
#include "engine/ui/Graphic.h"

#include "engine/render/DrawRecorder.h"

namespace Engine {

void Graphic::SetColor(Color color) {
    if (color == _color)
        return;
    _color = color;
    MarkForRedraw();
}

void Graphic::SetTint(Color tint) {
    if (tint == _tint)
        return;
    _tint = tint;
    MarkForRedraw();
}

void Graphic::Record(DrawRecorder& recorder) const {
    if (_clipsChildren)
        recorder.ClipChildren();
}

void Graphic::SetClipsChildren(bool value) {
    if (value == _clipsChildren)
        return;
    _clipsChildren = value;
    MarkForRedraw();
}

} // namespace Engine
