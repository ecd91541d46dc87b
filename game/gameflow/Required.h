#pragma once

#include "game/core/GameException.h"

#include <string>
#include <string_view>

namespace Quendal::Code::Infrastructure::Core {

// A scene value or service the scene must provide. A missing one fails the step that needs it
// with a message instead of following a null pointer.
template <class T> T& Required(T* value, std::string_view what) {
    if (!value)
        throw GameException(std::string(what) + " is missing from the scene");
    return *value;
}

} // namespace Quendal::Code::Infrastructure::Core
