#pragma once

#include "engine/anim/AnimatorController.h"
#include "engine/objects/Component.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// Plays the states of its controller on the object, on scaled time. Setting an integer parameter
// takes the transition for that value at once; clip events call named operations of the object's
// components (a fault there is logged and ends that event only).
class Animator : public Component {
public:
    void SetController(AnimatorControllerPtr controller);
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    const std::string& CurrentState() const;
    float StateTime() const { return _stateTime; }

    void OnCreate() override;
    void OnEnabled() override;
    void OnAnimate() override;

private:
    struct ParameterValue {
        std::string name;
        int value;
    };
    void Enter(const AnimatorController::State* state);
    void Apply();
    // Calls the events of the state's clip in (from, to] ([from, to] with includeFrom); false when
    // an event left the state, so the rest must not run.
    bool FireEvents(const AnimatorController::State* state, float from, float to, bool includeFrom);
    void CallEvent(const std::string& operation);

    AnimatorControllerPtr _controller;
    std::vector<ParameterValue> _parameters;
    const AnimatorController::State* _state = nullptr;
    float _stateTime = 0;
    // The next advance also fires the events at the state's time 0.
    bool _eventsFromStart = false;
    std::uint64_t _entries = 0; // counts state entries, so an event that restarts a state is seen
};

} // namespace Engine
