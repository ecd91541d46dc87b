// The browser build's main: the page (app/web/shell.js) starts it once the files are loaded and
// the saved files are read back from IndexedDB; the browser then calls Frame once a display frame.
#include "app/FrameStep.h"
#include "app/GameIdentity.h"
#include "app/ScriptParser.h"
#include "app/ScriptRunner.h"
#include "content/SceneCatalog.h"
#include "engine/audio/Audio.h"
#include "engine/core/Context.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/objects/World.h"
#include "engine/platform/Display.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/SqlitePreferenceStore.h"
#include "engine/platform/WebAddress.h"
#include "engine/render/PictureStore.h"
#include "engine/ui/InputSystem.h"

#include <SDL.h>
#include <emscripten.h>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>

namespace {

using Quendal::App::ScriptError;
using Quendal::App::ScriptRunner;

constexpr int MenuSceneIndex = 0;
constexpr const char* PictureFolder = "/tmp/pictures";

// What lives for the whole page: everything main makes, reached by the browser's calls.
struct WebGame {
    // The engine's services, first made and last gone.
    std::unique_ptr<Engine::Context> context;
    std::unique_ptr<Engine::Display> display;
    std::shared_ptr<Engine::PictureStore> pictures;
    std::unique_ptr<Engine::World> world;
    std::unique_ptr<FrameStep> step;
    std::unique_ptr<ScriptRunner> runner;
    std::ostringstream printed;
    // The page's promise that waits for the pending command, and whether the game only moves
    // while a command runs (fixed 1/60 s frames, so that a script plays as it does headless).
    int pendingId = 0;
    bool scripted = false;
};

WebGame& Game() {
    static WebGame game;
    return game;
}

void Settle(int id, const std::optional<ScriptError>& error) {
    WebGame& game = Game();
    const std::string text = error ? error->message : game.printed.str();
    game.printed.str({});
    // clang-format off
    EM_ASM({ Module.bingoSettle($0, $1, UTF8ToString($2)); }, id, error ? 0 : 1, text.c_str());
    // clang-format on
}

// Scripted, the game moves in fixed steps while a command waits, as many as fit in a share of
// the display frame, and draws the last: a long wait plays out as fast as it would headless.
constexpr double ScriptedFrameBudgetMs = 12;
constexpr double DrawLaterAfterStepSeconds = 0.02;

void ScriptedFrame(WebGame& game) {
    const double start = emscripten_get_now();
    std::optional<ScriptError> error;
    while (game.runner->Pending() && emscripten_get_now() - start < ScriptedFrameBudgetMs) {
        game.world->Step(ScriptRunner::StepSeconds);
        error = game.runner->FrameDone(ScriptRunner::StepSeconds);
    }
    game.step->Presenter().PresentIfChanged(*game.world);
    if (!game.runner->Pending())
        Settle(game.pendingId, error);
}

void Frame() {
    WebGame& game = Game();
    if (game.scripted) {
        if (game.runner->Pending())
            ScriptedFrame(game);
        return;
    }
    const double seconds = game.step->Advance().seconds;
    if (!game.runner->Pending())
        return;
    const auto error = game.runner->FrameDone(seconds);
    if (!game.runner->Pending())
        Settle(game.pendingId, error);
}

// Every committed write of the preference store is copied to IndexedDB by the page.
void SaveToBrowserStorage() {
    EM_ASM({ Module.bingoSave(); });
}

// The page's address, read by the page: "?scripted" and "?seed=N" (tests and benchmarks).
// clang-format off
bool UrlFlag(const char* name) {
    return EM_ASM_INT({ return new URLSearchParams(location.search).has(UTF8ToString($0)) ? 1 : 0; }, name) != 0;
}

std::optional<std::uint64_t> UrlSeed() {
    const double seed = EM_ASM_DOUBLE({
        const s = new URLSearchParams(location.search).get('seed');
        return s == null ? -1 : Number(s);
    });
    if (!(seed >= 0))
        return std::nullopt;
    return static_cast<std::uint64_t>(seed);
}
// clang-format on

void Start() {
    WebGame& game = Game();
    game.context = std::make_unique<Engine::Context>(Quendal::App::GameIdentity());
    // The display after the store: a browser that just started may still be readying its GPU.
    auto preferences = Engine::SqlitePreferenceStore::Open();
    game.display = std::make_unique<Engine::Display>(Engine::Display::Mode::Window);
    if (preferences->IsPersistent()) {
        preferences->SetCommitListener(SaveToBrowserStorage);
        // Kept in memory for the visit, off the saved folder: copying megabytes of pictures to
        // IndexedDB would hold up the save of the coins that comes with them. Texts are not kept:
        // in the browser's memory files a text is stored and read back slower than it is drawn.
        game.pictures = std::make_shared<Engine::PictureStore>(PictureFolder);
        game.display->GetRenderer().Sprites().SetStore(game.pictures);
    }
    Engine::Preferences::Install(std::move(preferences));
    const auto seed = UrlSeed();
    if (seed)
        Engine::Random::Seed(*seed);
    Engine::Log::Info("Random seed " + std::to_string(seed ? *seed : Engine::Random::SeedFromEntropy()));

    game.world = std::make_unique<Engine::World>();
    game.display->RefreshOutputSize();
    Quendal::Content::RegisterScenes(*game.world);
    game.world->SetSceneLoadedHook([] { Engine::InputSystem::Reset(); });
    game.world->LoadSceneNow(MenuSceneIndex);
    game.step = std::make_unique<FrameStep>(*game.world, *game.display);
    game.runner = std::make_unique<ScriptRunner>(*game.world, game.display.get(), game.printed);
    game.scripted = UrlFlag("scripted");
    // The first frame is drawn before the page takes away its loading view. In real time it is a
    // step and its drawing, as on the desktop, so it shows the menu's pages (they show from their
    // first step on); scripted, the game moves only in the script's fixed steps.
    if (game.scripted) {
        game.step->Presenter().PresentIfChanged(*game.world);
    } else {
        game.step->Advance();
        // A frame that built a scene or dealt the cards shows them in the next display frame: no
        // task holds the page for both.
        game.step->SetDrawLaterAfterStep(DrawLaterAfterStepSeconds);
    }
}

} // namespace

extern "C" {

// One automation line; the page's promise `id` settles with what it printed or why it failed.
EMSCRIPTEN_KEEPALIVE void BingoRun(int id, const char* line) {
    WebGame& game = Game();
    const auto parsed = Quendal::App::ScriptParser::ParseLine(line, 1);
    if (parsed.error || !parsed.command)
        return Settle(id, parsed.error);
    game.pendingId = id;
    const auto error = game.runner->Begin(*parsed.command);
    if (!game.runner->Pending())
        Settle(id, error);
}

// The browser's Back (history or the Android gesture) is the game's back key.
EMSCRIPTEN_KEEPALIVE void BingoBack() {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    event.key.keysym.sym = SDLK_AC_BACK;
    event.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
    SDL_PushEvent(&event);
}

// The page could not read or save its files: the game plays on, the player's progress may not last.
EMSCRIPTEN_KEEPALIVE void BingoStorageFault(const char* what) {
    Engine::Log::Error(std::string("Browser storage: ") + what);
}
}

int main() {
    try {
        Start();
    } catch (const std::exception& error) {
        Engine::Log::Error(std::string("The game could not start: ") + error.what());
        EM_ASM({ Module.bingoFailed(UTF8ToString($0)); }, error.what());
        return 1;
    }
    EM_ASM({ Module.bingoStarted(); });
    // Sound opens just after the first frame, in a task of its own: making the audio context holds
    // the page 50-130 ms, and browsers keep it silent until the first touch anyway.
    emscripten_async_call([](void*) { Engine::Audio::Open(); }, nullptr, 0);
    emscripten_set_main_loop(Frame, 0, 0);
    return 0;
}
