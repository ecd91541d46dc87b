#pragma once

#include "app/NewSceneDrawing.h"
#include "engine/platform/EventPump.h"
#include "engine/platform/FramePresenter.h"

#include <chrono>
#include <functional>

namespace Engine {
class Display;
class World;
} // namespace Engine

// One frame of a game that is shown, in a window or a browser page: the real time since the last
// frame as the step, the window's events in the input phase, and drawing only when something
// changed. The window's loop and the browser's frame function both advance the game through it.
class FrameStep {
public:
    using Clock = std::chrono::steady_clock;
    // A longer gap (a breakpoint, a suspended phone, a hidden tab) is taken as this much game time.
    static constexpr double MaxFrameSeconds = 0.1;

    struct Frame {
        double seconds = 0; // the game time this step took
        bool drawn = false;
        // The step left its drawing to the next frame, which should come without waiting.
        bool drawLeft = false;
    };

    // `input` runs in every frame's input phase after the window's events (the autoplay bot).
    FrameStep(Engine::World& world, Engine::Display& display, std::function<void()> input = {});
    ~FrameStep();
    FrameStep(const FrameStep&) = delete;
    FrameStep& operator=(const FrameStep&) = delete;

    // `waited` is a sleep the caller chose, taken as game time in full beyond MaxFrameSeconds.
    Frame Advance(double waited = 0);
    // A step that took longer than this (cards dealt) leaves its drawing to the next frame, as one
    // that brought in a new scene always does, so that no single frame does both; never two frames
    // running. Off (0) by default.
    void SetDrawLaterAfterStep(double seconds) { _drawLaterAfter = seconds; }
    bool QuitRequested() const { return _pump.QuitRequested(); }
    Engine::FramePresenter& Presenter() { return _presenter; }

private:
    Engine::World& _world;
    Engine::FramePresenter _presenter;
    Engine::EventPump _pump;
    std::function<void()> _input;
    Clock::time_point _last;
    double _drawLaterAfter = 0;
    NewSceneDrawing _drawing;
};
