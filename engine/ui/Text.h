#pragma once

#include "engine/render/TextAlign.h"
#include "engine/ui/Graphic.h"

#include <cstddef>
#include <functional>
#include <string>

namespace Engine {

// A line or a wrapped block of text in the game's rounded font. Texts do not take the pointer
// unless asked to.
class Text : public Graphic {
public:
    Text() {
        AddRole(ComponentRole::Text);
        SetRaycastTarget(false);
    }

    const std::string& GetText() const { return _text; }
    // A hash of the text, kept with it: the renderer compares texts every frame.
    std::size_t TextHash() const { return _textHash; }
    void SetText(std::string text);
    int FontSize() const { return _fontSize; }
    void SetFontSize(int size);
    TextAlign Align() const { return _align; }
    void SetAlign(TextAlign align);
    TextVerticalAlign VerticalAlign() const { return _verticalAlign; }
    void SetVerticalAlign(TextVerticalAlign align);
    bool Wrap() const { return _wrap; }
    void SetWrap(bool wrap);
    // Outline width in canvas units; 0 draws none.
    int OutlineWidth() const { return _outlineWidth; }
    Color OutlineColor() const { return _outlineColor; }
    void SetOutline(int width, Color color);
    // Made at its size at scale 1 and drawn scaled from that one text while its scale animates up to
    // it (a word popping in), instead of made at the sizes it passes in the frames that show them.
    // Not inside a cached group, whose texture holds the text at the size it is drawn.
    bool MadeAtOwnSize() const { return _madeAtOwnSize; }
    void SetMadeAtOwnSize(bool value);
    void Record(DrawRecorder& recorder) const override;

private:
    std::string _text;
    std::size_t _textHash = std::hash<std::string>{}(std::string());
    int _fontSize = 40;
    TextAlign _align = TextAlign::Center;
    TextVerticalAlign _verticalAlign = TextVerticalAlign::Middle;
    bool _wrap = false;
    int _outlineWidth = 0;
    Color _outlineColor = Color::Black();
    bool _madeAtOwnSize = false;
};
template <> inline constexpr ComponentRole RoleOf<Text> = ComponentRole::Text;

} // namespace Engine
