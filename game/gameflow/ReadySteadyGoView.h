#pragma once

#include "engine/objects/Component.h"
#include "game/gameflow/EventHandlers.h"

namespace Quendal::Code::Scripts {

// The count-in. Its presentation comes from the scene, which calls OnGo once when it ends.
class ReadySteadyGoView : public Engine::Component {
public:
    ReadySteadyGoView();

    Infrastructure::Events::Handlers::EventHandler& Go() { return _go; }

    void OnGo();
    void Show();
    void Hide();

private:
    Infrastructure::Events::Handlers::EventHandler _go;
};

} // namespace Quendal::Code::Scripts
