/*
 * Builds the board of 75 cells and carries out what follows from a called ball. A ball lights its
 * cell, joins the call record, moves the ring, is announced to the card cells in a later frame and
 * uses up one move. When no moves are left, the caller is stopped and the result page opens after
 * a delay, once the cards have been counted. Cells are stored in number order, and the lookups by
 * number depend on that.
 */
#include "game/calling/GeneratedNumbersManager.h"

#include "engine/anim/Tween.h"
#include "engine/core/Log.h"
#include "engine/objects/Object.h"
#include "engine/objects/World.h"
#include "game/calling/GeneratedNumberView.h"
#include "game/cards/BingoCardView.h"
#include "game/core/GameException.h"
#include "game/gameflow/CoreGameObjectsLocator.h"
#include "game/gameflow/GameManager.h"
#include "game/gameflow/LevelCompletePageHandler.h"
#include "game/gameflow/Required.h"
#include "game/gameflow/UIHandler.h"

#include <string>

namespace Quendal::Code::Infrastructure::Core {

using Scripts::GameManager;
using Scripts::UIHandler;

namespace {
constexpr int NumbersCount = 75;
constexpr int NumbersPerColumn = 15;
constexpr float ResultPageDelay = 5.0f;
// Balls left when the result page starts being made ready: many seconds ahead of it at any speed,
// and nothing of it held through the rest of the game.
constexpr int ResultExpectedMoves = 5;
constexpr Engine::Tween::ScaleFromArgs RingPop{{1.6f, 1.6f, 1}, 0.35f, Engine::Ease::OutBack};
} // namespace

GeneratedNumbersManager::GeneratedNumbersManager() {
    Expose("ShowResultPage", &GeneratedNumbersManager::ShowResultPage);
}

void GeneratedNumbersManager::OnCreate() {
    // A board that is still alive keeps its place; a new one takes over once the old reference
    // reads empty.
    if (!instance)
        instance = this;
    _generatedNumbers.clear();
    GenerateNumbers();
    if (_latestNumberRing)
        _latestNumberRing->SetActive(false);
}

void GeneratedNumbersManager::GenerateNumbers() {
    _generatedNumbers.reserve(NumbersCount);
    for (int number = 1; number <= NumbersCount; ++number) {
        Engine::Object* column = GetTransformForNumber(number);
        if (!column)
            throw GameException("Can't get parent for number: " + std::to_string(number));
        Views::GeneratedNumberView* cell = InstantiateNumber(*column);
        cell->SetNumber(number);
        cell->Disable();
        // Adding in ascending order puts number n at index n - 1, which the lookups rely on.
        _generatedNumbers.push_back(cell);
    }
}

Views::GeneratedNumberView* GeneratedNumbersManager::InstantiateNumber(Engine::Object& column) {
    Engine::Object& clone = GetObject().GetWorld().Instantiate(_generatedNumberPrefab, {0, 0, 0});
    clone.SetParent(&column, true);
    clone.GetPlacement().SetLocalScale({1, 1, 1});
    return &Required(clone.GetComponent<Views::GeneratedNumberView>(), "The board cell's view");
}

Engine::Object* GeneratedNumbersManager::GetTransformForNumber(int number) const {
    if (number < 1 || number > NumbersCount)
        return nullptr;
    const Engine::ObjectRef* columns[] = {&_bColumn, &_iColumn, &_nColumn, &_gColumn, &_oColumn};
    // 46 gives 45 / 15 = 3, the G column. The check above keeps the index within the five entries.
    return columns[(number - 1) / NumbersPerColumn]->Get();
}

void GeneratedNumbersManager::OnBingoBallGeneratedNew(const Models::BingoBall& ball) {
    const int number = ball.Number();
    // Done first because at() throws for a number outside 1 to 75, before the call is recorded or
    // a move is spent.
    _generatedNumbers.at(static_cast<std::size_t>(number - 1))->MarkAsGenerated();
    generatedNumbersFromBall.push_back(number);
    RingLatest(number);
    // The announcement runs as a routine, so subscribers hear of the number after this method has
    // already updated the cell, the record and the moves.
    StartRoutine(CheckNumber(number));

    GameManager& gameManager = Required(GameManager::Instance.Get(), "The game state");
    gameManager.Moves -= 1;
    Required(UIHandler::Instance.Get(), "The moves text").UpdateMovesTxt();
    // Starting from six moves, this holds with 5, 4, 3, 2, 1 and 0 left, so ExpectOpen is called
    // again for each of those balls.
    if (gameManager.Moves <= ResultExpectedMoves)
        if (LevelCompletePageHandler* result = LevelCompletePageHandler::Instance.Get())
            result->ExpectOpen();
    // Below zero counts as used up too, so an allowance that starts at 0 still ends the game.
    if (gameManager.Moves > 0)
        return;
    // Stopped before the delay starts, so no further ball is drawn during the five seconds before
    // the result page.
    Required(CoreGameObjectsLocator::Default().BingoBallsSource(), "The ball caller").Stop();
    Engine::Log::Info("----- TotalMoves zero delay to showresultpage=" + std::to_string(gameManager.Moves));
    Invoke("ShowResultPage", ResultPageDelay, [this] { ShowResultPage(); });
}

Engine::Routine GeneratedNumbersManager::CheckNumber(int checkNumber) {
    // Never inside the ball's delivery: the cells hear of it in a later frame.
    co_await Engine::Seconds{0};
    if (spawnNumber.HasSubscribers())
        spawnNumber.Raise(checkNumber);
}

void GeneratedNumbersManager::RingLatest(int number) {
    if (!_latestNumberRing)
        return;
    Engine::Object& ring = *_latestNumberRing;
    ring.SetActive(true);
    // World positions are used so that the ring lands on the cell whatever parent either of them
    // has.
    ring.GetPlacement().SetWorldPosition(_generatedNumbers.at(static_cast<std::size_t>(number - 1))
                                             ->GetObject()
                                             .GetPlacement()
                                             .WorldPosition());
    Engine::Tween::ScaleFrom(ring, RingPop);
}

bool GeneratedNumbersManager::CheckIfNumberWasGenerated(int number) const {
    // Reads the cell's own flag instead of searching the call record. A number outside 1 to 75
    // makes at() throw.
    return _generatedNumbers.at(static_cast<std::size_t>(number - 1))->Generated();
}

void GeneratedNumbersManager::ShowResultPage() {
    GameManager& gameManager = Required(GameManager::Instance.Get(), "The game state");
    // Lines are counted afresh, so a second call does not double the reward.
    gameManager.TotalBingos = 0;
    gameManager.GameLines = {};
    // A copy, so the loop is not disturbed if the manager's list changes while the cards are being
    // counted.
    const auto cards = gameManager.BingoCardViewList;
    for (Views::BingoCardView* card : cards)
        if (card)
            card->FindTotalBingos();
    Engine::Log::Error("------- ShowResultPage totalBingos=" + std::to_string(gameManager.TotalBingos));
    // Opened last, after the totals have been reset and the cards counted.
    Required(LevelCompletePageHandler::Instance.Get(), "The result page").Open();
}

} // namespace Quendal::Code::Infrastructure::Core
