#include "engine/platform/FramePresenter.h"

#include "engine/core/ChangeTracker.h"
#include "engine/platform/Display.h"
#include "engine/render/Renderer.h"

#include <utility>

namespace Engine {

bool FramePresenter::PresentIfChanged(const World& world) {
    // Take() always runs, so a change is consumed by the frame that shows it.
    const bool changed = ChangeTracker::Take();
    // Pictures refined in the background show in the next frame.
    const bool refined = _display.GetRenderer().RefinedReady();
    // A frame drawn in bands goes on, and the frame after it shows what changed meanwhile.
    const bool due = std::exchange(_drawNext, false);
    if (!changed && !refined && !_redraw && !_screenshot && !due) {
        PrepareAhead();
        return false;
    }
    PresentNow(world);
    return true;
}

bool FramePresenter::PreparingAhead() const {
    return _display.GetRenderer().PreparingAhead();
}

void FramePresenter::PrepareAhead() {
    // Only once a frame was shown: the first one is never kept waiting for later pages.
    if (_presented > 0)
        _display.GetRenderer().PrepareAhead(AheadSecondsPerFrame);
}

void FramePresenter::PresentNow(const World& world) {
    // Asked for (an expose, a resize, a device reset): the output may have lost its pixels.
    if (_redraw)
        _display.GetRenderer().RedrawAll();
    _redraw = false;
    ChangeTracker::Take();
    Renderer& renderer = _display.GetRenderer();
    const bool wasStaging = renderer.Staging();
    // A screenshot is of a whole frame, never of one spread over the next ones.
    if (_screenshot)
        renderer.FinishStaged();
    // Nor is the first: nothing shows until it does.
    renderer.AllowStaging(_spreads && !_screenshot && _presented > 0);
    _display.Draw(world);
    if (renderer.Staging()) {
        // A partial frame is never shown; the frame keeps its slot.
        _drawNext = true;
        if (_beforePresent)
            _beforePresent();
        return;
    }
    _drawNext = _drawNext || wasStaging;
    if (_screenshot) {
        // A screenshot shows the pictures in full, not the coarse ones of a first frame.
        if (_display.GetRenderer().FinishRefining())
            _display.Draw(world);
        _screenshotSaved = _display.Screenshot(*_screenshot);
        _screenshot.reset();
    }
    if (_beforePresent)
        _beforePresent();
    _display.Present();
    ++_presented;
    _display.GetRenderer().AfterPresent();
    PrepareAhead();
}

} // namespace Engine
