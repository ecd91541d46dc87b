/*
 * Hands the world its menu, game, gallery and heavy scenes through one template, which reads each
 * type's static Index, Name and Build; a scene type lacking one does not compile.
 */
#include "content/SceneCatalog.h"

#include "content/gallery/GalleryScene.h"
#include "content/gallery/HeavyScene.h"
#include "content/game/GameScene.h"
#include "content/menu/MenuScene.h"
#include "engine/objects/World.h"

namespace Quendal::Content {

namespace {

template <class SceneType> void Register(Engine::World& world) {
    world.RegisterScene(SceneType::Index, SceneType::Name, &SceneType::Build);
}

} // namespace

void RegisterScenes(Engine::World& world) {
    Register<MenuScene>(world);
    Register<GameScene>(world);
    Register<GalleryScene>(world);
    Register<HeavyScene>(world);
}

} // namespace Quendal::Content
