#include "app/FrameStep.h"

#include "engine/objects/World.h"

#include <algorithm>

FrameStep::FrameStep(Engine::World& world, Engine::Display& display, std::function<void()> input)
    : _world(world), _presenter(display), _pump(display, _presenter), _input(std::move(input)),
      _last(Clock::now()) {
    // A new scene or a page over the whole screen, drawn in software, never holds up one frame.
    _presenter.SetSpreadsLongRedraws(true);
    _world.SetInputPhase([this] {
        _pump.PumpPending();
        if (_input)
            _input();
    });
}

FrameStep::~FrameStep() {
    _world.SetInputPhase({});
}

FrameStep::Frame FrameStep::Advance(double waited) {
    using Seconds = std::chrono::duration<double>;
    const auto now = Clock::now();
    Frame frame;
    frame.seconds = std::clamp(Seconds(now - _last).count(), 0.0, MaxFrameSeconds + waited);
    _last = now;
    _drawing.Stepping(_world);
    _world.Step(frame.seconds);
    if (_pump.QuitRequested())
        return frame;
    // What changed stays marked, so the next frame draws it.
    const bool longStep = _drawLaterAfter > 0 && Seconds(Clock::now() - now).count() > _drawLaterAfter;
    if (_drawing.DrawsNow(_world, longStep))
        frame.drawn = _presenter.PresentIfChanged(_world);
    else
        frame.drawLeft = true;
    return frame;
}
