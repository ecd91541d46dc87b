#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace Engine {

class Display;
class World;

// Decides whether a frame is drawn: only when something visible changed since the last drawn frame
// (ChangeTracker), a redraw was asked for (expose, resize) or a screenshot is due.
class FramePresenter {
public:
    explicit FramePresenter(Display& display) : _display(display) {}

    void RequestRedraw() { _redraw = true; }
    // Saves the next drawn frame to this file (and makes sure there is one).
    void RequestScreenshot(std::string path) { _screenshot = std::move(path); }
    // Runs between a frame's drawing and its present: a loop without vsync waits there for the
    // frame's slot, so that frames are shown at even intervals however long each took to draw.
    void SetBeforePresent(std::function<void()> wait) { _beforePresent = std::move(wait); }
    // A redraw too long for one frame (a new scene, a page over the whole screen) is then drawn in
    // bands over the next frames where the output keeps its pixels, and presented only once whole:
    // the screen keeps the last whole frame meanwhile, while the game runs on. The first frame is
    // never spread; a screenshot finishes one first and is taken of a whole frame. Off by default.
    void SetSpreadsLongRedraws(bool value) { _spreads = value; }

    // Draws and presents when there is a reason to; returns whether it drew. Either way, pictures
    // of what shows later are then prepared for a while (Renderer::PrepareAhead).
    bool PresentIfChanged(const World& world);
    // Draws and presents regardless (benchmarks), then prepares ahead as above.
    void PresentNow(const World& world);
    // Whether pictures are still being prepared ahead: a loop that sleeps until something changes
    // wakes in the next frame's slot to take them in.
    bool PreparingAhead() const;

    // What a frame spends preparing ahead where there are no threads to do it (the browser).
    static constexpr double AheadSecondsPerFrame = 0.004;

    std::uint64_t FramesPresented() const { return _presented; }
    // The result of the last screenshot taken (false when none was taken yet).
    bool LastScreenshotSaved() const { return _screenshotSaved; }

private:
    void PrepareAhead();

    Display& _display;
    bool _redraw = true;
    std::optional<std::string> _screenshot;
    std::function<void()> _beforePresent;
    std::uint64_t _presented = 0;
    bool _spreads = false;
    // The last frame ended with bands still to draw, or finished drawing them: a frame follows
    // either way (what changed meanwhile was taken and is drawn after).
    bool _drawNext = false;
    bool _screenshotSaved = false;
};

} // namespace Engine
