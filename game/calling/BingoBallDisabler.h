#pragma once

#include "engine/objects/Component.h"

namespace Quendal::Code::Infrastructure::Views {

// Lets a ball's leaving animation switch the ball off when it has left.
class BingoBallDisabler : public Engine::Component {
public:
    BingoBallDisabler();

    void DisableBingoBall();
};

} // namespace Quendal::Code::Infrastructure::Views
