#include "engine/ui/Text.h"

#include "engine/core/ChangeTracker.h"
#include "engine/render/DrawRecorder.h"

#include <functional>

namespace Engine {

namespace {
template <class T> void Change(T& field, T value) {
    if (field == value)
        return;
    field = std::move(value);
    ChangeTracker::Mark();
}
} // namespace

void Text::SetText(std::string text) {
    if (text == _text)
        return;
    _textHash = std::hash<std::string>{}(text);
    Change(_text, std::move(text));
}

void Text::Record(DrawRecorder& recorder) const {
    DrawRecorder::TextLook look;
    look.text = &_text;
    look.fontSize = _fontSize;
    look.align = _align;
    look.verticalAlign = _verticalAlign;
    look.wrap = _wrap;
    look.outlineWidth = _outlineWidth;
    look.color = DrawColor();
    look.outlineColor = _outlineColor * Tint();
    recorder.Text(look);
    Graphic::Record(recorder);
}

void Text::SetFontSize(int size) {
    Change(_fontSize, size);
}

void Text::SetAlign(TextAlign align) {
    Change(_align, align);
}

void Text::SetVerticalAlign(TextVerticalAlign align) {
    Change(_verticalAlign, align);
}

void Text::SetWrap(bool wrap) {
    Change(_wrap, wrap);
}

void Text::SetOutline(int width, Color color) {
    Change(_outlineWidth, width);
    Change(_outlineColor, color);
}

} // namespace Engine
