/*
 * Carries out parsed script commands on a live world, one after another, until one fails or the
 * script quits. A command either finishes inside Execute or leaves a record in _pending, which
 * FrameDone counts down after each world step. Run drives that loop itself: Begin, then StepFrame
 * and FrameDone until nothing is pending. Handlers throw Failure, and Begin turns it into a
 * ScriptError with the command's line; an until that runs out of time later gets its error from
 * FrameDone instead. Objects, cells and buttons are reached by taps on a point, while sliders,
 * component operations, preferences and options are set directly.
 */
#include "app/ScriptRunner.h"

#include "app/GameSnapshot.h"
#include "app/RunTimings.h"
#include "app/ScriptCondition.h"
#include "app/Snapshot.h"
#include "engine/core/Log.h"
#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "engine/objects/Scene.h"
#include "engine/objects/World.h"
#include "engine/platform/Display.h"
#include "engine/platform/FramePresenter.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputSystem.h"
#include "engine/ui/Slider.h"
#include "game/cards/BingoCardView.h"
#include "game/menu/PlayersPageHandler.h"
#include "game/menu/SettingsPageHandler.h"
#include "game/progress/PlayerOptions.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <limits>
#include <ostream>
#include <string>

namespace Quendal::App {

namespace {

std::string Quoted(std::string_view text) {
    return "'" + std::string(text) + "'";
}

// The first token of a pointer names the snapshot section it reads.
std::string_view SectionOf(std::string_view pointer) {
    // Drops the leading slash, so the pointer must not be empty. "/a/b/0" gives "a"; with no
    // second slash, find returns npos and substr keeps the whole rest.
    pointer.remove_prefix(1);
    return pointer.substr(0, pointer.find('/'));
}

// Rounds up to whole frames. With a step of 1/60 s, 0.5 s is 30 frames and 0.51 s is 30.6, so 31.
// Taking off 1e-6 keeps a quotient a hair above 30 from becoming 31, and zero seconds stays at 0
// frames.
std::int64_t FramesFor(double seconds) {
    return static_cast<std::int64_t>(std::ceil(seconds / ScriptRunner::StepSeconds - 1e-6));
}

std::string Condition(const ScriptCommand& command) {
    return command.pointer + " " + ScriptCondition::Symbol(command.comparison) + " " +
           ScriptCondition::Text(command.value);
}

// Shared by the until that fails at once and the one that times out, so both read alike. It
// reports the seconds the script asked for, not the limit rounded up to whole frames.
std::string StillNotSo(const ScriptCommand& command, const std::string& found) {
    return "until " + Condition(command) + ": still not so after " + ScriptCondition::Text(command.seconds) +
           " s; found " + found;
}

// What a script writer needs when a path is wrong: the deepest part that exists and what is under it.
std::string NearestOf(const Engine::World& world, std::string_view path) {
    // For "a/b/c" this tries "a/b", then "a", and stops at the first that exists. The test for
    // slash > 0 ends the walk at a leading slash and keeps slash - 1 from wrapping round.
    for (auto slash = path.rfind('/'); slash != std::string_view::npos && slash > 0;
         slash = path.rfind('/', slash - 1)) {
        const Engine::Object* parent = Snapshot::Find(world, path.substr(0, slash));
        if (!parent)
            continue;
        std::string names;
        for (const auto& child : parent->Children())
            names += (names.empty() ? "" : ", ") + child->Name();
        return " (" + std::string(path.substr(0, slash)) + " holds " + (names.empty() ? "nothing" : names) +
               ")";
    }
    // With no slash in the path, or no ancestor found, the hint is empty and the caller's message
    // stands alone.
    return "";
}

} // namespace

ScriptRunner::ScriptRunner(Engine::World& world, Engine::Display* display, std::ostream& out)
    : _world(world), _display(display), _out(out) {
    // The display may be null. There is then no presenter: measure and screenshot fail with a
    // message, and the other commands run without drawing.
    if (_display) {
        _presenter = std::make_unique<Engine::FramePresenter>(*_display);
        // Frames drawn one after another (measuring) draw as a player's would; a screenshot is
        // always of a whole frame.
        _presenter->SetSpreadsLongRedraws(true);
    }
}

ScriptRunner::~ScriptRunner() = default;

// Quit ends the run without an error, and the commands after it are not begun. The flag is read
// after each command, so a quit takes effect before the next one.
std::optional<ScriptError> ScriptRunner::RunAll(const std::vector<ScriptCommand>& commands) {
    for (const ScriptCommand& command : commands) {
        if (auto error = Run(command))
            return error;
        if (_quit)
            break;
    }
    return std::nullopt;
}

// Blocks until the command is finished. One that leaves nothing pending takes no frame here. The
// same StepSeconds goes to the world and to FrameDone, which keeps the wait's clock in line with
// the world's.
std::optional<ScriptError> ScriptRunner::Run(const ScriptCommand& command) {
    auto error = Begin(command);
    while (!error && _pending) {
        StepFrame();
        error = FrameDone(StepSeconds);
    }
    return error;
}

std::optional<ScriptError> ScriptRunner::Begin(const ScriptCommand& command) {
    // A wait left over from an earlier command is dropped, so the new command starts with none.
    _pending.reset();
    try {
        // Only Failure becomes a script error; any other exception passes on to the caller.
        Execute(command);
    } catch (const Failure& failure) {
        _pending.reset();
        return ScriptError{command.line, failure.message};
    }
    return std::nullopt;
}

// Draws only when timings are being gathered and there is a presenter; otherwise the world steps
// unseen. The hook runs after the frame in both cases, outside the timed part.
void ScriptRunner::StepFrame() {
    const auto start = RunTimings::Clock::now();
    _drawing.Stepping(_world);
    _world.Step(StepSeconds);
    if (_timings && _presenter) {
        const auto stepped = RunTimings::Clock::now();
        // As in a window: a new scene is first drawn by the frame after the one that built it.
        if (_drawing.DrawsNow(_world)) {
            _presenter->PresentNow(_world);
            _timings->FramePresented(start, stepped, RunTimings::Clock::now(),
                                     _display->GetRenderer().Stats());
        } else {
            // A frame that is not drawn is still recorded, with empty statistics, so the timings
            // have an entry for each step.
            _timings->FramePresented(start, stepped, RunTimings::Clock::now(), {});
        }
    }
    if (_afterFrame)
        _afterFrame();
}

std::optional<ScriptError> ScriptRunner::FrameDone(double seconds) {
    if (!_pending)
        return std::nullopt;
    Waiting& waiting = *_pending;
    // A wait can have a frame limit, a time limit or both, and ends at the first one reached. A
    // negative frame count means no frame limit, and infinite seconds means no time limit.
    ++waiting.framesDone;
    waiting.secondsDone += seconds;
    // Fixed steps add up to a hair under their product.
    const bool over = (waiting.frames >= 0 && waiting.framesDone >= waiting.frames) ||
                      waiting.secondsDone >= waiting.seconds - 1e-6;
    // Any kind but until simply ends when its limit is reached and cannot fail here.
    if (waiting.command.kind != ScriptCommand::Kind::Until) {
        if (over)
            _pending.reset();
        return std::nullopt;
    }
    // The condition is looked at even on the last frame, so an until that comes true exactly at
    // its limit succeeds.
    const auto found = UntilFails(waiting.command);
    if (!found || over) {
        // The command is moved out before the reset because waiting refers into _pending, and the
        // message below still needs it.
        const ScriptCommand command = std::move(waiting.command);
        _pending.reset();
        if (found)
            return ScriptError{command.line, StillNotSo(command, *found)};
    }
    return std::nullopt;
}

// A length of zero leaves nothing pending, so the command is over without a frame. Otherwise both
// counters start at 0 and FrameDone does the rest.
void ScriptRunner::Wait(const ScriptCommand& command, std::int64_t frames, double seconds) {
    if (frames == 0 || seconds <= 0)
        return;
    _pending = Waiting{command, frames, seconds, 0, 0};
}

// Runs all its frames before returning and leaves nothing pending. The count must be at least 1,
// since the first time and the percentiles are read from a list that may not be empty.
void ScriptRunner::Measure(std::int64_t frames) {
    if (!_presenter)
        throw Failure{"measure: there is no display to draw on"};
    using Clock = std::chrono::steady_clock;
    using Milliseconds = std::chrono::duration<double, std::milli>;
    std::vector<double> times;
    times.reserve(static_cast<std::size_t>(frames));
    for (std::int64_t frame = 0; frame < frames; ++frame) {
        const auto start = Clock::now();
        _world.Step(StepSeconds);
        _presenter->PresentNow(_world);
        // The time is taken before the hook runs, so the hook's cost is not part of the figure.
        times.push_back(Milliseconds(Clock::now() - start).count());
        if (_afterFrame)
            _afterFrame();
    }
    // A redraw spread over frames (a new scene's first) is drawn to its end, untimed: the stretch
    // ends on a frame shown whole, for whoever waits for its line (a scene load's figure).
    while (_display->GetRenderer().Staging()) {
        _world.Step(StepSeconds);
        _presenter->PresentNow(_world);
        if (_afterFrame)
            _afterFrame();
    }
    // Read before the sort below, while the times are still in the order they were drawn.
    const double first = times.front();
    double total = 0;
    for (const double time : times)
        total += time;
    // Each frame too, in order, so that several measured stretches can be taken as one.
    const nlohmann::json each = times;
    // The percentile lookup needs sorted times. It takes the index (n - 1) * percent / 100,
    // rounded down: with 60 frames the median is index 29, the 99th percentile 58 and the maximum
    // 59.
    std::sort(times.begin(), times.end());
    const auto at = [&times](std::size_t percent) { return times[(times.size() - 1) * percent / 100]; };
    nlohmann::json line{{"frames", frames},       {"first_frame_ms", first}, {"frame_ms_median", at(50)},
                        {"frame_ms_p99", at(99)}, {"frame_ms_max", at(100)}, {"total_ms", total},
                        {"frame_ms", each}};
    // One JSON object on one line. The flush lets a reader waiting on the stream have it at once.
    _out << line.dump() << std::endl;
}

void ScriptRunner::Execute(const ScriptCommand& command) {
    using Kind = ScriptCommand::Kind;
    switch (command.kind) {
    case Kind::Wait:
        // The seconds become whole frames and then seconds again, so the wait covers complete
        // steps: at 1/60 s, 0.51 s becomes 31 frames, about 0.517 s.
        return Wait(command, -1, static_cast<double>(FramesFor(command.seconds)) * StepSeconds);
    case Kind::Frames:
        return Wait(command, command.frames, std::numeric_limits<double>::infinity());
    case Kind::Measure:
        return Measure(command.frames);
    case Kind::Until:
        return Until(command);
    case Kind::Call:
        return Call(command);
    case Kind::Tap:
        return Tap(command);
    case Kind::TapCell:
        return TapCell(command);
    case Kind::Claim:
        return Claim(command);
    case Kind::Slider:
        return Slider(command);
    case Kind::Choose:
        return Choose(command);
    case Kind::Screenshot:
        return Screenshot(command);
    case Kind::Dump:
        return Dump(command);
    case Kind::Expect:
        return Expect(command);
    case Kind::SetPref:
        return SetPref(command);
    case Kind::Load:
        return Load(command);
    case Kind::Option:
        return Option(command);
    case Kind::Back:
        // At once, as a tap is.
        Engine::InputSystem::Back();
        return;
    case Kind::PlayNumber:
        return PlayNumber(command);
    case Kind::Quit:
        _quit = true;
        return;
    }
}

// Takes a fresh snapshot of just the section the pointer names, so each call sees the world as it
// is now. A malformed pointer throws inside the try and also reads as nothing.
std::optional<nlohmann::json> ScriptRunner::Look(const std::string& pointer) const {
    const nlohmann::json snapshot = Snapshot::Take(_world, SectionOf(pointer));
    try {
        const nlohmann::json::json_pointer at(pointer);
        if (snapshot.contains(at))
            return snapshot.at(at);
    } catch (const nlohmann::json::exception&) {
        // A pointer that steps into a number or past an array reads as nothing.
    }
    return std::nullopt;
}

// Checks once, with no frame stepped; until is the form that waits.
void ScriptRunner::Expect(const ScriptCommand& command) {
    const auto found = Look(command.pointer);
    if (!found)
        throw Failure{"expect " + Condition(command) + ": nothing at " + command.pointer};
    if (!ScriptCondition::Holds(*found, command.comparison, command.value))
        throw Failure{"expect " + Condition(command) + ": found " + ScriptCondition::Text(*found)};
}

// Returns nothing when the condition holds, otherwise the text of what was found, so one result
// serves as both the test and the wording of the error.
std::optional<std::string> ScriptRunner::UntilFails(const ScriptCommand& command) const {
    const auto found = Look(command.pointer);
    if (found && ScriptCondition::Holds(*found, command.comparison, command.value))
        return std::nullopt;
    return found ? ScriptCondition::Text(*found) : "nothing at " + command.pointer;
}

// Tested before any frame is stepped, so a condition that already holds costs no time.
void ScriptRunner::Until(const ScriptCommand& command) {
    const auto found = UntilFails(command);
    if (!found)
        return;
    const double limit = static_cast<double>(FramesFor(command.seconds)) * StepSeconds;
    // Wait would leave nothing pending for a zero limit, and the command would pass as a success.
    // The failure has to be thrown here.
    if (limit <= 0)
        throw Failure{StillNotSo(command, *found)};
    Wait(command, -1, limit);
}

void ScriptRunner::Call(const ScriptCommand& command) {
    Engine::Component* target = nullptr;
    for (Engine::Component* component : _world.Components()) {
        // The first match in the world's order is used. Components whose object is dead or due to
        // be destroyed are passed over, so a call does not reach something on its way out.
        if (component && component->ClassName() == command.target && component->GetObject().Alive() &&
            !component->GetObject().DestroyRequested()) {
            target = component;
            break;
        }
    }
    if (!target)
        throw Failure{"call: no component of class " + Quoted(command.target) + " in the scene"};
    // Checked before the call so that a wrong name fails the script and lists the valid ones. An
    // exception from inside the operation is only logged, and the script goes on.
    if (!target->HasOperation(command.operation)) {
        std::string names;
        for (const std::string& name : target->OperationNames())
            names += (names.empty() ? "" : ", ") + name;
        throw Failure{"call: " + command.target + " has no operation " + Quoted(command.operation) +
                      (names.empty() ? " (it has none)" : " (it has " + names + ")")};
    }
    // A fault ends the operation only, as it would for the button that calls it.
    const std::string context = command.target + "." + command.operation;
    try {
        target->CallOperation(command.operation, command.argument);
    } catch (const std::exception& e) {
        Engine::Log::Error("Exception in " + context + ": " + e.what());
    } catch (...) {
        Engine::Log::Error("Unknown exception in " + context);
    }
}

// Returns an object that exists and is active, or throws. The message does not name the command,
// so callers catch it and put their own name in front, as in "tap: there is no object 'a/b'".
Engine::Object& ScriptRunner::Require(const std::string& path) const {
    Engine::Object* object = Snapshot::Find(_world, path);
    if (!object)
        throw Failure{"there is no object " + Quoted(path) + NearestOf(_world, path)};
    if (!object->ActiveInHierarchy())
        throw Failure{"the object " + Quoted(path) + " is inactive"};
    return *object;
}

// The input system is given a point, not the object, so the object's placement decides where the
// tap lands.
void ScriptRunner::TapAtCentre(const Engine::Object& object) {
    Engine::InputSystem::Tap(object.GetPlacement().WorldRect().Center());
}

void ScriptRunner::Tap(const ScriptCommand& command) {
    try {
        TapAtCentre(Require(command.target));
    } catch (const Failure& failure) {
        throw Failure{"tap: " + failure.message};
    }
}

void ScriptRunner::TapCell(const ScriptCommand& command) {
    // Cards count from 0: with two in play, 0 and 1 are accepted and 2 fails. The number must not
    // be negative, because the cast below would make it a huge index.
    const auto cards = GameSnapshot::Cards(_world);
    if (command.card >= static_cast<int>(cards.size()))
        throw Failure{"tap-cell: there is no card " + std::to_string(command.card) + " (" +
                      std::to_string(cards.size()) + " in play)"};
    const auto* cell = cards[static_cast<std::size_t>(command.card)]->CellAt(command.row, command.column);
    if (!cell || !cell->GetObject().ActiveInHierarchy())
        throw Failure{"tap-cell: the cell is missing or inactive"};
    TapAtCentre(cell->GetObject());
}

void ScriptRunner::Claim(const ScriptCommand& command) {
    const auto cards = GameSnapshot::Cards(_world);
    if (command.card >= static_cast<int>(cards.size()))
        throw Failure{"claim: there is no card " + std::to_string(command.card) + " (" +
                      std::to_string(cards.size()) + " in play)"};
    const auto* button = cards[static_cast<std::size_t>(command.card)]->_bingoButton.Get();
    // The button must be active, as the claim is made by a tap on it and not by a call to the
    // card.
    if (!button || !button->GetObject().ActiveInHierarchy())
        throw Failure{"claim: the card's bingo button is missing or inactive"};
    TapAtCentre(button->GetObject());
}

void ScriptRunner::Slider(const ScriptCommand& command) {
    // A pointer, since a reference could not be declared outside the try and bound inside it.
    Engine::Object* object = nullptr;
    try {
        object = &Require(command.target);
    } catch (const Failure& failure) {
        throw Failure{"slider: " + failure.message};
    }
    auto* slider = object->GetComponent<Engine::Slider>();
    if (!slider)
        throw Failure{"slider: " + Quoted(command.target) + " is not a slider"};
    // The value is set directly and not by a tap, so this test is what makes a disabled slider
    // refuse the script.
    if (!slider->Interactable())
        throw Failure{"slider: " + Quoted(command.target) + " does not take input"};
    slider->SetValue(static_cast<float>(command.number));
}

void ScriptRunner::Choose(const ScriptCommand& command) {
    Engine::Object* object = nullptr;
    try {
        object = &Require(command.target);
    } catch (const Failure& failure) {
        throw Failure{"choose: " + failure.message};
    }
    auto* dropdown = object->GetComponent<Engine::Dropdown>();
    if (!dropdown)
        throw Failure{"choose: " + Quoted(command.target) + " is not a drop-down"};
    // Without an argument the first option is chosen. The range is checked before the tap, so a
    // bad index does not open the list.
    const int index = command.argument.value_or(0);
    if (index >= static_cast<int>(dropdown->Options().size()))
        throw Failure{"choose: " + Quoted(command.target) + " has " +
                      std::to_string(dropdown->Options().size()) + " options, no option " +
                      std::to_string(index)};
    // A player opens the list with a tap, then picks an option in it.
    if (!dropdown->IsOpen())
        TapAtCentre(*object);
    // The tap acts at once, so the list's state can be read straight after it, with no frame
    // between.
    if (!dropdown->IsOpen())
        throw Failure{"choose: a tap on " + Quoted(command.target) + " did not open its list"};
    dropdown->Choose(index);
}

void ScriptRunner::Screenshot(const ScriptCommand& command) {
    if (!_presenter)
        throw Failure{"screenshot: there is no display to draw on"};
    // The request must come before PresentNow, which draws the frame to be saved; only then can
    // the result be asked for. The world is not stepped.
    _presenter->RequestScreenshot(command.target);
    _presenter->PresentNow(_world);
    if (!_presenter->LastScreenshotSaved())
        throw Failure{"screenshot: could not write " + Quoted(command.target)};
}

void ScriptRunner::Dump(const ScriptCommand& command) {
    const nlohmann::json snapshot = Snapshot::Take(_world);
    if (command.target == "-") {
        _out << ScriptCondition::Text(snapshot) << std::endl;
        return;
    }
    std::ofstream file(command.target, std::ios::binary | std::ios::trunc);
    // Text that is not valid UTF-8 is written with replacement characters; by default dump would
    // throw on it.
    file << snapshot.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    // Closing flushes what is still buffered, so the test below sees a late write error as well as
    // a file that could not be opened.
    file.close();
    if (!file)
        throw Failure{"dump: could not write " + Quoted(command.target)};
}

// A string is stored as a string and any other value as an integer, so a fraction loses its
// decimals: 2.7 is stored as 2.
void ScriptRunner::SetPref(const ScriptCommand& command) {
    if (command.value.is_string())
        Engine::Preferences::SetString(command.target, command.value.get_ref<const std::string&>());
    else
        Engine::Preferences::SetInt(command.target, command.value.get<int>());
}

void ScriptRunner::Load(const ScriptCommand& command) {
    // A scene is loaded by index when there is an argument, otherwise by name. The test is for the
    // argument's presence, so index 0 counts as given.
    const bool known =
        command.argument ? _world.LoadScene(*command.argument) : _world.LoadScene(command.target);
    if (!known)
        throw Failure{"load: there is no scene " +
                      (command.argument ? std::to_string(*command.argument) : Quoted(command.target))};
    // The game's loads take effect at the end of a frame.
    Wait(command, 1, std::numeric_limits<double>::infinity());
}

void ScriptRunner::PlayNumber(const ScriptCommand& command) {
    PlayersPageHandler* setup = PlayersPageHandler::Instance.Get();
    if (!setup)
        throw Failure{"play-number: games start from the menu scene; load it first"};
    // The argument must be set, as it is read without a check. The call's own result is not used:
    // a pending scene load is the sign that the game started.
    setup->PlayNumber(*command.argument);
    if (!_world.SceneLoadPending())
        throw Failure{"play-number: the game did not start (too few coins for the stake?)"};
    // The game's loads take effect at the end of a frame.
    Wait(command, 1, std::numeric_limits<double>::infinity());
}

void ScriptRunner::Option(const ScriptCommand& command) {
    // An unknown option and a missing value give the same message.
    const auto* option = Code::Scripts::PlayerOptions::Find(command.target);
    if (!option || !command.argument)
        throw Failure{"option: there is no option " + Quoted(command.target)};
    // Set before the page is refreshed, so that ShowOptions runs with the new value in place.
    option->set(*command.argument);
    // An open settings page shows the change as if its own control had made it.
    if (SettingsPageHandler* page = SettingsPageHandler::Instance.Get())
        page->ShowOptions();
}

} // namespace Quendal::App
