#pragma once

#include "engine/events/Event.h"
#include "engine/objects/Ref.h"
#include "engine/ui/Selectable.h"

namespace Engine {

// A context's pointer: what it hovers and what it pressed, and who listens for the back action.
struct InputState {
    Ref<Selectable> hovered;
    Ref<Selectable> pressed;
    bool down = false;
    Event<> back;
};

} // namespace Engine
