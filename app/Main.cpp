/*
 * Reads the command line, sets up the engine's services and the world, and hands control to a
 * script, the window's loop or the headless loop. main fills Options, Play sets things up in an
 * order that later steps rely on, and Run chooses the loop. What the display turned out to be, not
 * what was asked for, decides between window and headless. Failures noticed here give exit code 2
 * for a bad argument or an unusable file, and 1 for a script that failed or an exception.
 */
#include "app/Autoplay.h"
#include "app/GameIdentity.h"
#include "app/HeadlessLoop.h"
#include "app/RealtimeLoop.h"
#include "app/RunTimings.h"
#include "app/ScriptRunner.h"
#include "app/ScriptSession.h"
#include "content/SceneCatalog.h"
#include "engine/audio/Audio.h"
#include "engine/core/Context.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/objects/World.h"
#include "engine/platform/Display.h"
#include "engine/platform/EventPump.h"
#include "engine/platform/FramePresenter.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/NewPreferenceStore.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/SqlitePreferenceStore.h"
#include "engine/platform/WebAddress.h"
#include "engine/render/PictureStore.h"
#include "engine/render/SceneRecorder.h"
#include "engine/ui/InputSystem.h"
#include "game/menu/PrivacySettings.h"

#include <CLI/CLI.hpp>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

namespace {

using Quendal::App::ScriptError;
using Quendal::App::ScriptRunner;

constexpr int MenuSceneIndex = 0;

// An empty optional means the option was not given, which keeps it apart from a given value such
// as seed 0.
struct Options {
    bool headless = false;
    std::optional<std::uint64_t> seed;
    std::optional<std::string> prefs;
    std::optional<std::string> scene;
    std::optional<std::string> script;
    std::optional<std::string> log;
    bool autoplay = false;
    std::optional<std::string> privacyUrl;
    int frames = 1;
    std::optional<std::string> screenshot;
    bool measure = false;
    bool redrawAll = false;
    bool playOn = false;
};

std::optional<int> SceneIndex(const Engine::World& world, const std::string& scene) {
    int index = 0;
    const auto [end, error] = std::from_chars(scene.data(), scene.data() + scene.size(), index);
    // Only a text that is a number to its end is an index: "2" is scene 2, while "2b" is looked up
    // as a name. The index is not checked against the number of scenes here; LoadSceneNow reports
    // that in Play.
    if (!scene.empty() && error == std::errc() && end == scene.data() + scene.size())
        return index;
    return world.SceneIndexOf(scene);
}

// A window that cannot be opened falls back to headless. Code after this must therefore ask the
// display whether it is headless, not the options.
std::unique_ptr<Engine::Display> OpenDisplay(bool headless) {
    if (!headless) {
        try {
            return std::make_unique<Engine::Display>(Engine::Display::Mode::Window);
        } catch (const std::runtime_error& error) {
            std::cerr << error.what() << "; running headless." << std::endl;
        }
    }
    return std::make_unique<Engine::Display>(Engine::Display::Mode::Headless);
}

// A seed is a whole number that fits in 64 bits, written in plain digits: "-1" is not one.
std::string CheckSeed(const std::string& text) {
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The parsed value is thrown away; only whether it parses matters. 18446744073709551615
    // passes, and one more is out of range and gets the message.
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return "the seed is a whole number from 0 to 18446744073709551615";
    // An empty string tells CLI11 that the value is accepted.
    return {};
}

// The log file; a line that could not be written (a full disk, /dev/full) is noted with its reason.
struct LogFile {
    std::ofstream stream;
    std::string failure;
};

void WriteLogTo(LogFile& log) {
    // The hook keeps a reference to the log, so the log has to outlive it; LogHookReset in Play
    // sees to that.
    Engine::Log::SetHook([&log](Engine::LogLevel level, std::string_view line) {
        log.stream << (level == Engine::LogLevel::Error ? "ERROR: " : "INFO: ") << line << '\n';
        // Flushing after each line makes a write error show at the line that caused it, while
        // errno still tells why. Only the first reason is kept, since the stream stays failed from
        // then on.
        log.stream.flush();
        if (!log.stream && log.failure.empty())
            log.failure = std::strerror(errno);
    });
}

// Exit code 2 with the reason once the log file stopped taking lines.
int LogFailed(const Options& options, const LogFile& log) {
    std::cerr << "Cannot write the log file " << *options.log << " (" << log.failure << ")" << std::endl;
    return 2;
}

int Fail(const std::optional<ScriptError>& error) {
    if (!error)
        return 0;
    std::cerr << "script line " << error->line << ": " << error->message << std::endl;
    return 1;
}

int RunScript(const Options& options, Engine::World& world, Engine::Display& display,
              const Engine::World::Phase& input, RunTimings& timings) {
    ScriptRunner runner(world, &display, std::cout);
    // Measuring applies to headless runs. The same condition guards the printing of the timings
    // further down.
    if (options.measure && display.Headless())
        runner.DrawEveryFrame(&timings);
    // In a window the script's frames are shown and the window's events handled, at script speed.
    std::unique_ptr<Engine::FramePresenter> presenter;
    // The pump is built on the presenter, so it is declared after it and destroyed before it.
    std::unique_ptr<Engine::EventPump> pump;
    if (!display.Headless()) {
        presenter = std::make_unique<Engine::FramePresenter>(display);
        pump = std::make_unique<Engine::EventPump>(display, *presenter);
        // The phase replaces the one Play installed, so the bot's input has to be called from
        // here, after the window's events.
        world.SetInputPhase([&pump, &input] {
            pump->PumpPending();
            if (input)
                input();
        });
        runner.SetAfterFrame([&presenter, &world] { presenter->PresentIfChanged(world); });
    }
    int code = 0;
    std::error_code error;
    if (*options.script == "-") {
        code = Fail(Quendal::App::ScriptSession::RunStream(std::cin, runner));
    } else if (std::filesystem::is_directory(*options.script, error)) {
        std::cerr << "Cannot read the script " << *options.script << " (it is a folder)" << std::endl;
        code = 2;
    } else if (std::ifstream file(*options.script, std::ios::binary); file) {
        code = Fail(Quendal::App::ScriptSession::RunFile(file, runner));
        // A read error ends the input just like the end of the file does. Without this check a
        // script cut short could count as a success, so code 2 replaces whatever the script gave.
        if (file.bad()) {
            std::cerr << "Cannot read the script " << *options.script << " to its end" << std::endl;
            code = 2;
        }
    } else {
        std::cerr << "Cannot read the script " << *options.script << std::endl;
        code = 2;
    }
    // The phase set above refers to locals of this function. It must be replaced before they go
    // away, and the bot's own input, which may be empty, is put back.
    world.SetInputPhase(input);
    if (options.measure && display.Headless())
        std::cout << timings.Json() << std::endl;
    // The benchmarks set a scene up by script, then watch the window's own loop in it.
    // A window closed during the script stays closed.
    if (code == 0 && options.playOn && pump && !pump->QuitRequested())
        return RealtimeLoop(world, display, input).Run();
    return code;
}

int Run(const Options& options, Engine::World& world, Engine::Display& display,
        const Engine::World::Phase& input, RunTimings& timings) {
    // A script takes precedence over both loops. The frame count and the screenshot are used only
    // by the headless loop below, so they have no effect with a script or in a window.
    if (options.script)
        return RunScript(options, world, display, input, timings);
    if (!display.Headless())
        return RealtimeLoop(world, display, input).Run();
    HeadlessLoop::Options loop;
    loop.frames = options.frames;
    loop.screenshot = options.screenshot;
    // A null pointer here is what tells the headless loop not to draw or time its steps.
    loop.measure = options.measure ? &timings : nullptr;
    const int code = HeadlessLoop(world, display).Run(loop);
    if (options.measure)
        std::cout << timings.Json() << std::endl;
    return code;
}

// The store, and its file (empty for a store in memory).
struct OpenedPreferences {
    std::unique_ptr<Engine::PreferenceStore> store;
    std::string file;
};

OpenedPreferences OpenPreferences(const Options& options) {
    const std::string path = options.prefs ? *options.prefs : Engine::SqlitePreferenceStore::DefaultPath();
    // A first start's store is made while the menu gets ready: there is nothing to read from it yet.
    if (Engine::NewPreferenceStore::IsNew(path))
        return {std::make_unique<Engine::NewPreferenceStore>(path), path};
    auto store = Engine::SqlitePreferenceStore::Open(path);
    // The path is copied out before the store is moved away on the next line.
    std::string file = store->Path();
    return {std::move(store), std::move(file)};
}

// The log hook writes into a file that this guard outlives.
struct LogHookReset {
    ~LogHookReset() { Engine::Log::SetHook({}); }
};

// The picture store is kept within its size when the game ends, off the start's path.
struct PrunedOnExit {
    // Not owned: the store must still exist when this guard is destroyed. Null means there are no
    // pictures to prune.
    const Engine::PictureStore* store;
    ~PrunedOnExit() {
        if (store)
            store->Prune(Engine::PictureStore::DefaultMaxBytes);
    }
};

int Play(const Options& options, const std::chrono::steady_clock::time_point started) {
    LogFile logFile;
    // Declared after the log file, so it is destroyed first and the hook is gone before the file
    // closes, on early returns and exceptions too. The display and the world are declared later
    // still, so lines logged while they close are still written.
    const LogHookReset resetHook;
    if (options.log) {
        // Opened for appending, so the lines of earlier runs stay in the file.
        logFile.stream.open(*options.log, std::ios::binary | std::ios::app);
        if (!logFile.stream) {
            std::cerr << "Cannot write the log file " << *options.log << std::endl;
            return 2;
        }
        WriteLogTo(logFile);
    }
    if (options.privacyUrl) {
        // Checked before the display opens, so a bad address ends the run without a window
        // appearing.
        if (!Engine::WebAddress::IsAllowed(*options.privacyUrl)) {
            std::cerr << "--privacy-url takes an http or https address" << std::endl;
            return 2;
        }
        Quendal::Code::Scripts::PrivacySettings::SetUrl(*options.privacyUrl);
    }

    auto display = OpenDisplay(options.headless);
    // Drawn as a GPU's back buffer must be, which keeps nothing between frames.
    if (options.redrawAll)
        display->GetRenderer().SetRedrawsChangesOnly(false);
    // The tests play with every cached group recorded anyway and compared: a change that did not
    // mark its group ends the run.
    if (std::getenv("BINGO_CHECK_DRAW_MARKS"))
        display->GetRenderer().CheckMarks(Engine::SceneRecorder::FailOnUnmarkedChange);
    // These follow the display that was really opened, so a fallback to headless reaches them as
    // well.
    Engine::WebAddress::SetHeadless(display->Headless());
    Engine::Haptics::SetHeadless(display->Headless());
    Engine::Audio::Open();
    auto [preferences, preferencesFile] = OpenPreferences(options);
    // Pictures drawn once are kept beside the preferences, and read at every later start.
    std::shared_ptr<Engine::PictureStore> pictures;
    // A store in memory has no file to keep pictures beside, so in that case nothing is attached
    // and pictures stays null.
    if (!preferencesFile.empty()) {
        pictures =
            std::make_shared<Engine::PictureStore>(Engine::PictureStore::FolderBeside(preferencesFile));
        display->GetRenderer().Sprites().SetStore(pictures);
        display->GetRenderer().Texts().SetStore(pictures);
    }
    // Declared after the shared pointer, so pruning runs while the store is still there.
    const PrunedOnExit prune{pictures.get()};
    Engine::Preferences::Install(std::move(preferences));
    if (options.seed)
        Engine::Random::Seed(*options.seed);
    // The seed is logged whether it was given or picked, so a run can be repeated by passing the
    // logged number to --seed.
    const std::uint64_t seed = options.seed ? *options.seed : Engine::Random::SeedFromEntropy();
    Engine::Log::Info("Random seed " + std::to_string(seed));
    // Every start writes lines, so a log file that takes none is found here.
    if (!logFile.failure.empty())
        return LogFailed(options, logFile);

    Engine::World world;
    display->RefreshOutputSize();
    Quendal::Content::RegisterScenes(world);
    // Set before the first scene is loaded, so that input left from one scene does not reach the
    // next.
    world.SetSceneLoadedHook([] { Engine::InputSystem::Reset(); });
    const auto index = options.scene ? SceneIndex(world, *options.scene) : std::optional<int>(MenuSceneIndex);
    // Covers both a name that is not found and an index the world refuses to load.
    if (!index || !world.LoadSceneNow(*index)) {
        std::cerr << "Unknown scene: " << options.scene.value_or(std::to_string(MenuSceneIndex)) << std::endl;
        return 2;
    }

    // The bot keeps a reference to the world, so it is declared after it and destroyed before it.
    std::optional<Quendal::App::Autoplay> autoplay;
    Engine::World::Phase input;
    if (options.autoplay) {
        autoplay.emplace(world);
        input = [&autoplay] { autoplay->Tick(); };
        // The headless loop uses the world's phase as it stands, so the bot has to be installed
        // here. The window's loop and the script runner get the same input passed to them.
        world.SetInputPhase(input);
    }

    RunTimings timings(started);
    const int code = Run(options, world, *display, input, timings);
    // A log that failed during the run turns even a successful exit code into 2.
    return logFile.failure.empty() ? code : LogFailed(options, logFile);
}

} // namespace

int main(int argc, char** argv) {
    // Taken before the engine starts, so the measured start-up includes the engine's own.
    const auto started = RunTimings::Clock::now();
    // The engine's services for the whole run; it closes the sound device when it ends.
    Engine::Context context(Quendal::App::GameIdentity());
    CLI::App cli{
        "Bingo: 75-ball bingo with one to four cards. Scripted play is described in docs/automation.md."};
    Options options;
    cli.add_flag("--headless", options.headless,
                 "No window: dummy video and audio drivers, software drawing, fixed 1/60 s frames");
    cli.add_option("--seed", options.seed, "Seed of the random generator (logged at start either way)")
        ->check(CLI::Validator(CheckSeed, "0..18446744073709551615"));
    cli.add_option("--prefs", options.prefs, "Preference store file (default: the per-user data folder)");
    cli.add_option("--scene", options.scene, "Start in this scene, by index or name (default: the menu, 0)");
    cli.add_option("--script", options.script,
                   "Run automation commands from this file, or - for standard input, then exit");
    cli.add_option("--log", options.log, "Also write every log line to this file");
    cli.add_flag("--autoplay", options.autoplay,
                 "In the game scene a bot taps every called number and claims every new line");
    cli.add_option("--privacy-url", options.privacyUrl,
                   "Address the settings page opens for the privacy policy");
    // 0 is allowed: no step runs, and a screenshot then shows the scene as loaded.
    cli.add_option("--frames", options.frames, "Headless without a script: run this many frames")
        ->check(CLI::NonNegativeNumber);
    cli.add_option("--screenshot", options.screenshot,
                   "Headless without a script: PNG file written after the last frame");
    cli.add_flag("--measure", options.measure,
                 "Headless: draw every frame (a script's too) and print start-up, frame time and memory");
    cli.add_flag("--redraw-all", options.redrawAll,
                 "Redraw every frame in full, as on a GPU, instead of only what changed");
    cli.add_flag("--play-on", options.playOn,
                 "In a window, after the script ends without a failure, go on playing until it is closed");
    try {
        // CLI11 also throws for --help, for which exit prints the text and returns 0. Its various
        // codes for real errors are all turned into 2.
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        const int code = cli.exit(error);
        return code == 0 ? 0 : 2;
    }

    int code = 0;
    // Catching here makes sure that what Play built is taken down before the context, and that the
    // reason is printed. An uncaught exception might end the program without running destructors.
    try {
        code = Play(options, started);
    } catch (const std::exception& error) {
        std::cerr << error.what() << std::endl;
        code = 1;
    }
    return code;
}
