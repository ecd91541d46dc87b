#pragma once

#include <functional>
#include <optional>
#include <utility>

namespace Engine {
class Display;
class World;
} // namespace Engine

// The window's loop: one FrameStep after another (real frame times, one world step, drawing only
// frames in which something changed), paced on a fixed schedule without vsync. When nothing changed it sleeps
// in SDL_WaitEventTimeout until an event comes or the world's next timer, routine or animation is due, so
// an idle window costs almost nothing while timers keep running.
class RealtimeLoop {
public:
    // How long an idle loop sleeps, in milliseconds, for the world's answer of when it is next due:
    // -1 (until an event) when nothing is; a component that watches the clock must say when it is
    // due (Time::WakeAt), since no idle wake-up comes to look.
    static int IdleTimeoutMilliseconds(std::optional<double> dueSeconds);
    // Pacing for a renderer without vsync.
    static constexpr double MinFrameSeconds = 1.0 / 60.0;

    // `input` runs in every frame's input phase after the window's events (the autoplay bot).
    RealtimeLoop(Engine::World& world, Engine::Display& display, std::function<void()> input = {})
        : _world(world), _display(display), _input(std::move(input)) {}

    // Runs until the window is closed; returns the exit code.
    int Run();

private:
    Engine::World& _world;
    Engine::Display& _display;
    std::function<void()> _input;
};
