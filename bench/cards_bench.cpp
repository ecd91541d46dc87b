#include "content/game/GameScene.h"
#include "engine/core/Log.h"
#include "engine/objects/Object.h"
#include "engine/objects/Scene.h"
#include "engine/objects/World.h"
#include "engine/platform/MemoryPreferenceStore.h"
#include "engine/platform/Preferences.h"
#include "game/calling/GeneratedNumbersManager.h"
#include "game/cards/BingoCardView.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {

using Quendal::Code::Infrastructure::Core::GeneratedNumbersManager;
using Quendal::Code::Infrastructure::Views::BingoCardView;
using Quendal::Content::GameScene;

void Collect(const Engine::Object& object, std::vector<BingoCardView*>& cards) {
    if (auto* card = object.GetComponent<BingoCardView>())
        cards.push_back(card);
    for (const auto& child : object.Children())
        Collect(*child, cards);
}

// The real game scene in a headless world (nothing drawn), four cards dealt, balls being called.
struct FourCards {
    FourCards() {
        Engine::Log::SetConsoleEnabled(false);
        Engine::Log::SetHook(nullptr);
        Engine::Preferences::Install(std::make_unique<Engine::MemoryPreferenceStore>());
        Engine::Preferences::SetInt("NumberOfCards", 4);
        world.RegisterScene(0, "MenuScene", [](Engine::Scene& scene) { scene.AddRoot("Menu"); });
        world.RegisterScene(GameScene::Index, GameScene::Name, &GameScene::Build);
        world.LoadSceneNow(GameScene::Index);
        while (GeneratedNumbersManager::instance->generatedNumbersFromBall.size() < 10)
            world.Step(1.0 / 60.0);
        for (const auto& root : world.CurrentScene()->Roots())
            Collect(*root, cards);
    }
    Engine::World world;
    std::vector<BingoCardView*> cards;
};

// The end-of-game count of complete lines over four cards, as the result page asks for it.
void BM_FindTotalBingosOverFourCards(benchmark::State& state) {
    FourCards game;
    if (game.cards.size() != 4) {
        state.SkipWithError("the game scene did not deal four cards");
        return;
    }
    for (auto _ : state)
        for (BingoCardView* card : game.cards)
            card->FindTotalBingos();
}
BENCHMARK(BM_FindTotalBingosOverFourCards);

} // namespace
