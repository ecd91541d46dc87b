/*
 * Event data that carries one ball and keeps it alive through shared ownership.
 */
#pragma once

#include "game/core/BingoBall.h"
#include "game/gameflow/EventArgs.h"

#include <memory>

namespace Quendal::Code::Infrastructure::Events::Args {

class BingoBallGeneratedEventArgs : public EventArgs {
public:
    // Throws ArgumentNullException("ball") without a ball.
    explicit BingoBallGeneratedEventArgs(std::shared_ptr<const Models::BingoBall> ball);

    // Needs no null check, since the constructor rejects a missing ball.
    const Models::BingoBall& Ball() const { return *_ball; }
    // Copy this pointer to keep the ball longer than the event data.
    const std::shared_ptr<const Models::BingoBall>& SharedBall() const { return _ball; }

private:
    std::shared_ptr<const Models::BingoBall> _ball;
};

} // namespace Quendal::Code::Infrastructure::Events::Args
