/*
 * Takes a share in the ball's ownership and refuses to be built without one.
 */
#include "game/gameflow/BingoBallGeneratedEventArgs.h"

#include "game/core/ArgumentNullException.h"

namespace Quendal::Code::Infrastructure::Events::Args {

BingoBallGeneratedEventArgs::BingoBallGeneratedEventArgs(std::shared_ptr<const Models::BingoBall> ball)
    : _ball(std::move(ball)) {
    // Tests the member, because the parameter is empty after the move.
    if (!_ball)
        throw Core::ArgumentNullException("ball");
}

} // namespace Quendal::Code::Infrastructure::Events::Args
