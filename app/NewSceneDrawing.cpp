/*
 * Compares the current scene's serial before and after a frame's step and puts the drawing off
 * when it changed, so Stepping must run before the step and DrawsNow after it.
 */
#include "app/NewSceneDrawing.h"

#include "engine/objects/Object.h"
#include "engine/objects/Scene.h"
#include "engine/objects/World.h"

namespace {
std::uint64_t SerialOf(const Engine::World& world) {
    const Engine::Scene* scene = world.CurrentScene();
    return scene ? scene->Serial() : 0;
}
} // namespace

void NewSceneDrawing::Stepping(const Engine::World& world) {
    _scene = SerialOf(world);
}

bool NewSceneDrawing::DrawsNow(const Engine::World& world, bool longStep) {
    const bool later = !_left && (longStep || SerialOf(world) != _scene);
    _left = later;
    return !later;
}
