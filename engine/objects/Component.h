#pragma once

#include "engine/time/Routine.h"
#include "engine/time/RoutineHandle.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class DrawRecorder;
class Object;
class World;

// What a component is to the drawing and pointer walks, known without asking its class at run time:
// those walks look at every component of every object each frame, and a run-time type check there
// costs more than the drawing.
enum class ComponentRole : std::uint8_t {
    None = 0,
    Graphic = 1 << 0,
    Image = 1 << 1,
    Text = 1 << 2,
    CanvasGroup = 1 << 3,
    Overlay = 1 << 4,
    LiveLayer = 1 << 5,
    CachedGroup = 1 << 6,
    ShownLater = 1 << 7,
};

// The role that a class (exactly that class or one derived from it) bears; None for every class
// without one. Each class with a role specialises this beside its definition.
template <class T> inline constexpr ComponentRole RoleOf = ComponentRole::None;

// Behaviour attached to a scene object. The lifecycle steps run in the order the engine's
// README documents; timers and routines started here belong to this component and die with it.
class Component {
public:
    Component() = default;
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    Object& GetObject() const { return *_object; }
    // The class name without namespaces, as scripts and animation events name it.
    std::string_view ClassName() const;

    // Lifecycle steps, overridden by components. The default every-frame and animation steps
    // note that the class has none, and the world stops calling them (most components have
    // neither, and the world looks at every component each frame): an override never calls them.
    virtual void OnCreate() {}
    virtual void OnFirstFrame() {}
    virtual void OnFrame() { _stepsMissing |= FrameStepMissing; }
    virtual void OnEnabled() {}
    virtual void OnDisabled() {}
    virtual void OnDestroyed() {}
    // Animators and tweens advance here, after timers and routines.
    virtual void OnAnimate() { _stepsMissing |= AnimateStepMissing; }
    // Tells the drawing walk what this component draws and which drawing hints it bears.
    virtual void Record(DrawRecorder&) const {}

    bool HasRole(ComponentRole role) const { return (_roles & static_cast<std::uint8_t>(role)) != 0; }

    bool Created() const { return _created; }
    bool FirstFrameDone() const { return _firstFrameDone; }

    // Delayed and repeating calls of a named operation, on scaled game time.
    void Invoke(std::string name, float delay, std::function<void()> call);
    void InvokeRepeating(std::string name, float firstDelay, float period, std::function<void()> call);
    void CancelInvoke(std::string_view name);
    void CancelInvoke();
    bool IsInvoking(std::string_view name) const;

    // Frame routines: the first step runs inside this call.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle& handle);
    void StopAllRoutines();

    // Named public operations, for animation events, scene bindings and automation.
    using Operation = std::function<void(std::optional<int>)>;
    bool HasOperation(std::string_view name) const;
    // Runs the operation; false when this component has none of that name.
    bool CallOperation(std::string_view name, std::optional<int> argument = std::nullopt);
    std::vector<std::string> OperationNames() const;

protected:
    // What this component draws changed (Object::MarkForRedraw).
    void MarkForRedraw();
    // Called by the constructor of each class that has a role.
    void AddRole(ComponentRole role) { _roles |= static_cast<std::uint8_t>(role); }

    template <class T> void Expose(std::string name, void (T::*method)()) {
        T* self = static_cast<T*>(this);
        _operations.push_back({std::move(name), [self, method](std::optional<int>) { (self->*method)(); }});
    }
    template <class T> void Expose(std::string name, void (T::*method)(int)) {
        T* self = static_cast<T*>(this);
        _operations.push_back({std::move(name), [self, method](std::optional<int> value) {
                                   (self->*method)(value.value_or(0));
                               }});
    }

private:
    friend class Object;
    friend class World;

    // Runs the creation step (and the enabled step) and registers with the world.
    void Create();
    void Unregister();
    // Lifecycle steps run guarded: a fault is logged and ends that step only.
    void RunStep(void (Component::*step)(), const char* stepName);

    struct NamedOperation {
        std::string name;
        Operation call;
    };

    static constexpr std::uint8_t FrameStepMissing = 1 << 0;
    static constexpr std::uint8_t AnimateStepMissing = 1 << 1;

    Object* _object = nullptr;
    bool _created = false;
    bool _firstFrameDone = false;
    World* _registeredIn = nullptr; // the world that lists this component
    std::uint8_t _roles = 0;
    std::uint8_t _stepsMissing = 0;
    std::size_t _registryIndex = 0;
    // Where the world's list of components still waiting for their first frame holds this one.
    std::size_t _firstFrameIndex = 0;
    mutable std::string _className;
    std::vector<NamedOperation> _operations;
};

} // namespace Engine
