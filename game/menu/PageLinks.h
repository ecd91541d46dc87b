#pragma once

#include "engine/objects/Object.h"
#include "engine/objects/Ref.h"
#include "game/core/GameException.h"
#include "game/menu/MenuMessageView.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace Quendal::Code::Scripts {

// How the menu pages reach each other and their scene values without trusting any of them to be set.
class PageLinks {
public:
    // The page that another page hands over to; a page missing from the scene is a fault of the
    // scene, reported as an error that ends the button's handler instead of a crash.
    template <class T> static T& Require(const Engine::Ref<T>& instance, std::string_view handlerName) {
        if (T* page = instance.Get())
            return *page;
        throw Infrastructure::Core::GameException(std::string(handlerName) + " is not in the menu scene");
    }

    static void SetShown(const Engine::ObjectRef& root, bool shown) {
        if (Engine::Object* object = root.Get())
            object->SetActive(shown);
    }
    // A page opening or closing also ends the message about the page the player leaves.
    static void SetPageShown(const Engine::ObjectRef& page, bool shown) {
        SetShown(page, shown);
        if (MenuMessageView* message = MenuMessageView::Instance.Get())
            message->Hide();
    }

    // The entry at a position that may come from the store: nullptr when there is none.
    template <class T> static T* At(const std::vector<Engine::Ref<T>>& list, long long index) {
        if (index < 0 || static_cast<unsigned long long>(index) >= list.size())
            return nullptr;
        return list[static_cast<std::size_t>(index)].Get();
    }
};

} // namespace Quendal::Code::Scripts
