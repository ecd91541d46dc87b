#pragma once

#include "engine/core/Color.h"
#include "engine/events/Event.h"
#include "engine/objects/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Selectable.h"

#include <string>
#include <vector>

namespace Engine {

class Text;

// A choice among text options. A tap opens the option list over everything; a tap on an option
// picks it and closes the list, a tap elsewhere closes it.
class Dropdown : public Selectable {
public:
    const std::vector<std::string>& Options() const { return _options; }
    void SetOptions(std::vector<std::string> options);
    int Value() const { return _value; }
    // Fires the change listeners when the index changes.
    void SetValue(int index);
    void SetValueWithoutNotify(int index);
    Event<int>& OnValueChanged() { return _onValueChanged; }

    bool IsOpen() const { return _open; }
    void Show();
    void Hide();
    // Picks option `index` as a tap on it would.
    void Choose(int index);

    // The caption text that shows the chosen option.
    void SetCaption(Text* caption);

    // The look of the option list that Show builds.
    struct ListStyle {
        Color panelColor{1, 1, 1, 1};
        Color itemColor{1, 1, 1, 1};
        Color textColor{0.2f, 0.2f, 0.25f, 1};
        // The surface behind the list that takes taps outside it; clear by default.
        Color blockerColor = Color::Clear();
        ColorBlock itemColors{};
        // 0: the caption's size (or the text default when there is no caption).
        int fontSize = 0;
        // Pictures for the list's panel and its items (tinted by the colours above); none: flat.
        Sprite panelSprite;
        Sprite itemSprite;
        // Space between the panel's edge and its items, so a bordered panel keeps its border.
        float padding = 0;
        // Space between the control and the list.
        float gap = 0;
    };
    void SetListStyle(const ListStyle& style) { _listStyle = style; }
    const ListStyle& GetListStyle() const { return _listStyle; }
    // The open list (an Overlay child with one Button per option, named "Item <i>"), or nullptr.
    Object* List() const;

    void PointerUp(Vec2 canvasPosition, bool over) override;
    void OnCreate() override;
    void OnDisabled() override;

private:
    void Set(int index, bool notify);
    void RefreshCaption();
    void BuildList();

    std::vector<std::string> _options;
    int _value = 0;
    bool _open = false;
    Event<int> _onValueChanged;
    Ref<Text> _caption;
    ObjectRef _list;
    ListStyle _listStyle;
};

} // namespace Engine
