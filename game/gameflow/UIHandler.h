#pragma once

#include "engine/objects/Component.h"
#include "engine/objects/Ref.h"
#include "engine/ui/Text.h"

namespace Quendal::Code::Scripts {

// Shows how many balls are still to be called.
class UIHandler : public Engine::Component {
public:
    static inline Engine::Ref<UIHandler> Instance;

    UIHandler();

    // Set by the scene.
    Engine::Ref<Engine::Text> MovesTxt;
    // Optional: shown while one ball is left.
    Engine::ObjectRef LastBallCue;

    void UpdateMovesTxt();

    void OnCreate() override;
};

} // namespace Quendal::Code::Scripts
