#pragma once

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "engine/objects/Template.h"
#include "engine/objects/World.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Text.h"
#include "game/calling/BingoBallsSource.h"
#include "game/calling/BingoBallsTubeView.h"
#include "game/calling/GeneratedNumbersManager.h"
#include "game/gameflow/DialogManager.h"
#include "game/gameflow/GameController.h"
#include "game/gameflow/GameManager.h"
#include "game/gameflow/IBingoCardViewController.h"
#include "game/gameflow/IBingoCardsFactory.h"
#include "game/gameflow/LevelCompletePageHandler.h"
#include "game/gameflow/PausePageHandler.h"
#include "game/gameflow/ReadySteadyGoView.h"
#include "game/gameflow/SelectCardsCountDialogView.h"
#include "game/gameflow/UIHandler.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>
#include <optional>
#include <string_view>
#include <vector>

namespace Quendal::Tests {

using Engine::Testing::LogCapture;

// A card as the collection sees it, recording whether it is locked.
class FakeCard : public Engine::Component,
                 public Code::Infrastructure::Views::Interfaces::IBingoCardViewController {
public:
    Code::Infrastructure::Events::Handlers::EventHandler& BadBingoStated() override { return _bad; }
    Code::Infrastructure::Events::Handlers::EventHandler& WinBingoStated() override { return _win; }
    bool Finished() const override { return false; }
    bool IsWinBingo() const override { return false; }
    void DisableCard() override { locked = true; }
    void EnableCard() override { locked = false; }

    std::optional<bool> locked;

private:
    Code::Infrastructure::Events::Handlers::EventHandler _bad;
    Code::Infrastructure::Events::Handlers::EventHandler _win;
};

// Deals one FakeCard per requested card and records the layouts it was asked for.
class FakeCardsFactory : public Engine::Component,
                         public Code::Infrastructure::Core::Interfaces::IBingoCardsFactory {
public:
    void CreateAndLayout(Code::Infrastructure::Layout::BingoCardsLayout layout) override;

    std::vector<Code::Infrastructure::Layout::BingoCardsLayout> layouts;
    std::vector<FakeCard*> cards;
};

// The first half of the game scene built by hand, with plain looks: game state, moves text,
// controller and count-in view, card-count dialog, pause page, board, caller, tube and result page.
// Cards come from a fake factory. Tests change the values below before Load.
class GameHalfFixture : public ::testing::Test {
protected:
    static constexpr double Frame = 1.0 / 60.0;

    void SetUp() override;

    // Loads the scene now and runs its first frame.
    void Load();
    void Step(double seconds);
    void StepFrame() { world.Step(Frame); }
    // Shows the dialog (1 s), taps the button for `cards` and ends the count-in.
    void StartCalling(int cards = 1);

    // Scene values.
    int moves = 40;
    std::vector<float> speeds{4.0f, 3.0f, 2.0f};
    Code::Scripts::GameManager::GameModes mode = Code::Scripts::GameManager::GameModes::Medium;
    int themes = 4;
    bool withTube = true;
    bool withResultPage = true;

    Engine::World world;
    std::vector<Engine::Sprite> backgrounds;
    std::vector<Engine::Sprite> ballSprites;

    Code::Scripts::GameManager* gameManager = nullptr;
    Code::Scripts::UIHandler* uiHandler = nullptr;
    Engine::Text* movesText = nullptr;
    Engine::Image* background = nullptr;
    Code::Scripts::GameController* controller = nullptr;
    Code::Scripts::ReadySteadyGoView* countIn = nullptr;
    Code::Infrastructure::Core::DialogManager* dialogManager = nullptr;
    Code::Infrastructure::Views::SelectCardsCountDialogView* dialog = nullptr;
    Engine::Object* dialogSurface = nullptr;
    std::vector<Engine::Button*> countButtons;
    Code::Scripts::PausePageHandler* pause = nullptr;
    Engine::Object* pausePage = nullptr;
    Engine::Dropdown* difficulty = nullptr;
    Code::Infrastructure::Core::GeneratedNumbersManager* board = nullptr;
    Code::Infrastructure::Generators::BingoBallsSource* caller = nullptr;
    Code::Infrastructure::Views::BingoBallsTubeView* tube = nullptr;
    LevelCompletePageHandler* resultPage = nullptr;
    Engine::Object* resultRoot = nullptr;
    FakeCardsFactory* factory = nullptr;

private:
    void Build(Engine::Scene& scene);
    void BuildGameState(Engine::Object& root);
    void BuildControllerAndDialog(Engine::Object& root);
    void BuildPausePage(Engine::Object& root);
    void BuildBoard(Engine::Object& root);
    void BuildTube(Engine::Object& root);
    void BuildResultPage(Engine::Object& root);
};

// A ball as the tube's template makes it: picture, animator without states, a "pop" sound, the
// view with its two texts and the disabler.
Engine::Template TestBallTemplate();

// Lines of that level holding the text anywhere (the engine wraps a fault's message in its own words).
int CountContaining(const LogCapture& log, Engine::LogLevel level, std::string_view text);

} // namespace Quendal::Tests
