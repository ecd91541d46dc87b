#pragma once

#include "engine/objects/Component.h"

namespace Quendal::Code::Scripts {

// The back action in the menu (the Escape key, a phone's back): the page that is open goes back to
// the main menu, as its BACK button does; a message over it goes first.
class MenuBackAction : public Engine::Component {
public:
    MenuBackAction();

    void Back();

    void OnEnabled() override;
    void OnDisabled() override;
};

} // namespace Quendal::Code::Scripts
