/*
 * Checks that the engine's global state, such as preferences, random numbers, back listeners, the
 * log hook and the current world, belongs to the Context in force. Constructing a Context makes it
 * current and destroying it brings the earlier one back, so contexts have to nest like scopes;
 * inner blocks do that here. A Context may also be given an Identity, which steers where assets
 * are looked for.
 */
#include "engine/core/Context.h"

#include "engine/core/ChangeTracker.h"
#include "engine/core/Random.h"
#include "engine/objects/Object.h"
#include "engine/objects/Ref.h"
#include "engine/objects/World.h"
#include "engine/platform/AssetPath.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/SqlitePreferenceStore.h"
#include "engine/ui/InputSystem.h"
#include "support/LogCapture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>

namespace Engine {
namespace {

TEST(ContextTest, ANewContextStartsFreshAndTheOuterOneComesBackWhole) {
    Context& outer = Context::Current();
    Preferences::SetInt("Coins", 7);
    Random::Seed(42);
    const int outerDraw = Random::Range(0, 1000000);
    // Seeding again rewinds the generator, so outerDraw is the value still to come. If the inner
    // context shared the generator, its own seed and draw would change that value.
    Random::Seed(42);
    int backs = 0;
    // The address of backs serves as the subscriber's identity.
    InputSystem::OnBack().Subscribe(&backs, [&backs] { ++backs; });
    // Clears the outer context's change mark, so that a mark found after the block could only have
    // leaked from the inner one.
    ChangeTracker::Take();
    {
        Context inner;
        EXPECT_EQ(&Context::Current(), &inner);
        EXPECT_FALSE(Preferences::HasKey("Coins"));
        EXPECT_TRUE(ChangeTracker::Changed()); // a new context has never drawn a frame
        InputSystem::Back();
        EXPECT_EQ(backs, 0);
        Random::Seed(5);
        Random::Range(0, 10);
        Preferences::SetInt("Coins", 1);
    }
    EXPECT_EQ(&Context::Current(), &outer);
    EXPECT_EQ(Preferences::GetInt("Coins"), 7);
    EXPECT_FALSE(ChangeTracker::Changed());
    EXPECT_EQ(Random::CurrentSeed(), 42U);
    EXPECT_EQ(Random::Range(0, 1000000), outerDraw);
    InputSystem::Back();
    EXPECT_EQ(backs, 1);
}

TEST(ContextTest, EachContextHasItsOwnLogHook) {
    Testing::LogCapture outerLog;
    {
        Context inner;
        // Declared after inner, so it is destroyed first and puts the hook back in the context it
        // took it from.
        Testing::LogCapture innerLog;
        Log::Info("inside");
        EXPECT_EQ(innerLog.Infos(), std::vector<std::string>{"inside"});
    }
    Log::Info("outside");
    EXPECT_EQ(outerLog.Infos(), std::vector<std::string>{"outside"});
}

// A class-wide reference kept from one context (a game's Instance field between two tests) must
// read as empty in the next, even when an object of the next takes the same slot.
TEST(ContextTest, AReferenceFromAnEarlierContextResolvesToNothing) {
    // The optionals let the test end the world and then its context by hand, in that order, while
    // kept lives on.
    std::optional<Context> first(std::in_place);
    std::optional<World> firstWorld(std::in_place);
    ObjectRef kept = &firstWorld->Spawn("Kept");
    ASSERT_TRUE(kept);
    firstWorld.reset();
    first.reset();

    Context second;
    World world;
    // The first object of its world, as "Kept" was, so it may well get the same slot.
    Object& other = world.Spawn("Other");
    EXPECT_FALSE(kept);
    EXPECT_EQ(kept.Get(), nullptr);
    EXPECT_NE(ObjectRef(&other).Get(), nullptr);
}

TEST(ContextTest, TheCurrentWorldBelongsToItsContext) {
    World outerWorld;
    {
        Context inner;
        EXPECT_FALSE(World::HasCurrent());
        World innerWorld;
        EXPECT_EQ(&World::Current(), &innerWorld);
        EXPECT_EQ(&innerWorld.GetContext(), &inner);
    }
    EXPECT_EQ(&World::Current(), &outerWorld);
}

TEST(ContextTest, TheProgramsIdentityNamesItsAssetsVariableAndItsDataFolder) {
    const auto folder = std::filesystem::temp_directory_path() / "context-test-assets";
    std::filesystem::create_directories(folder);
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // lookup.
    std::ofstream(folder / "only-here.txt") << "x";
    ::setenv("CONTEXT_TEST_ASSETS", folder.c_str(), 1);
    {
        Identity identity;
        identity.assetsVariable = "CONTEXT_TEST_ASSETS";
        Context named(identity);
        EXPECT_EQ(std::filesystem::path(AssetPath::Find("only-here.txt")), folder / "only-here.txt");
        EXPECT_EQ(SqlitePreferenceStore::DefaultPath(), ""); // no application, no data folder
    }
    {
        // The environment variable is still set, but the default Identity does not name it, so the
        // file is not found.
        Context unnamed;
        EXPECT_EQ(AssetPath::Find("only-here.txt"), "");
    }
    ::unsetenv("CONTEXT_TEST_ASSETS");
    std::filesystem::remove_all(folder);
}

} // namespace
} // namespace Engine
