#include "content/game/GameScene.h"
#include "engine/objects/Object.h"
#include "engine/objects/Scene.h"
#include "engine/objects/World.h"
#include "engine/platform/Display.h"
#include "engine/platform/MemoryPreferenceStore.h"
#include "engine/platform/Preferences.h"
#include "game/calling/GeneratedNumbersManager.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>

namespace {

using Quendal::Code::Infrastructure::Core::GeneratedNumbersManager;
using Quendal::Content::GameScene;

// The game scene on the headless display with four cards dealt and the balls coming.
struct GameSceneFixture {
    GameSceneFixture() : display(Engine::Display::Mode::Headless) {
        Engine::Preferences::Install(std::make_unique<Engine::MemoryPreferenceStore>());
        Engine::Preferences::SetInt("NumberOfCards", 4);
        world = std::make_unique<Engine::World>();
        display.RefreshOutputSize();
        world->RegisterScene(0, "MenuScene", [](Engine::Scene& scene) { scene.AddRoot("Menu"); });
        world->RegisterScene(GameScene::Index, GameScene::Name, &GameScene::Build);
        Restart();
    }
    // A fresh game, past the dialog and the count-in, with six balls in the tube.
    void Restart() {
        world->LoadSceneNow(GameScene::Index);
        while (Called() < 6)
            Frame();
    }
    std::size_t Called() const { return GeneratedNumbersManager::instance->generatedNumbersFromBall.size(); }
    void Step() { world->Step(1.0 / 60.0); }
    void Frame() {
        Step();
        display.Draw(*world);
        display.Present();
    }
    Engine::Display display;
    std::unique_ptr<Engine::World> world;
};

// The busiest frame of the game's calling: a ball is called, its cell lights, the moves text
// changes, the oldest ball leaves and five roll on, the cards' cells start to blink; then drawn.
void BM_GameSceneCallFrame(benchmark::State& state) {
    GameSceneFixture fixture;
    for (auto _ : state) {
        if (fixture.Called() >= 38)
            fixture.Restart();
        const std::size_t before = fixture.Called();
        // Every frame is timed, but only the one that calls the ball counts.
        for (;;) {
            const auto start = std::chrono::steady_clock::now();
            fixture.Frame();
            const auto end = std::chrono::steady_clock::now();
            if (fixture.Called() > before) {
                state.SetIterationTime(std::chrono::duration<double>(end - start).count());
                break;
            }
        }
    }
}
// Each call is three seconds of frames away, so a few dozen calls make the figure.
BENCHMARK(BM_GameSceneCallFrame)->UseManualTime()->Iterations(40)->Unit(benchmark::kMillisecond);

// An ordinary frame while balls roll and cells blink.
void BM_GameSceneFrame(benchmark::State& state) {
    GameSceneFixture fixture;
    for (auto _ : state) {
        if (fixture.Called() >= 38) {
            state.PauseTiming();
            fixture.Restart();
            state.ResumeTiming();
        }
        fixture.Frame();
    }
}
BENCHMARK(BM_GameSceneFrame)->Unit(benchmark::kMillisecond);

} // namespace
