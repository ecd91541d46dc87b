#pragma once

#include "engine/anim/AnimationClip.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {

// States with clips and the transitions between them on integer parameter values. Shared by every
// animator that uses it (all ball clones share one controller).
struct AnimatorController {
    struct State {
        std::string name;
        AnimationClip clip;
    };
    struct Transition {
        std::string from; // empty: from any state
        std::string to;
        std::string parameter;
        int value;
    };
    struct Parameter {
        std::string name;
        int defaultValue = 0;
    };

    std::vector<Parameter> parameters;
    std::vector<State> states;
    std::vector<Transition> transitions;
    std::string entryState;
};

using AnimatorControllerPtr = std::shared_ptr<const AnimatorController>;

} // namespace Engine
