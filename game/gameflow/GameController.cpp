/*
 * Drives a game through callbacks and events. One second after the first frame the dialog asks for
 * the card layout; the answer deals the cards, disables them and shows the count-in, whose Go
 * event enables them and starts the balls. The collection's finish event stops the balls again.
 * The services come from the locator at each step, while the ball interval is kept here and has to
 * be set before Go.
 */
#include "game/gameflow/GameController.h"

#include "engine/core/Log.h"
#include "game/calling/GeneratedNumbersManager.h"
#include "game/gameflow/CoreGameObjectsLocator.h"
#include "game/gameflow/GameManager.h"
#include "game/gameflow/Required.h"

#include <string>

namespace Quendal::Code::Scripts {

using Infrastructure::Core::CoreGameObjectsLocator;
using Infrastructure::Core::GeneratedNumbersManager;
using Infrastructure::Core::Required;
using Infrastructure::Events::Args::AllCardsFinishToPlayEventArgs;
using Infrastructure::Events::Args::EventArgs;
using Infrastructure::Events::Handlers::Sender;
using Infrastructure::Layout::BingoCardsLayout;

GameController::GameController() {
    Expose("SetGameMode", &GameController::SetGameMode);
    Expose("ShowDialog", &GameController::ShowDialog);
    Expose("Call_LC_With_Delay", &GameController::Call_LC_With_Delay);
}

// Publishes the instance and hooks up both events before the dialog can be asked for. Each
// Unsubscribe before a Subscribe keeps one handler per event if this runs again.
void GameController::OnCreate() {
    instance = this;
    auto& view = Required(_readySteadyGoView.Get(), "The count-in view");
    view.Hide();
    view.Go().Unsubscribe(this, &GameController::OnGo);
    view.Go().Subscribe(this, &GameController::OnGo);

    auto& collection = *CoreGameObjectsLocator::Default().CardsCollection();
    collection.AllCardsFinishToPlay().Unsubscribe(this, &GameController::OnAllCardsFinishToPlay);
    collection.AllCardsFinishToPlay().Subscribe(this, &GameController::OnAllCardsFinishToPlay);
}

void GameController::OnFirstFrame() {
    Invoke("ShowDialog", 1.0f, [this] { ShowDialog(); });
}

// Removes the handler added in OnCreate, so the collection is not left with a callback into a
// destroyed controller.
void GameController::OnDestroyed() {
    CoreGameObjectsLocator::Default().CardsCollection()->AllCardsFinishToPlay().Unsubscribe(
        this, &GameController::OnAllCardsFinishToPlay);
}

// Copies the interval for the current mode out of GameModeSpeeds, which needs three entries in the
// order Easy, Medium, Expert, since at() throws on a missing one. With speeds 4, 3 and 2, Medium
// gives 3 seconds. OnGo reads the field when the balls start.
void GameController::SetGameMode() {
    const GameManager& gameManager = Required(GameManager::Instance.Get(), "The game state");
    switch (gameManager.CurrentGameMode) {
    case GameManager::GameModes::Easy:
        _ballGenerationFrequency = gameManager.GameModeSpeeds.at(0);
        break;
    case GameManager::GameModes::Medium:
        _ballGenerationFrequency = gameManager.GameModeSpeeds.at(1);
        break;
    case GameManager::GameModes::Expert:
        _ballGenerationFrequency = gameManager.GameModeSpeeds.at(2);
        break;
    }
}

void GameController::ShowDialog() {
    auto& dialogManager = Required(CoreGameObjectsLocator::Default().DialogManager(), "The dialog manager");
    // The dialog manager may keep this callback longer than the controller lives, so it captures a
    // Ref and tests it instead of capturing a bare this.
    dialogManager.ShowSelectCardsCountDialog(
        [self = Engine::Ref<GameController>(this)](BingoCardsLayout layout) {
            if (self)
                self->OnCountOfCardsSelected(layout);
        });
}

void GameController::OnCountOfCardsSelected(BingoCardsLayout layout) {
    auto& locator = CoreGameObjectsLocator::Default();
    Required(locator.CardsFactory(), "The card factory").CreateAndLayout(layout);
    // Disabling follows the deal so that it can reach the new cards; they stay disabled through
    // the count-in.
    locator.CardsCollection()->DisableAllCards();
    Required(_readySteadyGoView.Get(), "The count-in view").Show();
}

void GameController::OnGo(Sender, const EventArgs&) {
    auto& locator = CoreGameObjectsLocator::Default();
    // The cards are enabled before the caller begins, so the first ball does not meet disabled
    // cards.
    locator.CardsCollection()->EnableAllCards();
    Required(locator.BingoBallsSource(), "The ball caller").Begin(_ballGenerationFrequency);
}

void GameController::OnAllCardsFinishToPlay(Sender, const AllCardsFinishToPlayEventArgs& e) {
    Engine::Log::Info("Game is over. Count of win cards: " + std::to_string(e.WinCardsCount()));
    Required(CoreGameObjectsLocator::Default().BingoBallsSource(), "The ball caller").Stop();
}

// Shows the result page immediately; any delay is up to whoever calls this.
void GameController::Call_LC_With_Delay() {
    Required(GeneratedNumbersManager::instance.Get(), "The called-numbers board").ShowResultPage();
}

} // namespace Quendal::Code::Scripts
