#pragma once

#include "engine/objects/Object.h"
#include "engine/objects/Template.h"
#include "engine/objects/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/calling/GeneratedNumbersManager.h"
#include "game/cards/BingoCardView.h"
#include "game/cards/BingoCardsFactory.h"
#include "game/cards/CardNumberView.h"
#include "game/cards/CardsLayoutManager.h"
#include "game/gameflow/BingoCardsLayout.h"
#include "game/gameflow/GameController.h"
#include "game/gameflow/GameManager.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>
#include <string_view>
#include <utility>
#include <vector>

namespace Quendal::Tests {

using Engine::Testing::LogCapture;

// A game scene reduced to what cards need: game state and moves text, controller and count-in,
// the board and the caller, the card factory and the layout manager with its four anchors. Cards
// come from a plain template; the card-count dialog never shows, so tests deal the cards themselves.
class CardFixture : public ::testing::Test {
protected:
    static constexpr double Frame = 1.0 / 60.0;
    using Cell = std::pair<int, int>; // [row, column]

    void SetUp() override;
    void TearDown() override;

    // Loads the scene and runs its first frame.
    void Load();
    // Deals the cards as the controller does (the cards stay locked) and runs their first frame.
    void Deal(Code::Infrastructure::Layout::BingoCardsLayout layout);
    // Deals one card, unlocks it and returns it.
    Code::Infrastructure::Views::BingoCardView& DealOne();
    std::vector<Code::Infrastructure::Views::BingoCardView*> Cards() const;

    void Step(double seconds);
    void StepFrame() { world.Step(Frame); }

    // Calls the ball of that number through the board and lets the announcement reach the cells.
    void Call(int number);
    bool Called(int number) const;
    // A tap on the cell's button, as the input system delivers it.
    void Tap(Code::Infrastructure::Views::BingoCardView& card, Cell cell);
    // Calls each cell's number if it was not called yet, then taps the cell.
    void Mark(Code::Infrastructure::Views::BingoCardView& card, const std::vector<Cell>& cells);
    void Claim(Code::Infrastructure::Views::BingoCardView& card);

    static Engine::Object& NumbersPanel(const Code::Infrastructure::Views::BingoCardView& card);
    static Engine::Object& WinPanel(const Code::Infrastructure::Views::BingoCardView& card);
    static Engine::Object& BadPanel(const Code::Infrastructure::Views::BingoCardView& card);
    static Engine::Button& BingoButton(const Code::Infrastructure::Views::BingoCardView& card);
    static Engine::Button& CellButton(const Code::Infrastructure::Views::BingoCardView& card, Cell cell);
    static Engine::Image& SelectImage(const Code::Infrastructure::Views::BingoCardView& card, Cell cell);
    static Engine::Text& HighlightText(const Code::Infrastructure::Views::BingoCardView& card, Cell cell);
    static Engine::Text& NumberText(const Code::Infrastructure::Views::BingoCardView& card, Cell cell);
    static Engine::Object& CalledCue(const Code::Infrastructure::Views::BingoCardView& card, Cell cell);

    int InfoCount(std::string_view line) const { return log.Count(Engine::LogLevel::Info, line); }

    // Scene values.
    int moves = 75;

    Engine::World world;
    LogCapture log;
    Engine::Sprite correctPicture;
    Engine::Sprite wrongPicture;

    Code::Scripts::GameManager* gameManager = nullptr;
    Code::Scripts::GameController* controller = nullptr;
    Code::Infrastructure::Core::GeneratedNumbersManager* board = nullptr;
    Code::Infrastructure::Core::BingoCardsFactory* factory = nullptr;
    Code::Infrastructure::Layout::CardsLayoutManager* layout = nullptr;
    // Single, two, three and four cards.
    std::vector<Engine::Object*> anchors;

private:
    void Build(Engine::Scene& scene);
};

// The face the test card gives a called cell.
inline constexpr Engine::Color CalledFace{1, 0.9f, 0.6f, 1};

// The card as the scene's template makes it, with plain looks: the numbers panel holding the 25
// cells in rows, the bingo button, both outcome panels and both sounds.
Engine::Template TestCardTemplate(Engine::Sprite correct, Engine::Sprite wrong);

} // namespace Quendal::Tests
