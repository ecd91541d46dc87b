#include "app/RealtimeLoop.h"

#include "app/FrameStep.h"
#include "engine/objects/World.h"
#include "engine/platform/Display.h"
#include "engine/platform/EventPump.h"

#include <algorithm>
#include <chrono>
#include <thread>

int RealtimeLoop::Run() {
    using Clock = FrameStep::Clock;
    using Seconds = std::chrono::duration<double>;
    const auto period = std::chrono::duration_cast<Clock::duration>(Seconds(MinFrameSeconds));
    FrameStep step(_world, _display, _input);
    // Without vsync, frames are shown at whole periods from the loop's start, idle or not: a delay
    // worked out from each frame's own time, rounded to a millisecond, beats against the display,
    // and a present right after drawing moves with each frame's drawing time.
    const auto phase = Clock::now();
    const auto tickAfter = [&phase, period](Clock::time_point time) {
        return phase + ((time - phase) / period + 1) * period;
    };
    if (!_display.VSync())
        step.Presenter().SetBeforePresent(
            [&tickAfter] { std::this_thread::sleep_until(tickAfter(Clock::now())); });
    // A wait the loop chose is game time in full; only a longer gap is cut to MaxFrameSeconds.
    double waited = 0;
    while (!step.QuitRequested()) {
        const FrameStep::Frame frame = step.Advance(waited);
        waited = 0;
        if (step.QuitRequested())
            break;
        // A new scene built in this frame is drawn by the next, which comes at once.
        if (frame.drawn || frame.drawLeft)
            continue;
        // Nothing to show: sleep until something is due (on the schedule) or an event comes. A wait
        // for events alone is no game time: nothing was waiting for it. Pictures refined in the
        // background are looked for at every frame's slot until they show; those being prepared
        // ahead are taken in, in a frame's slot, once they are done.
        std::optional<double> due =
            _display.GetRenderer().Refining() ? std::optional(0.0) : _world.SecondsUntilDue();
        if (step.Presenter().PreparingAhead())
            due = std::min(due.value_or(MinFrameSeconds), MinFrameSeconds);
        const int timeout = IdleTimeoutMilliseconds(due);
        if (timeout < 0) {
            Engine::EventPump::WaitForEvent(-1);
            continue;
        }
        const auto now = Clock::now();
        const auto wake = tickAfter(now + std::chrono::milliseconds(timeout));
        waited = Seconds(wake - now).count();
        const auto whole = std::chrono::duration_cast<std::chrono::milliseconds>(wake - now);
        if (!Engine::EventPump::WaitForEvent(static_cast<int>(whole.count())))
            std::this_thread::sleep_until(wake);
    }
    return 0;
}

int RealtimeLoop::IdleTimeoutMilliseconds(std::optional<double> dueSeconds) {
    if (!dueSeconds)
        return -1;
    // A day is as good as never, and stays well inside an int.
    return static_cast<int>(std::clamp(*dueSeconds, 0.0, 86400.0) * 1000.0);
}
