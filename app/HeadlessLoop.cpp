#include "app/HeadlessLoop.h"

#include "app/RunTimings.h"
#include "engine/objects/World.h"
#include "engine/platform/Display.h"
#include "engine/platform/FramePresenter.h"

int HeadlessLoop::Run(const Options& options) {
    Engine::FramePresenter presenter(_display);
    for (int frame = 0; frame < options.frames; ++frame) {
        const auto start = RunTimings::Clock::now();
        _world.Step(StepSeconds);
        if (options.measure) {
            presenter.PresentNow(_world);
            options.measure->FramePresented(start, RunTimings::Clock::now());
        }
    }
    if (!options.screenshot)
        return 0;
    presenter.RequestScreenshot(*options.screenshot);
    presenter.PresentNow(_world);
    return presenter.LastScreenshotSaved() ? 0 : 1;
}
