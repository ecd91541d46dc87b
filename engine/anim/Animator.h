#pragma once

#include "engine/anim/AnimatorController.h"
#include "engine/objects/Component.h"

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

    AnimatorControllerPtr _controller;
    std::vector<ParameterValue> _parameters;
    const AnimatorController::State* _state = nullptr;
    float _stateTime = 0;
};

} // namespace Engine
