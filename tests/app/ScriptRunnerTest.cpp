/*
 * Runs short text scripts against a small scene built in code, then checks what they did to the
 * world, what they printed and how they failed. The text is parsed into commands, a runner
 * executes them on the world, and the effects come back through the global `observed`, the Counter
 * component, the output stream or the returned error. The fixture's runner has no display, so
 * tests that draw make a headless one and a second runner on the same world. Frame checks there
 * are relative to the clock read first, because SetUp has already stepped the world.
 */
#include "app/ScriptRunner.h"

#include "app/RunTimings.h"
#include "app/ScriptParser.h"
#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "engine/objects/Scene.h"
#include "engine/objects/World.h"
#include "engine/platform/Display.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "support/LogCapture.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <stdexcept>

namespace Quendal::App {
namespace {

// A component with named operations, as the game's page handlers have.
class Counter : public Engine::Component {
public:
    // Scripts reach an operation by class and exposed name, as in `call Counter.Add 5`. The
    // failure table expects the list `Add, Boom` word for word, so exposing another operation here
    // changes that message.
    Counter() {
        Expose("Add", &Counter::Add);
        Expose("Boom", &Counter::Boom);
    }
    void Add(int amount) { total += amount; }
    void Boom() { throw std::runtime_error("the counter broke"); }
    int total = 0;
};

struct Observed {
    int clicks = 0;
    // Starts at -1, as `choice` does, a value no script here sets, so a control that was not
    // touched differs from one moved to zero.
    float slider = -1;
    int choice = -1;
};
// Global because the scene builder is registered as a plain function and its handlers capture
// nothing. It outlives each fixture, so SetUp has to clear it.
Observed observed;

// Places an object by its centre and hands it back for chaining. Go, centred on (-600, 300) and
// 200 x 100 in size, has its lower-left corner at (-600 - 100, 300 - 50) = (-700, 250), the
// rectangle the snapshot test expects.
Engine::Object& Placed(Engine::Object& object, Engine::Vec2 centre, Engine::Vec2 size) {
    object.GetPlacement().SetSize(size);
    object.GetPlacement().SetAnchoredPosition(centre);
    return object;
}

// The order of creation matters: the snapshot lists a parent before its children, so Panel is 0,
// Go 1, its Label 2 and Hidden 3, and the tests address them by those indices. An object inserted
// before Hidden would shift them. The message for a missing child also quotes Panel's children in
// this order.
void BuildTestScene(Engine::Scene& scene) {
    Engine::Object& panel = Placed(scene.AddRoot("Panel"), {0, 0}, {1920, 1080});
    panel.AddComponent<Counter>();
    Engine::Object& go = Placed(panel.AddChild("Go"), {-600, 300}, {200, 100});
    go.AddComponent<Engine::Image>();
    go.AddComponent<Engine::Button>().OnClick().Subscribe(&observed, [] { ++observed.clicks; });
    go.AddChild("Label").AddComponent<Engine::Text>().SetText("GO");
    Engine::Object& hidden = Placed(panel.AddChild("Hidden"), {600, 300}, {200, 100});
    hidden.AddComponent<Engine::Image>();
    hidden.AddComponent<Engine::Button>();
    // Inactive but still in the tree: the snapshot lists it with `active` false, and a tap on it
    // gets an error of its own rather than the one for a missing object.
    hidden.SetActive(false);
    Engine::Object& volume = Placed(panel.AddChild("Volume"), {0, 0}, {400, 40});
    volume.AddComponent<Engine::Image>();
    volume.AddComponent<Engine::Slider>().OnValueChanged().Subscribe(
        &observed, [](float value) { observed.slider = value; });
    Engine::Object& mode = Placed(panel.AddChild("Mode"), {0, -300}, {300, 60});
    mode.AddComponent<Engine::Image>();
    auto& dropdown = mode.AddComponent<Engine::Dropdown>();
    // Three options have the indices 0 to 2, so `choose Panel/Mode 2` takes the last one and
    // `choose Panel/Mode 3` must be refused.
    dropdown.SetOptions({"Easy", "Medium", "Expert"});
    dropdown.OnValueChanged().Subscribe(&observed, [](int index) { observed.choice = index; });
}

class ScriptRunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Without this reset, clicks counted by one test would carry over into the next in the
        // same process.
        observed = {};
        world.RegisterScene(0, "Test", &BuildTestScene);
        world.RegisterScene(1, "Other", [](Engine::Scene& scene) { scene.AddRoot("Elsewhere"); });
        // A fatal failure in SetUp makes the framework skip the test body, so no test runs without
        // a current scene.
        ASSERT_TRUE(world.LoadSceneNow(0));
        world.Step(ScriptRunner::StepSeconds);
    }

    // Runs a script; the error message, or "" when it ran to its end.
    std::string Run(const std::string& text, int* failedLine = nullptr) {
        const auto script = ScriptParser::Parse(text);
        // A script that does not parse is a mistake in the test itself, so it is recorded as a
        // failure at once. `failedLine` keeps the caller's value on this path.
        if (script.error) {
            ADD_FAILURE() << "parse error: " << script.error->message;
            return script.error->message;
        }
        const auto error = runner.RunAll(script.commands);
        // Script lines count from 1, which leaves 0 free to mean that no command failed.
        if (failedLine)
            *failedLine = error ? error->line : 0;
        return error ? error->message : "";
    }

    // Valid only while the scene made by BuildTestScene is current, since it takes the Counter
    // from the first root; a script that ends in `Other` must not be followed by this call.
    Counter& CounterComponent() { return *world.CurrentScene()->Roots()[0]->GetComponent<Counter>(); }

    // Declared before the runner, as `out` is, because members are constructed in this order and
    // the runner is given references to both.
    Engine::World world;
    std::ostringstream out;
    // The null display is what makes `screenshot` and `measure` fail with "no display" in the
    // failure table.
    ScriptRunner runner{world, nullptr, out};
    Engine::Testing::LogCapture log;
};

// Go's label has no button of its own, so the second tap has to reach the button on its parent;
// that makes two clicks. The two calls add 5 and 2 to the same component, giving 7.
TEST_F(ScriptRunnerTest, TapsCallsAndControlsReachTheScene) {
    EXPECT_EQ(Run("tap Panel/Go\n"
                  "tap Panel/Go/Label\n"
                  "call Counter.Add 5\n"
                  "call Counter.Add 2\n"
                  "slider Panel/Volume 0.25\n"
                  "choose Panel/Mode 2\n"),
              "");
    EXPECT_EQ(observed.clicks, 2);
    EXPECT_EQ(CounterComponent().total, 7);
    EXPECT_FLOAT_EQ(observed.slider, 0.25f);
    EXPECT_EQ(observed.choice, 2);
}

// At 60 steps a second `wait 0.5` is 30 frames, and 10 more make 40. `until` then runs the 60
// frames still missing from 100 and stops there, well before its limit of 10 seconds.
TEST_F(ScriptRunnerTest, TimeAdvancesInFixedFramesAndUntilStopsWhenItHolds) {
    const auto start = world.GetClock().Frame();
    EXPECT_EQ(Run("wait 0.5\nframes 10\n"), "");
    EXPECT_EQ(world.GetClock().Frame(), start + 40);
    EXPECT_EQ(Run("until /time/frame >= " + std::to_string(start + 100) + " 10\n"), "");
    EXPECT_EQ(world.GetClock().Frame(), start + 100);
    EXPECT_EQ(Run("expect /time/frame == " + std::to_string(start + 100) + "\n"), "");
}

// The `expect` lines walk the snapshot by path and compare with a number, a string, a boolean and
// an array, so one script covers each kind of value. Any mismatch comes back as a message, which
// is why comparing with "" checks them all.
TEST_F(ScriptRunnerTest, SnapshotShowsObjectsPrefsAndScene) {
    EXPECT_EQ(Run("set-pref Coins 250\n"
                  "set-pref Name \"Ann\"\n"
                  "expect /prefs/Coins == 250\n"
                  "expect /prefs/Name == \"Ann\"\n"
                  "expect /scene/name == \"Test\"\n"
                  "expect /objects/1/path == \"Panel/Go\"\n"
                  "expect /objects/1/kind == \"button\"\n"
                  "expect /objects/1/rect == [-700, 250, 200, 100]\n"
                  "expect /objects/2/text == \"GO\"\n"
                  "expect /objects/3/active == false\n"
                  "dump -\n"),
              "");
    const auto dumped = nlohmann::json::parse(out.str());
    // The first line break must also be the last character, so whoever reads the output can take
    // one line as one whole dump.
    EXPECT_EQ(out.str().find('\n'), out.str().size() - 1) << "one line";
    EXPECT_EQ(dumped["prefs"]["Coins"], 250);
    EXPECT_EQ(Engine::Preferences::GetString("Name"), "Ann");
}

// A scene can be given by name or by index: `Other` leads to index 1, and `0` leads back to the
// scene whose first root is Panel.
TEST_F(ScriptRunnerTest, LoadChangesTheSceneAsTheGameDoes) {
    EXPECT_EQ(Run("load Other\nexpect /scene/index == 1\nload 0\nexpect /objects/0/path == \"Panel\"\n"), "");
}

// Each message is matched as a part of the full text, so wording around it may change while the
// facts a script's author needs must stay: the name that failed, what exists instead, or the value
// found.
TEST_F(ScriptRunnerTest, FailuresNameTheLineAndWhatWasFound) {
    struct Case {
        std::string script;
        int line;
        const char* message;
    };
    // The first case fails on its second line, which shows that the number belongs to the failing
    // command and not to the script's start. In the path ending in `Deeper/Still` the message
    // names Label, the last object that exists, instead of the first missing one.
    const Case cases[] = {
        {"frames 1\ncall Nobody.Open\n", 2, "no component of class 'Nobody'"},
        {"call Counter.Open\n", 1, "Counter has no operation 'Open' (it has Add, Boom)"},
        {"tap Panel/Nowhere\n", 1,
         "there is no object 'Panel/Nowhere' (Panel holds Go, Hidden, Volume, Mode)"},
        {"tap Panel/Go/Label/Deeper/Still\n", 1, "(Panel/Go/Label holds nothing)"},
        {"tap Panel/Hidden\n", 1, "'Panel/Hidden' is inactive"},
        {"slider Panel/Go 1\n", 1, "is not a slider"},
        {"choose Panel/Mode 3\n", 1, "has 3 options, no option 3"},
        {"expect /prefs/Missing == 1\n", 1, "nothing at /prefs/Missing"},
        {"expect /objects/999/path == \"x\"\n", 1, "nothing at /objects/999/path"},
        {"expect /scene/name/deeper == 1\n", 1, "nothing at"},
        {"expect /scene/name == \"Menu\"\n", 1, "found \"Test\""},
        {"expect /scene/index > 3\n", 1, "found 0"},
        {"until /scene/index == 5 0.1\n", 1, "still not so after 0.1 s; found 0"},
        {"load 7\n", 1, "there is no scene 7"},
        {"load Nowhere\n", 1, "there is no scene 'Nowhere'"},
        {"tap-cell 0 0 0\n", 1, "there is no card 0 (0 in play)"},
        {"claim 1\n", 1, "there is no card 1"},
        {"screenshot shot.png\n", 1, "no display"},
        {"measure 2\n", 1, "no display"},
        {"dump /nonexistent-dir/x.json\n", 1, "could not write"},
    };
    // All cases share one world and one runner, so a failed command must leave both fit for the
    // next script.
    for (const Case& c : cases) {
        int line = 0;
        const std::string message = Run(c.script, &line);
        EXPECT_EQ(line, c.line) << c.script;
        EXPECT_NE(message.find(c.message), std::string::npos) << c.script << " gave: " << message;
    }
}

// The exception from Boom does not become a script error: the run returns "" and the later Add
// still counts. The fault shows up only in the captured log, named by class and operation.
TEST_F(ScriptRunnerTest, AFaultInACalledOperationIsLoggedLikeAButtonsAndTheScriptGoesOn) {
    EXPECT_EQ(Run("call Counter.Boom\ncall Counter.Add 1\n"), "");
    EXPECT_EQ(CounterComponent().total, 1);
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_EQ(log.Errors()[0], "Exception in Counter.Boom: the counter broke");
}

// The display is separate from the fixture but the world is shared, so the frames measured here
// advance the same clock. Five frames must be stepped, drawn and listed one by one, and the
// summary figures must agree with that list.
TEST_F(ScriptRunnerTest, MeasureDrawsEachFrameAndWritesItsTimesAsOneLine) {
    Engine::Display display(Engine::Display::Mode::Headless, 320, 180);
    std::ostringstream measured;
    ScriptRunner drawing{world, &display, measured};
    const auto start = world.GetClock().Frame();
    const auto script = ScriptParser::Parse("measure 5\n");
    ASSERT_FALSE(script.error);
    ASSERT_FALSE(drawing.RunAll(script.commands));
    EXPECT_EQ(world.GetClock().Frame(), start + 5);
    EXPECT_EQ(display.GetRenderer().Stats().framesDrawn, 5u);
    const std::string text = measured.str();
    // Checked before parsing, since two objects on two lines would not be one valid JSON text.
    ASSERT_EQ(std::count(text.begin(), text.end(), '\n'), 1);
    const auto line = nlohmann::json::parse(text);
    EXPECT_EQ(line["frames"], 5);
    EXPECT_LE(line["frame_ms_median"].get<double>(), line["frame_ms_p99"].get<double>());
    EXPECT_LE(line["frame_ms_p99"].get<double>(), line["frame_ms_max"].get<double>());
    EXPECT_GE(line["total_ms"].get<double>(), line["frame_ms_max"].get<double>());
    const auto& each = line["frame_ms"];
    ASSERT_EQ(each.size(), 5u);
    EXPECT_DOUBLE_EQ(each[0].get<double>(), line["first_frame_ms"].get<double>());
    double sum = 0;
    for (const auto& time : each)
        sum += time.get<double>();
    // The times are added up here in a separate sum, so a tiny tolerance allows for floating-point
    // rounding.
    EXPECT_NEAR(sum, line["total_ms"].get<double>(), 1e-9);
}

// A new scene's first drawing may be spread over frames (a full screen of it, at full size): a
// measured stretch still ends on a frame shown whole, so whoever waits for its line (the scene
// load's figure) waits for the scene presented, and the frames after it start from there.
TEST_F(ScriptRunnerTest, MeasureEndsOnAWholeFrameWhenANewScenesDrawingIsSpread) {
    // One image filling the canvas is enough: its area, not the number of objects, is what makes
    // the first drawing large.
    world.RegisterScene(2, "Plain", [](Engine::Scene& scene) {
        Engine::Object& backdrop = scene.AddRoot("Backdrop");
        backdrop.GetPlacement().Fill();
        backdrop.AddComponent<Engine::Image>().SetColor({0.3f, 0.4f, 0.5f, 1});
    });
    // Full size is needed here; the 320 x 180 display of the other drawing tests has a
    // thirty-sixth of the pixels.
    Engine::Display display(Engine::Display::Mode::Headless, 1920, 1080);
    std::ostringstream measured;
    ScriptRunner drawing{world, &display, measured};
    const auto start = world.GetClock().Frame();
    const auto script = ScriptParser::Parse("measure 1\nload Plain\nmeasure 1\n");
    ASSERT_FALSE(script.error);
    ASSERT_FALSE(drawing.RunAll(script.commands));
    ASSERT_EQ(world.CurrentScene()->Name(), "Plain");
    // With one frame for each `measure` the clock would stand at start + 2, so anything beyond
    // that was spent finishing the new scene's drawing.
    EXPECT_GT(world.GetClock().Frame(), start + 2) << "the new scene's drawing was not spread";
    EXPECT_FALSE(display.GetRenderer().Staging()) << "the stretch ended on a partial frame";
    const std::string text = measured.str();
    // The extra frames belong to the second stretch and add no line of their own: two commands,
    // two lines.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2);
}

// `wait 0.05` is 3 frames at 60 steps a second, so with `frames 3` the timings hold 6. The 2
// frames of `measure` are drawn too but are left out of that count. Without the first frame, 5
// remain for the list of worst ones.
TEST_F(ScriptRunnerTest, DrawingEveryFrameTimesEachFrameTheScriptStepsAndItsWorstAfterTheFirst) {
    Engine::Display display(Engine::Display::Mode::Headless, 320, 180);
    std::ostringstream out;
    ScriptRunner drawing{world, &display, out};
    RunTimings timings(RunTimings::Clock::now());
    drawing.DrawEveryFrame(&timings);
    const auto script = ScriptParser::Parse("frames 3\nwait 0.05\nmeasure 2\n");
    ASSERT_FALSE(script.error);
    ASSERT_FALSE(drawing.RunAll(script.commands));
    // 3 + 3 stepped frames drawn and timed; `measure` draws and times its own 2 as well.
    EXPECT_EQ(display.GetRenderer().Stats().framesDrawn, 8u);
    const auto line = nlohmann::json::parse(timings.Json());
    EXPECT_EQ(line["frames"], 6);
    EXPECT_GT(line["startup_ms"].get<double>(), 0.0);
    EXPECT_LE(line["frame_ms_median"].get<double>(), line["frame_ms_p99"].get<double>());
    EXPECT_GT(line["frame_ms_worst_after_first"].get<double>(), 0.0);
    EXPECT_GT(line["peak_rss_kb"].get<long>(), 0);
    // The slowest frames after the first, slowest first, each broken down into its parts.
    const auto& worst = line["worst_frames"];
    ASSERT_EQ(worst.size(), 5u);
    // The list holds milliseconds rounded to three decimals while the summary figure is not
    // rounded: 1.23456 there is 1.235 here, so the summary is rounded the same way before
    // comparing.
    EXPECT_EQ(worst[0]["ms"].get<double>(),
              std::round(line["frame_ms_worst_after_first"].get<double>() * 1000) / 1000);
    for (std::size_t index = 0; index < worst.size(); ++index) {
        const auto& frame = worst[index];
        // Frames are numbered from 0, and the first is left out of the worst ones.
        EXPECT_GE(frame["frame"].get<int>(), 1);
        if (index > 0) {
            EXPECT_LE(frame["ms"].get<double>(), worst[index - 1]["ms"].get<double>());
        }
        double parts = 0;
        // These nine parts together must account for the whole frame. A stage that is timed under
        // a new name has to be added here, or the sum falls short of the frame's time.
        for (const char* part :
             {"update", "refine", "record", "make", "resolve", "layers", "replay", "ahead", "present"}) {
            EXPECT_GE(frame[part].get<double>(), 0.0) << part;
            parts += frame[part].get<double>();
        }
        // The frame's own figure is rounded to thousandths, so the sum is allowed to differ by a
        // hundredth of a millisecond.
        EXPECT_NEAR(parts, frame["ms"].get<double>(), 0.01);
    }
}

// Stopping on `quit` is not an error, so the message is empty and the request is read from the
// runner. A total of 2 would mean that the command after `quit` had still run.
TEST_F(ScriptRunnerTest, QuitEndsTheScript) {
    EXPECT_EQ(Run("call Counter.Add 1\nquit\ncall Counter.Add 1\n"), "");
    EXPECT_TRUE(runner.QuitRequested());
    EXPECT_EQ(CounterComponent().total, 1);
}

} // namespace
} // namespace Quendal::App
