/*
 * Checks how the class-wide instance is filled and emptied: null before a creation step has run,
 * the first object once a scene with two candidates loads, and null again when a scene change
 * destroys that object. Each test builds its own world.
 */
#include "game/gameflow/SingletonBehaviour.h"

#include "engine/objects/Object.h"
#include "engine/objects/Scene.h"
#include "engine/objects/World.h"

#include <gtest/gtest.h>

namespace {

using Quendal::Code::Infrastructure::Core::SingletonBehaviour;

class Solo : public SingletonBehaviour<Solo> {};
// Kept apart from Solo because each template argument has its own instance; no test here adds this
// one to an object.
class Unused : public SingletonBehaviour<Unused> {};

TEST(SingletonBehaviourTest, EmptyUntilACreationStepRuns) {
    EXPECT_EQ(Unused::Default(), nullptr);
}

TEST(SingletonBehaviourTest, EveryCreationStepTakesTheFirstActiveObjectFound) {
    Engine::World world;
    world.RegisterScene(0, "Solo", [](Engine::Scene& scene) {
        scene.AddRoot("First").AddComponent<Solo>();
        scene.AddRoot("Second").AddComponent<Solo>();
    });
    world.LoadSceneNow(0);
    Engine::Object* first = world.CurrentScene()->Roots().front().get();
    ASSERT_NE(Solo::Default(), nullptr);
    // Second has been created too by now, yet the instance is still on First, the front root.
    EXPECT_EQ(&Solo::Default()->GetObject(), first);
}

// A reload destroys the instance's object: the class-wide field must not hand out freed memory.
TEST(SingletonBehaviourTest, TheInstanceReadsAsEmptyOnceItsObjectIsDestroyed) {
    Engine::World world;
    world.RegisterScene(0, "With", [](Engine::Scene& scene) { scene.AddRoot("Solo").AddComponent<Solo>(); });
    world.RegisterScene(1, "Without", [](Engine::Scene&) {});
    world.LoadSceneNow(0);
    ASSERT_NE(Solo::Default(), nullptr);
    world.LoadSceneNow(1);
    EXPECT_EQ(Solo::Default(), nullptr);
}

} // namespace
