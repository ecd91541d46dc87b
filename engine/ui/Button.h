#pragma once

#include "engine/events/Event.h"
#include "engine/ui/Selectable.h"

namespace Engine {

// A control that clicks when released over the element that was pressed. A listener that throws
// ends only itself: the fault is logged and the other listeners still run.
class Button : public Selectable {
public:
    Event<>& OnClick() { return _onClick; }
    // Runs the click listeners as a tap would (nothing happens when not interactable).
    void Click();

    void PointerUp(Vec2 canvasPosition, bool over) override;

private:
    Event<> _onClick;
};

} // namespace Engine
