// Found by the monkey under AddressSanitizer: an object whose destruction was queued in the frame
// that also loads a scene was read after the scene load had freed it.

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "engine/objects/Scene.h"
#include "engine/objects/World.h"

#include <gtest/gtest.h>

namespace Reliability {
namespace {

class Doomed : public Engine::Component {
public:
    static inline int destroyed = 0;
    void OnDestroyed() override { ++destroyed; }
};

TEST(DestroyedDuringSceneLoadTest, AnObjectQueuedForDestructionGoesWithItsSceneOnce) {
    Engine::World world;
    world.RegisterScene(0, "First", [](Engine::Scene& scene) { scene.AddRoot("Board").AddChild("Ball"); });
    world.RegisterScene(1, "Second", [](Engine::Scene& scene) { scene.AddRoot("Table"); });
    ASSERT_TRUE(world.LoadSceneNow(0));
    Doomed::destroyed = 0;
    Engine::Object& root = world.Spawn("Doomed");
    root.AddComponent<Doomed>();
    root.AddChild("Child").AddComponent<Doomed>();
    root.Destroy();
    root.Children().front()->Destroy();

    ASSERT_TRUE(world.LoadScene(1));
    world.Step(1.0 / 60);
    EXPECT_EQ(Doomed::destroyed, 2);
    EXPECT_EQ(world.CurrentSceneIndex(), 1);
    world.Step(1.0 / 60);
    EXPECT_EQ(Doomed::destroyed, 2);
}

} // namespace
} // namespace Reliability
