#pragma once

#include "engine/objects/Object.h"
#include "engine/objects/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputSystem.h"

#include <string>

namespace Engine::Testing {

// Places an object as a centre and a size on the canvas (or within its parent).
inline Object& Place(Object& object, Vec2 centre, Vec2 size) {
    object.GetPlacement().SetSize(size);
    object.GetPlacement().SetAnchoredPosition(centre);
    return object;
}

// An image with a button on it, and a counter of its clicks.
struct CountedButton {
    Object* object = nullptr;
    Button* button = nullptr;
    Image* image = nullptr;
    int clicks = 0;

    void Build(Object& target) {
        object = &target;
        image = &target.AddComponent<Image>();
        button = &target.AddComponent<Button>();
        button->OnClick().Subscribe(this, [this] { ++clicks; });
    }
};

inline constexpr double Frame = 1.0 / 60;

} // namespace Engine::Testing
