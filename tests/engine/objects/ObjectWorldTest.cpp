#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "engine/objects/Scene.h"
#include "engine/objects/World.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace {

using Engine::Object;
using Engine::World;

class Probe : public Engine::Component {};

// Two worlds in one context: the newer is current, yet an object of the older one's scene keeps
// to its own world for timers, destruction and lookups.
TEST(ObjectWorldTest, AnObjectInAScenesTreeUsesThatScenesWorld) {
    World first;
    Object& root = first.Spawn("Root");
    Object& child = root.AddChild("Child");
    Probe& probe = child.AddComponent<Probe>();
    World second;
    ASSERT_EQ(&World::Current(), &second);

    EXPECT_EQ(&child.GetWorld(), &first);
    EXPECT_EQ(first.FindComponent<Probe>(), &probe);
    EXPECT_EQ(second.FindComponent<Probe>(), nullptr);

    int calls = 0;
    probe.Invoke("Tick", 0.5f, [&calls] { ++calls; });
    second.Step(1.0);
    EXPECT_EQ(calls, 0);
    first.Step(1.0);
    EXPECT_EQ(calls, 1);

    const Engine::ObjectHandle handle = child.Handle();
    child.Destroy();
    second.Step(0.1);
    EXPECT_TRUE(handle.Alive());
    first.Step(0.1);
    EXPECT_FALSE(handle.Alive());
}

TEST(ObjectWorldTest, AnObjectInNoSceneBelongsToTheCurrentWorld) {
    Object loose("Loose");
    EXPECT_EQ(loose.FindWorld(), nullptr);
    EXPECT_THROW(loose.GetWorld(), std::logic_error);
    World world;
    EXPECT_EQ(&loose.GetWorld(), &world);
}

// A root moved out from under its parent stays in its own world's scene, whichever world is current.
TEST(ObjectWorldTest, AChildMadeARootStaysInItsWorld) {
    World first;
    Object& root = first.Spawn("Root");
    Object& child = root.AddChild("Child");
    std::optional<World> second(std::in_place);
    child.SetParent(nullptr, true);
    EXPECT_EQ(first.CurrentScene()->Roots().size(), 2U);
    second.reset();
    EXPECT_EQ(&child.GetWorld(), &first);
}

} // namespace
