#pragma once

#include "engine/core/Vec2.h"
#include "engine/events/Event.h"

#include <cstdint>

namespace Engine {

class Object;
class Selectable;

// Routes the pointer (mouse or touch, already converted to canvas units by the platform layer)
// to the topmost element that takes it, in drawing order. One pointer at a time: the first finger
// down owns the gesture until it is released.
class InputSystem {
public:
    static void PointerDown(Vec2 canvasPosition);
    static void PointerMove(Vec2 canvasPosition);
    static void PointerUp(Vec2 canvasPosition);
    // The pointer left the window, or a finger lifted: nothing is hovered.
    static void PointerLeave();
    // A press and release at one point, as a tap.
    static void Tap(Vec2 canvasPosition);
    // Escape on the desktop, the back button on phones.
    static void Back();
    static Event<>& OnBack();

    // The topmost object under the point that takes the pointer, or nullptr.
    static Object* HitTest(Vec2 canvasPosition);
    // Forgets hover and press state (on scene change).
    static void Reset();
};

} // namespace Engine
