/*
 * Keeps the look of a text and hands it to the draw recorder. Each setter compares before it
 * stores and marks a redraw on a real change, so setting the same value again costs none; Record
 * passes the current fields on as one look.
 */
#include "engine/ui/Text.h"

#include "engine/render/DrawRecorder.h"

#include <functional>

namespace Engine {

namespace {
template <class T> bool Change(T& field, T value) {
    if (field == value)
        return false;
    field = std::move(value);
    return true;
}
} // namespace

void Text::SetText(std::string text) {
    if (text == _text)
        return;
    // Hashed before the move below, which may leave the parameter empty.
    _textHash = std::hash<std::string>{}(text);
    if (Change(_text, std::move(text)))
        MarkForRedraw();
}

void Text::Record(DrawRecorder& recorder) const {
    DrawRecorder::TextLook look;
    // The look borrows the member string, so this pointer holds only while the Text lives.
    look.text = &_text;
    look.fontSize = _fontSize;
    look.align = _align;
    look.verticalAlign = _verticalAlign;
    look.wrap = _wrap;
    look.outlineWidth = _outlineWidth;
    look.color = DrawColor();
    look.outlineColor = _outlineColor * Tint();
    look.madeAtOwnSize = _madeAtOwnSize;
    recorder.Text(look);
    Graphic::Record(recorder);
}

void Text::SetMadeAtOwnSize(bool value) {
    if (Change(_madeAtOwnSize, value))
        MarkForRedraw();
}

void Text::SetFontSize(int size) {
    if (Change(_fontSize, size))
        MarkForRedraw();
}

void Text::SetAlign(TextAlign align) {
    if (Change(_align, align))
        MarkForRedraw();
}

void Text::SetVerticalAlign(TextVerticalAlign align) {
    if (Change(_verticalAlign, align))
        MarkForRedraw();
}

void Text::SetWrap(bool wrap) {
    if (Change(_wrap, wrap))
        MarkForRedraw();
}

void Text::SetOutline(int width, Color color) {
    if (Change(_outlineWidth, width))
        MarkForRedraw();
    // Tested apart from the width: joined with ||, a changed width would leave the new colour
    // unstored.
    if (Change(_outlineColor, color))
        MarkForRedraw();
}

} // namespace Engine
