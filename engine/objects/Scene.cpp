/*
 * Moves root objects in and out of a scene by passing on their unique_ptr, setting each root's
 * back pointer as it goes.
 */
#include "engine/objects/Scene.h"

#include "engine/core/ChangeTracker.h"
#include "engine/objects/Object.h"

#include <algorithm>
#include <atomic>

namespace Engine {

std::uint64_t Scene::NextSerial() {
    static std::atomic<std::uint64_t> last{0};
    return ++last;
}

// Defined here because destroying _roots needs Object to be a complete type.
Scene::~Scene() = default;

Object& Scene::AddRoot(std::string name) {
    auto root = std::make_unique<Object>(std::move(name));
    Object& ref = *root;
    // Copies the scene's state, so a root added by a running recipe is not alive until
    // LoadSceneNow wakes them all.
    ref._alive = _alive;
    ref._scene = this;
    _roots.push_back(std::move(root));
    ChangeTracker::Mark();
    return ref;
}

std::unique_ptr<Object> Scene::TakeRoot(const Object& root) {
    auto it = std::find_if(_roots.begin(), _roots.end(), [&](const auto& r) { return r.get() == &root; });
    if (it == _roots.end())
        return nullptr;
    std::unique_ptr<Object> taken = std::move(*it);
    _roots.erase(it);
    taken->_scene = nullptr;
    return taken;
}

void Scene::AdoptRoot(std::unique_ptr<Object> root) {
    root->_parent = nullptr;
    root->_scene = this;
    _roots.push_back(std::move(root));
}

} // namespace Engine
