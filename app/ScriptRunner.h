#pragma once

#include "app/NewSceneDrawing.h"
#include "app/ScriptCommand.h"
#include "app/ScriptError.h"

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <vector>

namespace Engine {
class Display;
class FramePresenter;
class Object;
class World;
} // namespace Engine

class RunTimings;

namespace Quendal::App {

// Plays script commands against the world in fixed 1/60 s frames. Taps go through the input
// system at the centre of their object, calls through the components' named operations, exactly
// as the scene's buttons reach them.
class ScriptRunner {
public:
    static constexpr double StepSeconds = 1.0 / 60.0;

    // `display` may be null: then a screenshot fails. `out` receives `dump -`.
    ScriptRunner(Engine::World& world, Engine::Display* display, std::ostream& out);
    ~ScriptRunner();
    ScriptRunner(const ScriptRunner&) = delete;
    ScriptRunner& operator=(const ScriptRunner&) = delete;

    // Runs after every frame (a window shows it there).
    void SetAfterFrame(std::function<void()> afterFrame) { _afterFrame = std::move(afterFrame); }
    // Every frame the script steps is drawn and timed into `timings` (headless measurement of a
    // whole session; null: frames are drawn only by `measure` and `screenshot`).
    void DrawEveryFrame(RunTimings* timings) { _timings = timings; }

    // The error carries the command's script line.
    std::optional<ScriptError> Run(const ScriptCommand& command);
    // For a loop that steps the world itself (the browser's frames): Begin starts a command, and a
    // command that spans frames (wait, frames, until, load) stays pending, told of every frame by
    // FrameDone, until it ends or fails. Run is Begin plus frames of StepSeconds.
    std::optional<ScriptError> Begin(const ScriptCommand& command);
    bool Pending() const { return _pending.has_value(); }
    std::optional<ScriptError> FrameDone(double seconds);
    // Stops at the first failure or at `quit`.
    std::optional<ScriptError> RunAll(const std::vector<ScriptCommand>& commands);
    bool QuitRequested() const { return _quit; }

private:
    struct Failure {
        std::string message;
    };

    // A command that spans frames: it ends after `frames` frames or `seconds` of game time, and
    // `until` as soon as its condition holds (failing at `seconds`).
    struct Waiting {
        ScriptCommand command;
        std::int64_t frames = 0;
        double seconds = 0;
        std::int64_t framesDone = 0;
        double secondsDone = 0;
    };

    // One fixed step, drawn and timed when measuring.
    void StepFrame();
    void Wait(const ScriptCommand& command, std::int64_t frames, double seconds);
    // Nothing when the condition holds, else what was found.
    std::optional<std::string> UntilFails(const ScriptCommand& command) const;
    void Measure(std::int64_t frames);
    void Execute(const ScriptCommand& command);
    void Until(const ScriptCommand& command);
    void Expect(const ScriptCommand& command);
    void Call(const ScriptCommand& command);
    void Tap(const ScriptCommand& command);
    void TapCell(const ScriptCommand& command);
    void Claim(const ScriptCommand& command);
    void Slider(const ScriptCommand& command);
    void Choose(const ScriptCommand& command);
    void Screenshot(const ScriptCommand& command);
    void Dump(const ScriptCommand& command);
    void SetPref(const ScriptCommand& command);
    void Load(const ScriptCommand& command);
    void Option(const ScriptCommand& command);
    void PlayNumber(const ScriptCommand& command);

    Engine::Object& Require(const std::string& path) const;
    static void TapAtCentre(const Engine::Object& object);
    // The value a pointer finds, or nothing.
    std::optional<nlohmann::json> Look(const std::string& pointer) const;

    Engine::World& _world;
    Engine::Display* _display;
    std::unique_ptr<Engine::FramePresenter> _presenter;
    NewSceneDrawing _drawing;
    std::ostream& _out;
    std::function<void()> _afterFrame;
    RunTimings* _timings = nullptr;
    bool _quit = false;
    std::optional<Waiting> _pending;
};

} // namespace Quendal::App
