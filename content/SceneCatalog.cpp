#include "content/SceneCatalog.h"

#include "engine/objects/World.h"

namespace Quendal::Content {

namespace {

template <class SceneType> void Register(Engine::World& world) {
    world.RegisterScene(SceneType::Index, SceneType::Name, &SceneType::Build);
}

} // namespace

void RegisterScenes(Engine::World& world) {
    (void)world;
}

} // namespace Quendal::Content
