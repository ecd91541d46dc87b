/*
 * Keeps option texts and a chosen index, shows the choice in a caption and builds the pop-up list
 * from ordinary objects. A release over the pressed control leads to Show, which builds the list;
 * a click on an item goes through Choose to Set and Hide, and a click beside the panel to Hide
 * alone. A hidden list stays in _list until BuildList replaces it.
 */
#include "engine/ui/Dropdown.h"

#include "engine/objects/Object.h"
#include "engine/objects/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Overlay.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <string>

namespace Engine {

namespace {
constexpr int DefaultFontSize = 40;
} // namespace

void Dropdown::SetOptions(std::vector<std::string> options) {
    _options = std::move(options);
    // With value 4, a change to 3 options gives 2, and no options give 0. Listeners are not told
    // of this change.
    _value = std::clamp(_value, 0, std::max(0, static_cast<int>(_options.size()) - 1));
    RefreshCaption();
    // An open list still shows the old texts and binds the old indexes, so it is rebuilt.
    if (_open)
        BuildList();
}

void Dropdown::SetValue(int index) {
    Set(index, true);
}

void Dropdown::SetValueWithoutNotify(int index) {
    Set(index, false);
}

void Dropdown::Set(int index, bool notify) {
    index = std::clamp(index, 0, std::max(0, static_cast<int>(_options.size()) - 1));
    // Choosing the current option again raises no event.
    if (index == _value)
        return;
    _value = index;
    // The caption comes first, so listeners already find it matching the new value.
    RefreshCaption();
    if (notify)
        _onValueChanged.RaiseGuarded("value listener of " + GetObject().Name(), _value);
}

void Dropdown::SetCaption(Text* caption) {
    _caption = caption;
    RefreshCaption();
}

void Dropdown::RefreshCaption() {
    // The value is 0 even when there are no options, so emptiness must be checked before indexing.
    if (Text* caption = _caption.Get())
        caption->SetText(_options.empty() ? std::string() : _options[static_cast<std::size_t>(_value)]);
}

// A hidden list still exists but counts as none here.
Object* Dropdown::List() const {
    Object* list = _list.Get();
    return list && list->ActiveSelf() ? list : nullptr;
}

void Dropdown::Show() {
    if (!Interactable() || !GetObject().ActiveInHierarchy())
        return;
    BuildList();
    _open = true;
}

void Dropdown::Hide() {
    _open = false;
    // Only hidden here: Hide also runs while the scene is being torn down, where no destruction
    // may be queued. The next Show replaces the old list.
    if (Object* list = _list.Get())
        list->SetActive(false);
}

void Dropdown::Choose(int index) {
    // Listeners run while the list is still open.
    Set(index, true);
    Hide();
}

void Dropdown::BuildList() {
    if (Object* old = _list.Get()) {
        // Deactivated first, so the old list is out of use even if its destruction takes effect
        // later.
        old->SetActive(false);
        old->Destroy();
    }
    Object& self = GetObject();
    const Placement& own = self.GetPlacement();
    const Vec2 itemSize = own.RectSize();
    const Vec2 worldScale = own.WorldScale();
    const Rect ownRect = own.WorldRect();
    const World* world = self.FindWorld();
    const Vec2 canvas = world ? world->CanvasSize() : Vec2{1920, 1080};
    // A style size above 0 wins, then the caption's size, then the default.
    const int fontSize =
        _listStyle.fontSize > 0 ? _listStyle.fontSize : (_caption ? _caption->FontSize() : DefaultFontSize);

    Object& list = self.AddChild("Dropdown List");
    list.GetPlacement().Fill();
    list.AddComponent<Overlay>();
    _list = &list;

    // A surface over the whole canvas behind the options: a tap on it closes the list.
    Object& blocker = list.AddChild("Blocker");
    // The size is in local units, which the world scale multiplies: a canvas width of 1920 under a
    // scale of 0.5 needs 3840. The check keeps a zero scale from dividing.
    if (worldScale.x != 0 && worldScale.y != 0)
        blocker.GetPlacement().SetSize({canvas.x / worldScale.x, canvas.y / worldScale.y});
    blocker.GetPlacement().SetWorldPosition({0, 0});
    blocker.AddComponent<Image>().SetColor(_listStyle.blockerColor);
    blocker.AddComponent<Button>().OnClick().Subscribe(this, &Dropdown::Hide);

    // Below the control, or above it when the list would leave the canvas.
    const float pad = _listStyle.padding;
    // Each row is as high as the control: 3 options of 60 with padding 10 make 200.
    const float listHeight = itemSize.y * static_cast<float>(_options.size()) + 2 * pad;
    const float gap = _listStyle.gap;
    // The canvas origin is its centre, so the lower edge lies at -canvas.y / 2. At scale 1 on a
    // height of 1080, a control whose ownRect.y is -400 with a list of 200 and a gap of 5 would
    // reach -605, past -540, so the list opens upwards.
    const bool below = ownRect.y - (listHeight + gap) * worldScale.y >= -canvas.y / 2;
    Object& panel = list.AddChild("Panel");
    Placement& panelPlacement = panel.GetPlacement();
    // Opening down, the panel's top edge (pivot 1) hangs from the control's bottom edge (anchor
    // 0); opening up swaps the two. The x anchors 0 and 1 stretch it to the control's width.
    panelPlacement.SetAnchors({0, below ? 0.0f : 1.0f}, {1, below ? 0.0f : 1.0f});
    panelPlacement.SetPivot({0.5f, below ? 1.0f : 0.0f});
    panelPlacement.SetSize({0, listHeight});
    panelPlacement.SetAnchoredPosition({0, below ? -gap : gap});
    auto& panelImage = panel.AddComponent<Image>();
    panelImage.SetSprite(_listStyle.panelSprite);
    panelImage.SetColor(_listStyle.panelColor);

    for (std::size_t i = 0; i < _options.size(); ++i) {
        Object& item = panel.AddChild("Item " + std::to_string(i));
        Placement& placement = item.GetPlacement();
        placement.SetAnchors({0, 1}, {1, 1});
        placement.SetPivot({0.5f, 1});
        // Between stretched anchors the width is relative to the panel's, so -2 * pad leaves the
        // padding free on both sides.
        placement.SetSize({-2 * pad, itemSize.y});
        // Rows count down from the panel's top: with padding 10 and rows of 60, item 2 sits at
        // -130.
        placement.SetAnchoredPosition({0, -pad - itemSize.y * static_cast<float>(i)});
        auto& itemImage = item.AddComponent<Image>();
        itemImage.SetSprite(_listStyle.itemSprite);
        itemImage.SetColor(_listStyle.itemColor);
        auto& button = item.AddComponent<Button>();
        button.SetColors(_listStyle.itemColors);
        button.SetSelected(static_cast<int>(i) == _value);
        button.OnClick().Subscribe(this, &Dropdown::Choose, static_cast<int>(i));

        Object& label = item.AddChild("Label");
        label.GetPlacement().Fill(10);
        auto& text = label.AddComponent<Text>();
        text.SetText(_options[i]);
        text.SetFontSize(fontSize);
        text.SetColor(_listStyle.textColor);
    }
}

void Dropdown::PointerUp(Vec2 canvasPosition, bool over) {
    // Read before the base class handles the release, which may change the pressed state.
    const bool open = Pressed() && over && Interactable();
    Selectable::PointerUp(canvasPosition, over);
    if (open)
        Show();
}

void Dropdown::OnCreate() {
    Selectable::OnCreate();
    RefreshCaption();
}

void Dropdown::OnDisabled() {
    Selectable::OnDisabled();
    // This also clears _open, so SetOptions on a disabled control builds no list.
    Hide();
}

} // namespace Engine
