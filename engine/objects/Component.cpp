/*
 * Runs a component's lifecycle steps behind an exception guard and forwards its timers, routines
 * and registration to the world its object resolves to. Create() registers before the first step
 * runs, and the destructor leaves the world's list again if that has not happened yet. Timer calls
 * need an attached object and a world, while stopping routines tolerates having neither.
 */
#include "engine/objects/Component.h"

#include "engine/core/ChangeTracker.h"
#include "engine/core/Log.h"
#include "engine/objects/Object.h"
#include "engine/objects/World.h"

#include <algorithm>
#include <cxxabi.h>
#include <exception>
#include <memory>
#include <typeinfo>

namespace Engine {

// A component that goes while its world lives (its object made by hand and dropped) leaves the
// world's list, which would otherwise keep a pointer to it.
Component::~Component() {
    Unregister();
}

void Component::MarkForRedraw() {
    if (_object)
        _object->MarkForRedraw();
    else
        ChangeTracker::Mark();
}

// The name comes from the object's dynamic type and is cached at the first call, so the returned
// view stays valid as long as the component. Only what follows the last "::" is kept:
// Engine::Object gives Object. If demangling fails, the mangled name is used instead.
std::string_view Component::ClassName() const {
    if (_className.empty()) {
        const char* mangled = typeid(*this).name();
        int status = 0;
        // __cxa_demangle returns a malloc'd buffer, so it has to be released with std::free, not
        // delete.
        std::unique_ptr<char, void (*)(void*)> demangled(
            abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
        std::string full = status == 0 && demangled ? demangled.get() : mangled;
        const auto colon = full.rfind("::");
        _className = colon == std::string::npos ? full : full.substr(colon + 2);
    }
    return _className;
}

void Component::Create() {
    // Set before any step, so that an activation change made inside OnCreate finds the component
    // created and does not create it a second time.
    _created = true;
    if (World* world = _object->FindWorld())
        world->RegisterComponent(*this);
    RunStep(&Component::OnCreate, "OnCreate");
    // Read only after OnCreate, which may have deactivated the object. A fault in OnCreate does
    // not prevent this step, because RunStep swallows it.
    if (_object->ActiveInHierarchy())
        RunStep(&Component::OnEnabled, "OnEnabled");
}

void Component::Unregister() {
    if (_registeredIn)
        _registeredIn->UnregisterComponent(*this);
    // Makes a second call harmless: NotifyDestroyed unregisters first, and the destructor calls
    // this again.
    _registeredIn = nullptr;
}

void Component::RunStep(void (Component::*step)(), const char* stepName) {
    try {
        (this->*step)();
    } catch (const std::exception& e) {
        Log::Error(std::string("Exception in ") + std::string(ClassName()) + "." + stepName + ": " +
                   e.what());
    } catch (...) {
        Log::Error(std::string("Unknown exception in ") + std::string(ClassName()) + "." + stepName);
    }
}

void Component::Invoke(std::string name, float delay, std::function<void()> call) {
    World& world = _object->GetWorld();
    // The due time is absolute: at clock time 10 a delay of 2 is due at 12, and a negative delay
    // is due at 10.
    world.GetScheduler().Add(*this, std::move(name), world.GetClock().Time() + std::max(0.0f, delay), 0,
                             std::move(call));
}

void Component::InvokeRepeating(std::string name, float firstDelay, float period,
                                std::function<void()> call) {
    World& world = _object->GetWorld();
    // The period is held above zero, since zero is what Invoke passes for a call that does not
    // repeat.
    world.GetScheduler().Add(*this, std::move(name), world.GetClock().Time() + std::max(0.0f, firstDelay),
                             std::max(period, 1e-6f), std::move(call));
}

void Component::CancelInvoke(std::string_view name) {
    if (!name.empty())
        _object->GetWorld().GetScheduler().Cancel(*this, name);
}

void Component::CancelInvoke() {
    _object->GetWorld().GetScheduler().Cancel(*this, {});
}

bool Component::IsInvoking(std::string_view name) const {
    return _object->GetWorld().GetScheduler().Has(*this, name);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    // A routine of an inactive object would end at once; it never starts.
    if (!_object || !_object->ActiveInHierarchy())
        return {};
    World& world = _object->GetWorld();
    return world.GetRoutines().Start(*this, std::move(routine), world.GetClock().Frame(),
                                     world.GetClock().Time());
}

void Component::StopRoutine(RoutineHandle& handle) {
    if (handle.Empty())
        return;
    // FindWorld rather than GetWorld, which throws without a world; object teardown also comes
    // through such a path in StopAllRoutines.
    if (World* world = _object ? _object->FindWorld() : nullptr)
        world->GetRoutines().Stop(handle.Id());
}

void Component::StopAllRoutines() {
    if (World* world = _object ? _object->FindWorld() : nullptr)
        world->GetRoutines().StopAllOf(*this);
}

bool Component::HasOperation(std::string_view name) const {
    return std::any_of(_operations.begin(), _operations.end(),
                       [&](const auto& op) { return op.name == name; });
}

// The first operation of that name wins. Unlike the lifecycle steps the call is unguarded, so an
// exception reaches the caller.
bool Component::CallOperation(std::string_view name, std::optional<int> argument) {
    for (const auto& operation : _operations) {
        if (operation.name == name) {
            const Operation call = operation.call; // the operation may replace this component's list
            call(argument);
            return true;
        }
    }
    return false;
}

std::vector<std::string> Component::OperationNames() const {
    std::vector<std::string> names;
    for (const auto& operation : _operations)
        names.push_back(operation.name);
    return names;
}

bool RoutineHandle::Running() const {
    // Asks the current world, as the handle knows no component; without a current world the answer
    // is false.
    return _id != 0 && World::HasCurrent() && World::Current().GetRoutines().Running(_id);
}

} // namespace Engine
