#pragma once

#include <string>
#include <vector>

#include "engine/events/Event.h"
#include "engine/objects/Ref.h"
#include "engine/ui/Selectable.h"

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
    void SetCaption(Text* caption) { _caption = caption; }

    void PointerUp(Vec2 canvasPosition, bool over) override;
    void OnCreate() override;
    void OnDisabled() override;

private:
    void Set(int index, bool notify);
    void RefreshCaption();

    std::vector<std::string> _options;
    int _value = 0;
    bool _open = false;
    Event<int> _onValueChanged;
    Ref<Text> _caption;
    ObjectRef _list;
};

} // namespace Engine
