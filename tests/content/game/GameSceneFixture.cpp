/*
 * Loads the game scene into a world with a bare menu scene beside it and gives tests the means to
 * step, tap and look up objects. SetUp registers the scenes, Load enters the game, and
 * StartCalling chooses the cards and waits out the count-in. The accessors below need a loaded
 * scene, because they dereference its instances and objects unchecked.
 */
#include "content/game/GameSceneFixture.h"

#include "content/game/GameScene.h"
#include "engine/objects/Scene.h"
#include "engine/ui/InputSystem.h"
#include "game/gameflow/ReadySteadyGoView.h"
#include "game/gameflow/Tags.h"

#include <memory>
#include <stdexcept>
#include <string>

namespace Quendal::Tests {

using namespace Code::Infrastructure;
using Code::Scripts::GameController;
using Code::Scripts::GameManager;

void GameSceneFixture::SetUp() {
    // Index 0 needs a scene of its own for a game that returns to the menu; a single root is
    // enough.
    world.RegisterScene(0, "MenuScene", [](Engine::Scene& scene) { scene.AddRoot("Menu"); });
    world.RegisterScene(Content::GameScene::Index, Content::GameScene::Name, &Content::GameScene::Build);
}

void GameSceneFixture::Load() {
    ASSERT_TRUE(world.LoadSceneNow(Content::GameScene::Index));
    StepFrame();
}

void GameSceneFixture::Step(double seconds) {
    // Adding 0.5 before the cast rounds to the nearest whole frame.
    const int frames = static_cast<int>(seconds / Frame + 0.5);
    for (int i = 0; i < frames; ++i)
        world.Step(Frame);
}

void GameSceneFixture::StartCalling(int cards) {
    const char* buttons[] = {"OneCardButton", "TwoCardsButton", "ThreeCardsButton", "FourCardsButton"};
    // The dialog must still be open after this second, or there is no button left to tap.
    Step(1.0);
    ASSERT_TRUE(DialogShown());
    // The card count must be 1 to 4; 1 picks the first name, and anything outside reads past the
    // array.
    Tap(std::string("Pages/DialogSurface/CardCountDialog/Choices/") + buttons[cards - 1]);
    ASSERT_FALSE(DialogShown());
    Step(3.0);
}

// Throws for an unknown path, so callers never get null. A path without a slash names a root.
Engine::Object& GameSceneFixture::At(std::string_view path) const {
    const std::size_t slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    for (const auto& root : world.CurrentScene()->Roots()) {
        if (root->Name() != rootName)
            continue;
        if (slash == std::string_view::npos)
            return *root;
        if (Engine::Object* found = root->Find(path.substr(slash + 1)))
            return *found;
    }
    throw std::runtime_error("no object at " + std::string(path));
}

void GameSceneFixture::Tap(std::string_view path) {
    const Engine::Rect rect = At(path).GetPlacement().WorldRect();
    Engine::InputSystem::Tap({rect.x + rect.width / 2, rect.y + rect.height / 2});
}

Core::GeneratedNumbersManager& GameSceneFixture::Board() const {
    return *Core::GeneratedNumbersManager::instance.Get();
}

Generators::BingoBallsSource& GameSceneFixture::Caller() const {
    return *At("Services/BingoBallsSource").GetComponent<Generators::BingoBallsSource>();
}

Views::BingoBallsTubeView& GameSceneFixture::Tube() const {
    return *At("Table/Tube/Balls").GetComponent<Views::BingoBallsTubeView>();
}

GameManager& GameSceneFixture::State() const {
    return *GameManager::Instance.Get();
}

GameController& GameSceneFixture::Controller() const {
    return *GameController::instance.Get();
}

// Both have to be active themselves; a missing object throws instead of giving false.
bool GameSceneFixture::DialogShown() const {
    return At("Pages/DialogSurface").ActiveSelf() && At("Pages/DialogSurface/CardCountDialog").ActiveSelf();
}

} // namespace Quendal::Tests
