#pragma once

#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"
#include "engine/objects/ComponentCast.h"
#include "engine/time/Clock.h"
#include "engine/time/RoutineRunner.h"
#include "engine/time/Scheduler.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Component;
class Context;
class Object;
class Scene;
class Template;

// The running game: the loaded scene, the clocks, timers, routines and the fixed frame order
//   input -> every-frame steps -> delayed and repeating calls -> frame routines
//   -> animators and tweens -> scene change -> destruction.
// One world is current in its Context at a time (the app's, or a test's): the newest one made.
class World {
public:
    using SceneRecipe = std::function<void(Scene&)>;
    using Phase = std::function<void()>;

    // In the current context.
    World();
    explicit World(Context& context);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The current context's world.
    static World& Current();
    static bool HasCurrent();
    Context& GetContext() const { return _context; }

    // Scenes, registered by index and name; a load takes effect at the end of the frame.
    void RegisterScene(int index, std::string name, SceneRecipe recipe);
    bool LoadScene(int index);
    bool LoadScene(std::string_view name);
    bool SceneLoadPending() const { return _pendingScene.has_value(); }
    // Loads at once, outside the frame; for start-up and tests.
    bool LoadSceneNow(int index);
    Scene* CurrentScene() const { return _scene.get(); }
    int CurrentSceneIndex() const;
    std::string CurrentSceneName() const;
    std::optional<int> SceneIndexOf(std::string_view name) const;
    // Called after each scene load, once the scene is alive (automation, presentation caches).
    void SetSceneLoadedHook(Phase hook) { _sceneLoaded = std::move(hook); }

    // A live root object of the current scene; components added to it are created at once.
    Object& Spawn(std::string name);
    // Clones a template at a canvas position, under a parent or at the scene root.
    Object& Instantiate(const Template& recipe, Vec3 position, Object* parent = nullptr);

    // The first active object bearing the tag, depth first over the scene.
    Object* FindWithTag(std::string_view tag) const;
    // The first created component of class T whose object is active.
    template <class T> T* FindComponent() const {
        for (Component* component : _components)
            if (auto* found = ComponentCast<T>(component))
                if (ComponentActive(*component))
                    return found;
        return nullptr;
    }
    const std::vector<Component*>& Components() const { return _components; }
    // Changes whenever a component joins or leaves that list: a lookup over it may be kept until then.
    std::uint64_t ComponentsSerial() const { return _componentsSerial; }

    // One frame of the given unscaled length.
    void Step(double unscaledDelta);
    // Unscaled seconds from now to the next frame that a timer, a routine, a component that asked
    // (WakeAt), a scene load or a new component needs; 0 when the next frame does. Nothing when
    // only input can change anything (paused game time stops the timers and the routines that
    // wait frame by frame). A window that showed nothing new may sleep that long.
    std::optional<double> SecondsUntilDue() const;
    // A component that watches the clock itself asks for a frame at this game time (asked again
    // in every frame it is still wanted).
    void WakeAt(double gameTime);
    void SetInputPhase(Phase phase) { _inputPhase = std::move(phase); }

    Clock& GetClock() { return _clock; }
    const Clock& GetClock() const { return _clock; }
    Scheduler& GetScheduler() { return _scheduler; }
    RoutineRunner& GetRoutines() { return _routines; }

    // Canvas size in reference units (1920 x 1080, grown on one axis for other aspect ratios).
    Vec2 CanvasSize() const { return _canvasSize; }
    void SetCanvasSize(Vec2 size);

    std::size_t LiveObjectCount() const;

private:
    friend class Object;
    friend class Component;

    struct SceneEntry {
        int index;
        std::string name;
        SceneRecipe recipe;
    };

    static bool ComponentActive(const Component& component);
    void RegisterComponent(Component& component);
    void UnregisterComponent(Component& component);
    void QueueDestroy(Object& object);
    void RunFirstFrameSteps();
    void RunFrameSteps();
    void RunAnimate();
    void ChangeScene();
    void DestroyQueued();
    void DestroyNow(std::unique_ptr<Object> object);
    void Compact();
    const SceneEntry* FindScene(int index) const;

    Context& _context;
    Clock _clock;
    Scheduler _scheduler;
    RoutineRunner _routines;
    std::vector<SceneEntry> _scenes;
    std::unique_ptr<Scene> _scene;
    std::optional<int> _pendingScene;
    std::vector<Component*> _components;
    bool _componentsDirty = false;
    std::uint64_t _componentsSerial = 0;
    // Those still waiting for their first frame (an inactive one may wait long), in the order they
    // came, so that no frame looks for them among all the others.
    std::vector<Component*> _firstFramePending;
    std::vector<Object*> _destroyQueue;
    Phase _inputPhase;
    Phase _sceneLoaded;
    Vec2 _canvasSize{1920, 1080};
    std::optional<double> _wakeAt;
    World* _previous = nullptr;
};

} // namespace Engine
