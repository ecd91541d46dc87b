#include "app/RealtimeLoop.h"

#include "engine/objects/World.h"
#include "engine/platform/Display.h"
#include "engine/platform/EventPump.h"
#include "engine/platform/FramePresenter.h"

#include <SDL.h>
#include <algorithm>
#include <chrono>

int RealtimeLoop::Run() {
    using Clock = std::chrono::steady_clock;
    using Seconds = std::chrono::duration<double>;
    Engine::FramePresenter presenter(_display);
    Engine::EventPump pump(_display, presenter);
    _world.SetInputPhase([this, &pump] {
        pump.PumpPending();
        if (_input)
            _input();
    });
    auto last = Clock::now();
    while (!pump.QuitRequested()) {
        const auto frameStart = Clock::now();
        const double delta = std::clamp(Seconds(frameStart - last).count(), 0.0, MaxFrameSeconds);
        last = frameStart;
        _world.Step(delta);
        if (pump.QuitRequested())
            break;
        if (presenter.PresentIfChanged(_world)) {
            if (!_display.VSync()) {
                const double spent = Seconds(Clock::now() - frameStart).count();
                if (spent < MinFrameSeconds)
                    SDL_Delay(static_cast<Uint32>((MinFrameSeconds - spent) * 1000.0));
            }
        } else {
            Engine::EventPump::WaitForEvent(IdleWakeMilliseconds);
        }
    }
    _world.SetInputPhase({});
    return 0;
}
