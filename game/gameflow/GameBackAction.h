#pragma once

#include "engine/objects/Component.h"

namespace Quendal::Code::Scripts {

// The back action in the game (the Escape key, a phone's back): it closes the call history or opens
// the pause page, and on the pause page it backs out of the question of leaving, or resumes the game.
class GameBackAction : public Engine::Component {
public:
    GameBackAction();

    void Back();

    void OnEnabled() override;
    void OnDisabled() override;
};

} // namespace Quendal::Code::Scripts
