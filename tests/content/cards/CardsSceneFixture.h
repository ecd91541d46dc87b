#pragma once

#include "engine/core/Rect.h"
#include "engine/objects/Object.h"
#include "engine/objects/World.h"
#include "engine/platform/Display.h"
#include "game/calling/GeneratedNumbersManager.h"
#include "game/cards/BingoCardView.h"
#include "game/gameflow/BingoCardsLayout.h"
#include "game/gameflow/GameController.h"
#include "game/gameflow/GameManager.h"
#include "game/gameflow/LevelCompletePageHandler.h"
#include "support/LogCapture.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Quendal::Tests {

// The game scene's cards area and result page as the scene builds them, on a table whose other
// services (game state, controller, board, caller) are plain. Taps go through the input system at
// the tapped object's place on the canvas. A headless display is opened only for looks tests.
class CardsSceneFixture : public ::testing::Test {
protected:
    static constexpr double Frame = 1.0 / 60.0;
    using Cell = std::pair<int, int>; // [row, column]

    void SetUp() override;
    void TearDown() override;

    void OpenDisplay(int width, int height);
    // Loads the scene and runs its first frame; the card-count dialog never shows.
    void Load();
    // Deals the cards as the controller does and unlocks them, as the end of the count-in does.
    void Deal(Code::Infrastructure::Layout::BingoCardsLayout layout);
    std::vector<Code::Infrastructure::Views::BingoCardView*> Cards() const;

    void Step(double seconds);
    void StepFrame() { world->Step(Frame); }
    void Call(int number);
    bool Called(int number) const;
    // A finger on the middle of the object, through the input system.
    void TapOn(const Engine::Object& object);
    void TapCell(const Code::Infrastructure::Views::BingoCardView& card, Cell cell);
    void Mark(const Code::Infrastructure::Views::BingoCardView& card, const std::vector<Cell>& cells);
    void Claim(const Code::Infrastructure::Views::BingoCardView& card);
    // Calls a ball on no card as the last of the allowance and waits for the result page, and for
    // its count unless told not to.
    void LastBall(bool waitForTheCount = true);
    // The object at that path from the scene's roots, e.g. "Pages/ResultPage/Page".
    Engine::Object& At(std::string_view path) const;
    static Engine::Object& Part(const Code::Infrastructure::Views::BingoCardView& card,
                                std::string_view path);

    // Draws the frame and saves it under the test's name in BINGO_SHOT_DIR, when that is set.
    void Draw(const std::string& shotName);
    using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;
    // The drawn frame, read back as a screenshot reads it.
    Surface ReadFrame() const;
    // Where an object stands in the frame's pixels.
    Engine::Rect PixelRect(const Engine::Object& object) const;

    std::unique_ptr<Engine::Display> display;
    std::unique_ptr<Engine::World> world;
    Engine::Testing::LogCapture log;
    int moves = 75;
    int stake = 200;
    int coins = 800;

    Code::Scripts::GameManager* gameManager = nullptr;
    Code::Scripts::GameController* controller = nullptr;
    Code::Infrastructure::Core::GeneratedNumbersManager* board = nullptr;

private:
    void Build(Engine::Scene& scene);
};

} // namespace Quendal::Tests
