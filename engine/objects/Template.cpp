/*
 * Builds a bare named root and lets the recipe, if any, fill it.
 */
#include "engine/objects/Template.h"

#include "engine/objects/Object.h"

namespace Engine {

std::unique_ptr<Object> Template::Build() const {
    auto root = std::make_unique<Object>(_name);
    if (_recipe)
        _recipe(*root);
    return root;
}

} // namespace Engine
