#pragma once

#include "engine/objects/Component.h"
#include "engine/objects/Ref.h"
#include "engine/time/Routine.h"
#include "engine/time/RoutineHandle.h"

#include <vector>

namespace Quendal::Code::Infrastructure::Views {

// A winning claim's celebration over its card: pieces of confetti and stars burst from the middle
// and fade, while the card's frame glows.
class WinBurstView : public Engine::Component {
public:
    static constexpr float BurstSeconds = 0.9f;

    // Set by the scene: the pieces, hidden at rest, laid out at their resting place as the far end of
    // their flight; and the glowing frame.
    std::vector<Engine::ObjectRef> _pieces;
    Engine::ObjectRef _frameGlow;

    void Play();
    bool Playing() const { return !_routine.Empty(); }

    void OnCreate() override;
    void OnDisabled() override;

private:
    Engine::Routine Burst();
    void Hide();

    std::vector<Engine::Vec2> _ends;
    Engine::RoutineHandle _routine;
};

} // namespace Quendal::Code::Infrastructure::Views
