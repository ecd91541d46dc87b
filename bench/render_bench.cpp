#include "content/gallery/HeavyScene.h"
#include "engine/objects/Object.h"
#include "engine/objects/Scene.h"
#include "engine/objects/World.h"
#include "engine/platform/Display.h"
#include "engine/ui/Text.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace {

using Quendal::Content::HeavyScene;

// The heavy scene on the headless display, as `bingo --headless --scene heavy --measure` runs it.
struct HeavyFixture {
    HeavyFixture() : display(Engine::Display::Mode::Headless) {
        world = std::make_unique<Engine::World>();
        display.RefreshOutputSize();
        world->RegisterScene(HeavyScene::Index, HeavyScene::Name, &HeavyScene::Build);
        world->LoadSceneNow(HeavyScene::Index);
    }
    void Frame() {
        world->Step(1.0 / 60.0);
        display.Draw(*world);
        display.Present();
    }
    Engine::Display display;
    std::unique_ptr<Engine::World> world;
};

// One whole frame: a world step, drawing everything (a ball rolls, a cell blinks) and presenting.
void BM_HeavySceneFrame(benchmark::State& state) {
    HeavyFixture fixture;
    fixture.Frame();
    for (auto _ : state)
        fixture.Frame();
}
BENCHMARK(BM_HeavySceneFrame)->Unit(benchmark::kMillisecond);

// A frame in which something inside the cached part changes (a card cell marked): the still part
// is drawn again into its texture.
void BM_HeavySceneFrameRedrawingTheStillPart(benchmark::State& state) {
    HeavyFixture fixture;
    fixture.Frame();
    Engine::Object* still = fixture.world->CurrentScene()->Roots().front()->Find("Still");
    Engine::Text* number =
        still ? still->Find("Card 1/Cell 00/Number")->GetComponent<Engine::Text>() : nullptr;
    if (!number) {
        state.SkipWithError("no card cell in the heavy scene");
        return;
    }
    int mark = 0;
    for (auto _ : state) {
        number->SetColor((++mark % 2) != 0 ? Engine::Color::Red() : Engine::Color::Black());
        fixture.Frame();
    }
}
BENCHMARK(BM_HeavySceneFrameRedrawingTheStillPart)->Unit(benchmark::kMillisecond);

// From nothing to the first drawn frame: scene build, every picture and text rasterised.
void BM_HeavySceneFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        HeavyFixture fixture;
        fixture.Frame();
    }
}
BENCHMARK(BM_HeavySceneFirstFrame)->Unit(benchmark::kMillisecond);

} // namespace
