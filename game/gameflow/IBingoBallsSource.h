/*
 * Announces balls through an event from Begin until Stop.
 */
#pragma once

#include "game/gameflow/EventHandlers.h"

namespace Quendal::Code::Infrastructure::Generators::Interfaces {

class IBingoBallsSource {
public:
    virtual ~IBingoBallsSource() = default;
    virtual Events::Handlers::BingoBallGeneratedEventHandler& BingoBallGenerated() = 0;
    // The value is the number of seconds between balls, so a larger one is slower.
    virtual void Begin(float frequency) = 0;
    virtual void Stop() = 0;
};

} // namespace Quendal::Code::Infrastructure::Generators::Interfaces
