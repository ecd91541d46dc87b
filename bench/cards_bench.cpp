#include "content/game/GameScene.h"
#include "engine/core/Log.h"
#include "engine/objects/Object.h"
#include "engine/objects/Scene.h"
#include "engine/objects/World.h"
#include "engine/platform/MemoryPreferenceStore.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Button.h"
#include "game/calling/GeneratedNumbersManager.h"
#include "game/cards/BingoCardView.h"
#include "game/cards/CardNumberView.h"
#include "game/core/BingoBall.h"
#include "game/core/BingoLetterCaster.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {

using Quendal::Code::Infrastructure::Core::BingoLetterCaster;
using Quendal::Code::Infrastructure::Core::GeneratedNumbersManager;
using Quendal::Code::Infrastructure::Models::BingoBall;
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

// The press of a card's BINGO button with every cell marked: the card is locked, all 13 lines are
// found complete and checked against the called numbers, and the win panel starts to grow. Between
// presses, untimed, the card is put back as its reset a second later would (its lines were counted
// by the first press, as in a game where the card is claimed again).
void BM_JudgeClaimOnFullCard(benchmark::State& state) {
    FourCards game;
    if (game.cards.empty()) {
        state.SkipWithError("the game scene dealt no card");
        return;
    }
    BingoCardView& card = *game.cards.front();
    // Every number of the card called through the board, as the caller hands it a ball, and the
    // cell tapped once the announcement has reached it.
    GeneratedNumbersManager& board = *GeneratedNumbersManager::instance;
    for (int row = 0; row < BingoCardView::RowsCount; ++row)
        for (int column = 0; column < BingoCardView::ColumnsCount; ++column) {
            const int number = card.NumbersOnCard()[row][column];
            if (!board.CheckIfNumberWasGenerated(number)) {
                board.OnBingoBallGeneratedNew(
                    BingoBall(BingoLetterCaster::IntToBingoLetter((number - 1) / 15), number));
                game.world.Step(1.0 / 60.0);
            }
            card.CellAt(row, column)->GetObject().GetComponent<Engine::Button>()->Click();
        }
    for (auto _ : state) {
        card._bingoButton->Click();
        if (!card.IsWinBingo()) {
            state.SkipWithError("a claim on a full card did not win");
            break;
        }
        state.PauseTiming();
        card.CancelInvoke("ResetBingo");
        // Cancelled calls leave the queue when due; no time passes here, so they are purged.
        game.world.GetScheduler().Purge();
        card.ResetBingo();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_JudgeClaimOnFullCard);

} // namespace
