/*
 * Turns pointer events into calls on Selectable controls. Each event hit-tests the current scene
 * for the topmost object that takes the pointer, climbs from there to the nearest Selectable, and
 * updates the hovered and pressed references held in the current Context's InputState. A press
 * fixes which control receives the later drags and the release, wherever the pointer goes in
 * between.
 */
#include "engine/ui/InputSystem.h"

#include "engine/core/Context.h"
#include "engine/objects/Object.h"
#include "engine/objects/Ref.h"
#include "engine/objects/Scene.h"
#include "engine/objects/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputState.h"
#include "engine/ui/Overlay.h"
#include "engine/ui/Selectable.h"

#include <cmath>
#include <vector>

namespace Engine {

namespace {
InputState& State() {
    return Context::Current().GetInput();
}

// The margin is in the graphic's own units, so it is scaled with the object; the absolute value
// keeps it growing outwards under a mirrored scale. A margin of 10 at scale 0.5 adds 5 on each
// side, 10 to the width.
Rect HitRect(const Placement& placement, Vec2 margin) {
    const Rect rect = placement.WorldRect();
    const Vec2 scale = placement.WorldScale();
    const float dx = margin.x * std::abs(scale.x);
    const float dy = margin.y * std::abs(scale.y);
    return {rect.x - dx, rect.y - dy, rect.width + 2 * dx, rect.height + 2 * dy};
}

bool TakesPointer(const Object& object, Vec2 point) {
    for (const auto& component : object.Components()) {
        const auto* graphic = Object::As<Graphic>(component.get());
        if (graphic && graphic->RaycastTarget() && graphic->Created() &&
            HitRect(object.GetPlacement(), graphic->HitMargin()).Contains(point))
            return true;
    }
    return false;
}

bool Clips(const Object& object) {
    const auto* graphic = object.GetComponent<Graphic>();
    return graphic && graphic->ClipsChildren();
}

// The last object drawn under the point within this subtree: children are drawn after their
// parent and later siblings after earlier ones, so they are tested first. Overlays are skipped
// here; they are tested on their own, before everything else.
Object* HitIn(Object& object, Vec2 point, bool isOverlayRoot) {
    if (!object.ActiveInHierarchy() || object.DestroyRequested())
        return nullptr;
    if (!isOverlayRoot && Overlay::Marks(object))
        return nullptr;
    // Clipped children cannot be hit outside the rectangle, but the object itself is still tested
    // below, since its hit margin may reach further than the rectangle.
    if (!Clips(object) || object.GetPlacement().WorldRect().Contains(point)) {
        const auto& children = object.Children();
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            if (Object* hit = HitIn(**it, point, false))
                return hit;
    }
    return TakesPointer(object, point) ? &object : nullptr;
}

// The control that a hit object belongs to, if it can take the pointer now. A hit on anything
// else (a dimming surface, a disabled control) swallows the event.
Selectable* TargetAt(Vec2 point) {
    Object* hit = InputSystem::HitTest(point);
    for (Object* object = hit; object; object = object->Parent()) {
        // The nearest Selectable decides alone: a tap on a button's label reaches the button, and
        // a disabled control ends the climb instead of passing the event to one further up.
        if (auto* selectable = object->GetComponent<Selectable>())
            return selectable->Interactable() && selectable->Created() ? selectable : nullptr;
    }
    return nullptr;
}

bool Usable(Selectable* selectable) {
    return selectable && selectable->GetObject().ActiveInHierarchy();
}

void Hover(Selectable* target) {
    InputState& state = State();
    Selectable* previous = state.hovered.Get();
    if (previous == target)
        return;
    // Stored before the callbacks run, so code they call already sees the new hover target.
    state.hovered = target;
    if (Usable(previous))
        previous->PointerExit();
    if (target)
        target->PointerEnter();
}
} // namespace

Object* InputSystem::HitTest(Vec2 canvasPosition) {
    if (!World::HasCurrent() || !World::Current().CurrentScene())
        return nullptr;
    const std::vector<Object*> overlays = Overlay::Collect();
    // Walked backwards because the last one is drawn on top; the scene's roots are tried only when
    // no overlay takes the point.
    for (auto it = overlays.rbegin(); it != overlays.rend(); ++it)
        if (Object* hit = HitIn(**it, canvasPosition, true))
            return hit;
    const auto& roots = World::Current().CurrentScene()->Roots();
    for (auto it = roots.rbegin(); it != roots.rend(); ++it)
        if (Object* hit = HitIn(**it, canvasPosition, false))
            return hit;
    return nullptr;
}

void InputSystem::PointerDown(Vec2 canvasPosition) {
    InputState& state = State();
    if (state.down)
        return; // a second finger while the first is down
    state.down = true;
    Selectable* target = TargetAt(canvasPosition);
    // A touch may arrive with no move before it, so the hover is brought up to date first and the
    // control gets its enter before its press.
    Hover(target);
    state.pressed = target;
    if (target)
        target->PointerDown(canvasPosition);
}

void InputSystem::PointerMove(Vec2 canvasPosition) {
    InputState& state = State();
    Hover(TargetAt(canvasPosition));
    // The drag goes to the pressed control even when the pointer has left it, which lets a slider
    // follow a finger that strays off its track.
    if (Selectable* pressed = state.pressed.Get(); state.down && Usable(pressed))
        pressed->PointerDrag(canvasPosition);
}

void InputSystem::PointerUp(Vec2 canvasPosition) {
    InputState& state = State();
    if (!state.down)
        return;
    state.down = false;
    Selectable* pressed = state.pressed.Get();
    // Forgotten before the release is delivered, so a handler that runs during it finds no press
    // pending.
    state.pressed.Reset();
    Selectable* over = TargetAt(canvasPosition);
    if (Usable(pressed))
        pressed->PointerUp(canvasPosition, over == pressed);
    // Hit-tested again because the release may have opened, closed or moved things under the
    // pointer, and the earlier result could be out of date.
    Hover(TargetAt(canvasPosition));
}

void InputSystem::PointerLeave() {
    Hover(nullptr);
}

void InputSystem::Tap(Vec2 canvasPosition) {
    PointerDown(canvasPosition);
    PointerUp(canvasPosition);
    // A finger leaves nothing hovered behind it.
    PointerLeave();
}

void InputSystem::Back() {
    State().back.RaiseGuarded("back handler");
}

Event<>& InputSystem::OnBack() {
    return State().back;
}

// Sends no exit or release to the controls it forgets, and leaves the back listeners in place.
void InputSystem::Reset() {
    InputState& state = State();
    state.hovered.Reset();
    state.pressed.Reset();
    state.down = false;
}

} // namespace Engine
