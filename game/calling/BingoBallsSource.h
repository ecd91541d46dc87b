#pragma once

#include "engine/objects/Component.h"
#include "game/core/BingoBall.h"
#include "game/core/BingoBallGenerator.h"
#include "game/gameflow/EventHandlers.h"
#include "game/gameflow/IBingoBallsSource.h"

#include <memory>

namespace Quendal::Code::Infrastructure::Generators {

// Calls the balls of a game, one per period, board first, then the event's subscribers.
class BingoBallsSource : public Engine::Component, public Interfaces::IBingoBallsSource {
public:
    BingoBallsSource();

    Events::Handlers::BingoBallGeneratedEventHandler& BingoBallGenerated() override {
        return _bingoBallGenerated;
    }
    void Begin(float frequency) override;
    void Stop() override;

    // Seconds between two calls, as last passed to Begin.
    float BallGenerateFrequency = 0;

    bool Enabled() const { return _enabled; }

    void OnCreate() override;

private:
    void RequestNextBingoBall();
    void OnBingoBallGenerated(const Models::BingoBall& ball);

    std::unique_ptr<BingoBallGenerator> _bingoBallGenerator;
    bool _enabled = false;
    Events::Handlers::BingoBallGeneratedEventHandler _bingoBallGenerated;
};

} // namespace Quendal::Code::Infrastructure::Generators
