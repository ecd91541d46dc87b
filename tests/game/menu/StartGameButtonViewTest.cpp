/*
 * Runs a small world with three registered scenes to check that a click on the start button loads
 * the scene whose name the view holds. The click calls StartBingoGame, which requests the load,
 * and the next Step carries it out. The third scene shows that changing the name redirects the
 * load.
 */
#include "game/menu/StartGameButtonView.h"

#include "engine/objects/Object.h"
#include "engine/objects/Scene.h"
#include "engine/objects/World.h"
#include "engine/ui/Button.h"

#include <gtest/gtest.h>

namespace {

using Quendal::Code::Infrastructure::Views::StartGameButtonView;

TEST(StartGameButtonViewTest, ButtonLoadsTheGameSceneByName) {
    Engine::World world;
    StartGameButtonView* view = nullptr;
    Engine::Button* button = nullptr;
    // The builder runs at every load of scene 0 and points view and button at the new components.
    // The pointers from an earlier load must not be used once the scene has been replaced.
    world.RegisterScene(0, "MenuScene", [&](Engine::Scene& scene) {
        Engine::Object& object = scene.AddRoot("StartButton");
        button = &object.AddComponent<Engine::Button>();
        view = &object.AddComponent<StartGameButtonView>();
        button->OnClick().Subscribe(view, &StartGameButtonView::StartBingoGame);
    });
    world.RegisterScene(1, "QuendalScene", [](Engine::Scene& scene) { scene.AddRoot("Game"); });
    world.RegisterScene(2, "Elsewhere", [](Engine::Scene& scene) { scene.AddRoot("Other"); });
    ASSERT_TRUE(world.LoadSceneNow(0));
    world.Step(1.0 / 60);
    EXPECT_EQ(view->BingoGameSceneName(), "QuendalScene");

    button->Click();
    EXPECT_EQ(world.CurrentSceneIndex(), 0) << "the load waits for the end of the frame";
    world.Step(1.0 / 60);
    EXPECT_EQ(world.CurrentSceneName(), "QuendalScene");
    EXPECT_EQ(world.CurrentSceneIndex(), 1);

    ASSERT_TRUE(world.LoadSceneNow(0));
    view->SetBingoGameSceneName("Elsewhere");
    // Starts the method through its name as text instead of the button, so renaming it would break
    // this path; the result tells whether the name was found.
    ASSERT_TRUE(view->CallOperation("StartBingoGame"));
    world.Step(1.0 / 60);
    EXPECT_EQ(world.CurrentSceneName(), "Elsewhere");
}

} // namespace
