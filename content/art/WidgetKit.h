#pragma once

#include "content/art/Palette.h"
#include "engine/core/Color.h"
#include "engine/core/Vec2.h"
#include "engine/render/Sprite.h"
#include "engine/ui/ColorBlock.h"
#include "engine/ui/Text.h"

#include <string>
#include <vector>

namespace Engine {
class Object;
class Image;
class Button;
class Slider;
class Dropdown;
class LayoutGroup;
} // namespace Engine

namespace Quendal::Content {

// The builders every scene makes its widgets with, so menus, the game and the gallery look alike.
// Each adds a child object named `name` under `parent` (automation taps objects by that path) at
// the given place, and returns the widget's main component; its object is GetObject().
class WidgetKit {
public:
    // Anchor points of the parent's rectangle (y grows upwards).
    static constexpr Engine::Vec2 Center{0.5f, 0.5f};
    static constexpr Engine::Vec2 Top{0.5f, 1};
    static constexpr Engine::Vec2 Bottom{0.5f, 0};
    static constexpr Engine::Vec2 Left{0, 0.5f};
    static constexpr Engine::Vec2 Right{1, 0.5f};
    static constexpr Engine::Vec2 TopLeft{0, 1};
    static constexpr Engine::Vec2 TopRight{1, 1};
    static constexpr Engine::Vec2 BottomLeft{0, 0};
    static constexpr Engine::Vec2 BottomRight{1, 0};

    // Where a widget goes: its pivot at `position` from the anchor point, with the given size.
    // The pivot defaults to the anchor, so {TopLeft, {40, -40}} keeps a widget 40 units in from
    // the top-left corner. `stretch` fills the parent instead, less `inset` on every side.
    struct Place {
        Engine::Vec2 position{};
        Engine::Vec2 size{100, 100};
        Engine::Vec2 anchor = Center;
        // Negative: same as the anchor.
        Engine::Vec2 pivot{-1, -1};
        bool stretch = false;
        float inset = 0;

        static Place At(Engine::Vec2 position, Engine::Vec2 size, Engine::Vec2 anchor = Center) {
            return {position, size, anchor};
        }
        static Place Fill(float inset = 0) { return {{}, {}, Center, {-1, -1}, true, inset}; }
    };

    struct TextStyle {
        int size = 44;
        Engine::Color color = Palette::Text;
        Engine::TextAlign align = Engine::TextAlign::Center;
        Engine::TextVerticalAlign verticalAlign = Engine::TextVerticalAlign::Middle;
        bool wrap = false;
        int outlineWidth = 0;
        Engine::Color outlineColor = Palette::Outline;
    };
    // Preset text looks: a big outlined title, a heading, body text on panels, a light label.
    static TextStyle TitleText(int size = 96);
    static TextStyle HeadingText(int size = 56);
    static TextStyle BodyText(int size = 40);
    static TextStyle LightText(int size = 44);
    // The one label of every gold coin button: dark on the gold face, one size wherever it stands.
    static TextStyle CoinText();

    struct ButtonStyle {
        Engine::Color face = Palette::Primary;
        TextStyle label = LightText(48);
        // A picture left of the label, or centred when the label is empty.
        Engine::Sprite icon;
        Engine::Color iconColor = Engine::Color::White();
        // Tints per state, applied to the face.
        Engine::ColorBlock colors = DefaultTints();
    };
    static Engine::ColorBlock DefaultTints();
    // Preset buttons: the main green action, a purple secondary, a gold coin button, and a round
    // icon button (cream face, dark icon).
    static ButtonStyle PrimaryButton();
    static ButtonStyle SecondaryButton();
    static ButtonStyle CoinButton();
    static ButtonStyle IconButton(Engine::Sprite icon);

    // A plain container with no drawing, to group widgets.
    static Engine::Object& Group(Engine::Object& parent, std::string name, const Place& place);
    static Engine::Text& Label(Engine::Object& parent, std::string name, const Place& place, std::string text,
                               const TextStyle& style = BodyText());
    static Engine::Image& Picture(Engine::Object& parent, std::string name, const Place& place,
                                  Engine::Sprite sprite, Engine::Color color = Engine::Color::White(),
                                  bool preserveAspect = true);
    // A rounded button; its face is an Image on the button's object, its label a child named
    // "Label" and its icon a child named "Icon" (when it has one).
    static Engine::Button& Button(Engine::Object& parent, std::string name, const Place& place,
                                  std::string label, const ButtonStyle& style = PrimaryButton());
    // The label text of a kit button, or nullptr.
    static Engine::Text* ButtonLabel(const Engine::Button& button);
    // A panel (a card face, a page or a dialog). It takes the pointer, so a tap on it never
    // reaches what lies beneath; its own children are above it and still get theirs.
    static Engine::Image& Panel(Engine::Object& parent, std::string name, const Place& place,
                                Engine::Sprite face = {});
    // A horizontal slider with a track, a fill (children "Fill Area/Fill") and a knob ("Handle").
    static Engine::Slider& Slider(Engine::Object& parent, std::string name, const Place& place,
                                  float minValue, float maxValue, float value, bool wholeNumbers = false);
    // A drop-down: a rounded face, the caption child "Label" and an arrow; its list opens over
    // everything in the kit's colours.
    static Engine::Dropdown& Dropdown(Engine::Object& parent, std::string name, const Place& place,
                                      std::vector<std::string> options, int value = 0);
    // A surface over the whole canvas that dims what lies beneath and takes every tap, so a
    // dialog shown above it is the only thing that can be tapped.
    static Engine::Image& Dimmer(Engine::Object& parent, std::string name,
                                 Engine::Color color = Palette::Dim);

    // Layout groups: children added afterwards are arranged in child order, centred.
    static Engine::LayoutGroup& Row(Engine::Object& parent, std::string name, const Place& place,
                                    float spacing);
    static Engine::LayoutGroup& Column(Engine::Object& parent, std::string name, const Place& place,
                                       float spacing);
    static Engine::LayoutGroup& Grid(Engine::Object& parent, std::string name, const Place& place,
                                     Engine::Vec2 cellSize, int columns, Engine::Vec2 spacing);

    // Applies a place to an object, as every builder does.
    static void Apply(Engine::Object& object, const Place& place);
};

} // namespace Quendal::Content
