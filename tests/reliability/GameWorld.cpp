/*
 * Runs the game's scenes frame by frame for tests, and finds and taps objects by path. The
 * preference store, input and time scale are shared by the whole process, so both constructor and
 * destructor reset them, and two of these worlds should not be alive at once.
 */
#include "GameWorld.h"

#include "content/SceneCatalog.h"
#include "engine/objects/Scene.h"
#include "engine/platform/MemoryPreferenceStore.h"
#include "engine/platform/Preferences.h"
#include "engine/time/Time.h"
#include "engine/ui/InputSystem.h"

#include <memory>
#include <stdexcept>
#include <string>

namespace Reliability {

GameWorld::GameWorld() {
    Engine::Preferences::Install(std::make_unique<Engine::MemoryPreferenceStore>());
    Engine::InputSystem::Reset();
    Engine::Time::SetTimeScale(1);
    Quendal::Content::RegisterScenes(world);
    // Touches left from the old scene must not reach the new one.
    world.SetSceneLoadedHook([] { Engine::InputSystem::Reset(); });
}

GameWorld::~GameWorld() {
    Engine::InputSystem::Reset();
    Engine::Time::SetTimeScale(1);
    Engine::Preferences::Install(std::make_unique<Engine::MemoryPreferenceStore>());
}

// LoadScene only queues the change; the frame stepped here carries it out.
void GameWorld::Load(int index) {
    if (!world.LoadScene(index)) {
        throw std::runtime_error("no scene " + std::to_string(index));
    }
    world.Step(Frame);
}

void GameWorld::Step(double seconds) {
    // Rounds to the nearest frame, as plain truncation could lose one to floating-point error: 0.5
    // s gives 30 frames, and under half a frame gives none.
    const int frames = static_cast<int>(seconds / Frame + 0.5);
    for (int i = 0; i < frames; ++i) {
        world.Step(Frame);
    }
}

// "Table/PauseButton" looks for PauseButton below a root named Table. If that root lacks it, the
// search goes on to other roots of the same name.
Engine::Object* GameWorld::Find(std::string_view path) const {
    const Engine::Scene* scene = world.CurrentScene();
    if (scene == nullptr) {
        return nullptr;
    }
    const std::size_t slash = path.find('/');
    for (const auto& root : scene->Roots()) {
        if (root->Name() != path.substr(0, slash)) {
            continue;
        }
        if (slash == std::string_view::npos) {
            return root.get();
        }
        if (Engine::Object* found = root->Find(path.substr(slash + 1))) {
            return found;
        }
    }
    return nullptr;
}

// Throws for a missing or inactive object, so a wrong path fails the test at once and not as a tap
// without effect.
void GameWorld::Tap(std::string_view path) {
    const Engine::Object* object = Find(path);
    if (object == nullptr || !object->ActiveInHierarchy()) {
        throw std::runtime_error("nothing to tap at " + std::string(path));
    }
    Engine::InputSystem::Tap(object->GetPlacement().WorldRect().Center());
}

} // namespace Reliability
