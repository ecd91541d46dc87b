/*
 * Builds widgets as child objects carrying engine components, with sprites from Pictures and
 * colours from Palette. Apart from Dimmer, the builders go through Group, which adds the child and
 * applies its Place before any component is attached. Button, Slider and Dropdown rely on that
 * order: they read the settled rectangle back and derive icon, track, knob and font sizes from it.
 * Those sizes are worked out once, so resizing a widget later does not recompute them. The style
 * presets only return values, and nothing is kept between calls.
 */
#include "content/art/WidgetKit.h"

#include "content/art/Pictures.h"
#include "engine/objects/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Slider.h"

#include <algorithm>
#include <utility>

namespace Quendal::Content {

using Engine::Color;
using Engine::Object;
using Engine::Vec2;

namespace {

// Covers any canvas the window can give (it grows on one axis only) with room to spare.
constexpr Vec2 DimmerSize{1920 * 4, 1080 * 4};

// The one place where a TextStyle reaches a Text component. A field added to TextStyle has no
// effect on kit text until it is also set here.
Engine::Text& AddText(Object& object, std::string text, const WidgetKit::TextStyle& style) {
    auto& label = object.AddComponent<Engine::Text>();
    label.SetText(std::move(text));
    label.SetFontSize(style.size);
    label.SetColor(style.color);
    label.SetAlign(style.align);
    label.SetVerticalAlign(style.verticalAlign);
    label.SetWrap(style.wrap);
    label.SetOutline(style.outlineWidth, style.outlineColor);
    return label;
}

} // namespace

// Stretch wins over everything else: position, size, anchor and pivot are ignored and only the
// inset counts.
void WidgetKit::Apply(Object& object, const Place& place) {
    Engine::Placement& placement = object.GetPlacement();
    if (place.stretch) {
        placement.Fill(place.inset);
        return;
    }
    placement.SetAnchor(place.anchor);
    // One negative component is enough to drop the whole pivot. With anchor TopLeft, a pivot of
    // {-1, 0.5} becomes {0, 1}, not {0, 0.5}.
    placement.SetPivot(place.pivot.x < 0 || place.pivot.y < 0 ? place.anchor : place.pivot);
    placement.SetSize(place.size);
    placement.SetAnchoredPosition(place.position);
}

WidgetKit::TextStyle WidgetKit::TitleText(int size) {
    // The outline grows with the text by whole-number division: size 96 gives 6 and size 64 gives
    // 4, while anything under 56 stays at the minimum of 3. The values are positional, so they
    // must keep the order of TextStyle's fields.
    return {size,  Palette::TextLight,     Engine::TextAlign::Center, Engine::TextVerticalAlign::Middle,
            false, std::max(3, size / 14), Palette::Outline};
}

WidgetKit::TextStyle WidgetKit::HeadingText(int size) {
    return {size, Palette::Border, Engine::TextAlign::Center, Engine::TextVerticalAlign::Middle, false,
            0,    Palette::Outline};
}

WidgetKit::TextStyle WidgetKit::BodyText(int size) {
    return {size, Palette::Text,   Engine::TextAlign::Center, Engine::TextVerticalAlign::Middle, false,
            0,    Palette::Outline};
}

WidgetKit::TextStyle WidgetKit::LightText(int size) {
    // A thin dark outline keeps white labels readable on the lighter faces (gold, silver).
    return {size,
            Palette::TextLight,
            Engine::TextAlign::Center,
            Engine::TextVerticalAlign::Middle,
            false,
            2,
            Palette::Outline.WithAlpha(0.55f)};
}

WidgetKit::TextStyle WidgetKit::CoinText() {
    TextStyle style = BodyText(42);
    style.color = Palette::Text;
    return style;
}

// White for the normal state leaves the face in its own colours. Selected equals highlighted, so a
// control that stays selected after a tap looks just as it does under the pointer. Disabled is the
// one state that also lowers alpha.
Engine::ColorBlock WidgetKit::DefaultTints() {
    Engine::ColorBlock colors;
    colors.normalColor = Color::White();
    colors.highlightedColor = {0.93f, 0.93f, 0.97f, 1};
    colors.pressedColor = {0.76f, 0.76f, 0.82f, 1};
    colors.selectedColor = {0.93f, 0.93f, 0.97f, 1};
    colors.disabledColor = {0.62f, 0.6f, 0.66f, 0.7f};
    colors.colorMultiplier = 1;
    colors.fadeDuration = 0.08f;
    return colors;
}

// Takes ButtonStyle's own defaults. Changing those defaults therefore changes primary buttons and
// also whatever the other presets leave untouched, such as the tints.
WidgetKit::ButtonStyle WidgetKit::PrimaryButton() {
    return {};
}

WidgetKit::ButtonStyle WidgetKit::SecondaryButton() {
    ButtonStyle style;
    style.face = Palette::Secondary;
    return style;
}

WidgetKit::ButtonStyle WidgetKit::CoinButton() {
    ButtonStyle style;
    style.face = Palette::Coin;
    style.label = CoinText();
    style.icon = Pictures::Coin();
    return style;
}

WidgetKit::ButtonStyle WidgetKit::IconButton(Engine::Sprite icon) {
    ButtonStyle style;
    style.face = Palette::Panel;
    style.label = BodyText(40);
    style.icon = std::move(icon);
    style.iconColor = Palette::Border;
    return style;
}

Object& WidgetKit::Group(Object& parent, std::string name, const Place& place) {
    Object& object = parent.AddChild(std::move(name));
    Apply(object, place);
    return object;
}

Engine::Text& WidgetKit::Label(Object& parent, std::string name, const Place& place, std::string text,
                               const TextStyle& style) {
    return AddText(Group(parent, std::move(name), place), std::move(text), style);
}

Engine::Image& WidgetKit::Picture(Object& parent, std::string name, const Place& place, Engine::Sprite sprite,
                                  Color color, bool preserveAspect) {
    auto& image = Group(parent, std::move(name), place).AddComponent<Engine::Image>();
    image.SetSprite(std::move(sprite));
    image.SetColor(color);
    image.SetPreserveAspect(preserveAspect);
    // Pictures are decoration: a tap goes to the control they sit on.
    image.SetRaycastTarget(false);
    return image;
}

Engine::Button& WidgetKit::Button(Object& parent, std::string name, const Place& place, std::string label,
                                  const ButtonStyle& style) {
    Object& object = Group(parent, std::move(name), place);
    auto& face = object.AddComponent<Engine::Image>();
    face.SetSprite(Pictures::ButtonFace(style.face));
    auto& button = object.AddComponent<Engine::Button>();
    button.SetColors(style.colors);
    button.SetTargetGraphic(&face);

    // Read from the placement rather than from the place argument, because a stretched place has
    // no useful size of its own; its rectangle comes from the parent.
    const Vec2 size = object.GetPlacement().RectSize();
    // The face's lower lip takes a little of the height; content sits on the face proper.
    const float lift = std::clamp(size.y * 0.035f, 1.5f, 7.0f);
    // The shorter side sets the icon, so it fits both wide and tall buttons. A 210 by 90 button
    // with a label gets 90 * 0.56 = 50.4; without a label the factor rises to 0.62.
    const float iconSide = std::min(size.x, size.y) * (label.empty() ? 0.62f : 0.56f);
    float labelLeft = 0;
    if (style.icon) {
        const bool alone = label.empty();
        // Beside a label, the icon's left edge sits a fifth of the height in, and half its side is
        // added because the position names its centre. For the 210 by 90 button that is 18 + 25.2
        // = 43.2 from the left edge.
        const Vec2 at = alone ? Vec2{0, lift} : Vec2{size.y * 0.2f + iconSide / 2, lift};
        Picture(object, "Icon", {at, {iconSide, iconSide}, alone ? Center : Left, Center}, style.icon,
                style.iconColor);
        if (!alone)
            labelLeft = size.y * 0.2f + iconSide;
    }
    if (!label.empty()) {
        // The anchors span the whole button, so the size is a difference from the button's own.
        // With the icon above, labelLeft is 68.4: the text is 210 - 92.4 = 117.6 wide and moves
        // right by 34.2, running from 80.4 to 198. That leaves 12 between icon and text and 12 at
        // the right edge. Without an icon the text stays centred.
        Object& text = object.AddChild("Label");
        Engine::Placement& placement = text.GetPlacement();
        placement.SetAnchors({0, 0}, {1, 1});
        placement.SetPivot({0.5f, 0.5f});
        placement.SetSize({-(labelLeft + 24), -12});
        placement.SetAnchoredPosition({labelLeft / 2, lift});
        AddText(text, std::move(label), style.label);
    }
    return button;
}

// Finds the text by the child name that Button gives it. A button built with an empty label has no
// such child, so callers must expect nullptr.
Engine::Text* WidgetKit::ButtonLabel(const Engine::Button& button) {
    Object* label = button.GetObject().Find("Label");
    return label ? label->GetComponent<Engine::Text>() : nullptr;
}

// An empty sprite falls back to the card face. Unlike Picture, this leaves the raycast target
// alone, since a panel has to stop taps.
Engine::Image& WidgetKit::Panel(Object& parent, std::string name, const Place& place, Engine::Sprite face) {
    auto& image = Group(parent, std::move(name), place).AddComponent<Engine::Image>();
    image.SetSprite(face ? std::move(face) : Pictures::CardPanel());
    return image;
}

Engine::Slider& WidgetKit::Slider(Object& parent, std::string name, const Place& place, float minValue,
                                  float maxValue, float value, bool wholeNumbers) {
    Object& object = Group(parent, std::move(name), place);
    // The whole row takes the pointer, so a finger need not hit the thin track.
    object.AddComponent<Engine::Image>().SetColor(Color::Clear());
    const float height = object.GetPlacement().RectSize().y;
    // A height of 64 gives a track of 19.2; below a height of 40 the minimum of 12 takes over.
    const float trackHeight = std::max(12.0f, height * 0.3f);

    // Anchored along the row's horizontal middle line, so the width follows the row while the
    // height stays fixed. Track, fill and knob all give up the pointer, leaving the row's clear
    // image to receive it.
    Object& track = object.AddChild("Background");
    track.GetPlacement().SetAnchors({0, 0.5f}, {1, 0.5f});
    track.GetPlacement().SetSize({0, trackHeight});
    auto& trackImage = track.AddComponent<Engine::Image>();
    trackImage.SetSprite(Pictures::SliderTrack());
    trackImage.SetRaycastTarget(false);

    Object& fillArea = object.AddChild("Fill Area");
    fillArea.GetPlacement().SetAnchors({0, 0.5f}, {1, 0.5f});
    fillArea.GetPlacement().SetSize({0, trackHeight});
    // Starts with no width at the left edge of the fill area. The slider receives this object
    // through SetFillRect below, so its width is the slider's business.
    Object& fill = fillArea.AddChild("Fill");
    fill.GetPlacement().SetAnchors({0, 0}, {0, 1});
    fill.GetPlacement().SetPivot({0, 0.5f});
    fill.GetPlacement().SetSize({0, 0});
    auto& fillImage = fill.AddComponent<Engine::Image>();
    fillImage.SetSprite(Pictures::SliderFill());
    fillImage.SetRaycastTarget(false);

    Object& handle = object.AddChild("Handle");
    handle.GetPlacement().SetSize({height, height});
    auto& knob = handle.AddComponent<Engine::Image>();
    knob.SetSprite(Pictures::SliderKnob());
    knob.SetPreserveAspect(true);
    knob.SetRaycastTarget(false);

    // The range and the whole-number rule go in before the value, so the starting value is set
    // against the final limits.
    auto& slider = object.AddComponent<Engine::Slider>();
    slider.SetColors(DefaultTints());
    slider.SetTargetGraphic(&knob);
    slider.SetRange(minValue, maxValue);
    slider.SetWholeNumbers(wholeNumbers);
    slider.SetValueWithoutNotify(value);
    slider.SetFillRect(&fill);
    slider.SetHandleRect(&handle);
    return slider;
}

Engine::Dropdown& WidgetKit::Dropdown(Object& parent, std::string name, const Place& place,
                                      std::vector<std::string> options, int value) {
    Object& object = Group(parent, std::move(name), place);
    auto& face = object.AddComponent<Engine::Image>();
    const Pictures::PanelStyle faceStyle{Palette::Cell, Palette::PanelShade, Palette::Border, 22, 5, false};
    face.SetSprite(Pictures::Panel(faceStyle));
    const Vec2 size = object.GetPlacement().RectSize();
    // Shared by the caption and the list items so that both read alike. A height of 80 gives 40;
    // the clamp holds very low or tall rows between 20 and 56.
    const int fontSize = std::clamp(static_cast<int>(size.y * 0.5f), 20, 56);

    // Centred between equal margins, as the list's items are: the arrow keeps to its own margin.
    const float arrowSide = size.y * 0.55f;
    // At a height of 80 the arrow is 44 wide and sits 24 in, so the margin is 68. The caption
    // gives up 76 on both sides: in a 440 wide face, 288 remains.
    const float arrowMargin = size.y * 0.3f + arrowSide;
    Object& label = object.AddChild("Label");
    label.GetPlacement().SetAnchors({0, 0}, {1, 1});
    label.GetPlacement().SetSize({-2 * (arrowMargin + 8), 0});
    auto& caption = AddText(label, {}, BodyText(fontSize));

    // The pivot is the arrow's right edge, so the offset is the exact gap to the face's edge.
    // Picture turns its raycast off, so a tap on the arrow reaches the face.
    Picture(object, "Arrow", {{-size.y * 0.3f, 0}, {arrowSide, arrowSide}, Right, {1, 0.5f}},
            Pictures::ChevronDown(), Palette::Border);

    auto& dropdown = object.AddComponent<Engine::Dropdown>();
    dropdown.SetColors(DefaultTints());
    dropdown.SetTargetGraphic(&face);
    // The list is the face's own panel: the same border and corners, its items rounded within it.
    Engine::Dropdown::ListStyle list;
    list.panelSprite = Pictures::Panel(faceStyle);
    list.panelColor = Color::White();
    list.itemSprite = Pictures::Panel({Palette::Cell, Palette::Cell, Palette::Cell, 16, 0, false});
    list.itemColor = Color::White();
    list.padding = 10;
    list.gap = 8;
    list.textColor = Palette::Text;
    list.blockerColor = Color::Clear();
    list.itemColors = DefaultTints();
    // The default tints make selected and highlighted the same, which would hide the current
    // choice in an open list, so selected gets its own colour here.
    list.itemColors.selectedColor = Palette::CellBorder;
    list.fontSize = fontSize;
    dropdown.SetListStyle(list);
    // Options and caption come before the value, because the value is an index into the options
    // and the caption shows the chosen one.
    dropdown.SetOptions(std::move(options));
    dropdown.SetCaption(&caption);
    dropdown.SetValueWithoutNotify(value);
    return dropdown;
}

// Bypasses Place because it must cover the canvas wherever the parent sits.
Engine::Image& WidgetKit::Dimmer(Object& parent, std::string name, Color color) {
    Object& object = parent.AddChild(std::move(name));
    Engine::Placement& placement = object.GetPlacement();
    // Dividing by the world scale cancels the parent's scaling: under a scale of 0.5 the local
    // size doubles to 15360 by 8640 and still covers 7680 by 4320. The floor of 0.01 avoids
    // dividing by zero. Size and position are worked out once, so moving or shrinking the parent
    // afterwards carries the dimmer with it.
    const Vec2 scale = placement.WorldScale();
    placement.SetSize({DimmerSize.x / std::max(scale.x, 0.01f), DimmerSize.y / std::max(scale.y, 0.01f)});
    placement.SetWorldPosition({0, 0});
    auto& image = object.AddComponent<Engine::Image>();
    image.SetColor(color);
    image.SetRaycastTarget(true);
    return image;
}

Engine::LayoutGroup& WidgetKit::Row(Object& parent, std::string name, const Place& place, float spacing) {
    auto& layout = Group(parent, std::move(name), place)
                       .AddComponent<Engine::LayoutGroup>(Engine::LayoutDirection::Horizontal);
    // Spacing is a vector, and only the axis the row runs along is used; Column mirrors this with
    // the vertical one.
    layout.SetSpacing({spacing, 0});
    return layout;
}

Engine::LayoutGroup& WidgetKit::Column(Object& parent, std::string name, const Place& place, float spacing) {
    auto& layout = Group(parent, std::move(name), place)
                       .AddComponent<Engine::LayoutGroup>(Engine::LayoutDirection::Vertical);
    layout.SetSpacing({0, spacing});
    return layout;
}

Engine::LayoutGroup& WidgetKit::Grid(Object& parent, std::string name, const Place& place, Vec2 cellSize,
                                     int columns, Vec2 spacing) {
    auto& layout = Group(parent, std::move(name), place)
                       .AddComponent<Engine::LayoutGroup>(Engine::LayoutDirection::Grid);
    layout.SetCellSize(cellSize);
    layout.SetColumns(columns);
    layout.SetSpacing(spacing);
    return layout;
}

} // namespace Quendal::Content
