/*
 * Gathers overlay objects by a depth-first walk from the current scene's roots, giving a new list
 * on each call, empty without a world or scene.
 */
#include "engine/ui/Overlay.h"

#include "engine/objects/Object.h"
#include "engine/objects/Scene.h"
#include "engine/objects/World.h"

namespace Engine {

namespace {
void CollectFrom(Object& object, std::vector<Object*>& out) {
    // An inactive object ends its branch, since everything below it is inactive in the hierarchy
    // too.
    if (!object.ActiveInHierarchy())
        return;
    if (Overlay::Marks(object)) {
        out.push_back(&object);
        return;
    }
    for (const auto& child : object.Children())
        CollectFrom(*child, out);
}
} // namespace

std::vector<Object*> Overlay::Collect() {
    std::vector<Object*> overlays;
    if (!World::HasCurrent() || !World::Current().CurrentScene())
        return overlays;
    for (const auto& root : World::Current().CurrentScene()->Roots())
        CollectFrom(*root, overlays);
    return overlays;
}

bool Overlay::Marks(const Object& object) {
    return object.GetComponent<Overlay>() != nullptr;
}

} // namespace Engine
