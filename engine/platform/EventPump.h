#pragma once

#include "engine/core/Vec2.h"

#include <cstdint>

union SDL_Event;

namespace Engine {

class Display;
class FramePresenter;

// Turns SDL events into the game's input: mouse and touch to canvas points (converted here only),
// Escape and the phone's back button to InputSystem::Back, window changes to a canvas refit and a
// redraw, and the quit request. Mouse events that SDL synthesises from touches are ignored, and
// only the first finger down is followed until it lifts.
class EventPump {
public:
    EventPump(Display& display, FramePresenter& presenter) : _display(display), _presenter(presenter) {}

    // Handles every pending event.
    void PumpPending();
    // Sleeps until an event is queued or the timeout passes, leaving the event for the next pump.
    // True when an event is waiting.
    static bool WaitForEvent(int timeoutMilliseconds);
    void Handle(const SDL_Event& event);

    bool QuitRequested() const { return _quit; }

private:
    Vec2 MouseToCanvas(int x, int y) const;

    Display& _display;
    FramePresenter& _presenter;
    bool _quit = false;
    bool _mouseDown = false;
    bool _fingerDown = false;
    std::int64_t _finger = 0;
};

} // namespace Engine
