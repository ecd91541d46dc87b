/*
 * Turns a release over the pressed control into a call of the click listeners, provided the
 * control is interactable.
 */
#include "engine/ui/Button.h"

#include "engine/objects/Object.h"

#include <string>

namespace Engine {

void Button::Click() {
    if (!Interactable())
        return;
    _onClick.RaiseGuarded("click handler of " + GetObject().Name());
}

void Button::PointerUp(Vec2 canvasPosition, bool over) {
    // Decided before the base class handles the release, which may change the pressed state.
    const bool click = Pressed() && over && Interactable();
    Selectable::PointerUp(canvasPosition, over);
    if (click)
        Click();
}

} // namespace Engine
