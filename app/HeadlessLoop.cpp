/*
 * Runs the world for a given number of equal steps, independent of the real clock. While
 * measuring, a step is also timed and drawn, unless NewSceneDrawing leaves its drawing to the next
 * one. The screenshot comes from one extra drawing after the last step, and it alone decides the
 * exit code.
 */
#include "app/HeadlessLoop.h"

#include "app/NewSceneDrawing.h"
#include "app/RunTimings.h"
#include "engine/objects/World.h"
#include "engine/platform/Display.h"
#include "engine/platform/FramePresenter.h"
#include "engine/render/Renderer.h"

int HeadlessLoop::Run(const Options& options) {
    Engine::FramePresenter presenter(_display);
    // Measured frames draw as a player's would; the screenshot is of a whole frame.
    presenter.SetSpreadsLongRedraws(true);
    NewSceneDrawing drawing;
    for (int frame = 0; frame < options.frames; ++frame) {
        const auto start = RunTimings::Clock::now();
        drawing.Stepping(_world);
        _world.Step(StepSeconds);
        if (options.measure) {
            const auto stepped = RunTimings::Clock::now();
            if (drawing.DrawsNow(_world)) {
                presenter.PresentNow(_world);
                options.measure->FramePresented(start, stepped, RunTimings::Clock::now(),
                                                _display.GetRenderer().Stats());
            } else {
                // A step without drawing is still recorded, with empty statistics, so the timings
                // cover all steps.
                options.measure->FramePresented(start, stepped, RunTimings::Clock::now(), {});
            }
        }
    }
    if (!options.screenshot)
        return 0;
    // The request goes in first so that the drawing below is the one saved. With 0 frames that is
    // the scene as loaded.
    presenter.RequestScreenshot(*options.screenshot);
    presenter.PresentNow(_world);
    return presenter.LastScreenshotSaved() ? 0 : 1;
}
