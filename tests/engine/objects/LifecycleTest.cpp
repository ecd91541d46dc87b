/*
 * Drives a World through creation, activation, frames, scene changes and destruction, and checks
 * the order in which components receive their lifecycle steps. Recorder components append
 * "label:step" to the shared journal, which the tests compare whole or query through Steps and
 * IndexOf. Creation steps run inside the call that adds, shows, loads or clones an active
 * component, while first-frame steps and destruction wait for World::Step. SetUp clears the
 * journal because it outlives each fixture.
 */
#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "engine/objects/Scene.h"
#include "engine/objects/Template.h"
#include "engine/objects/World.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Engine::Object;
using Engine::World;

std::vector<std::string> journal;

// Writes every lifecycle step it receives into the journal.
class Recorder : public Engine::Component {
public:
    explicit Recorder(std::string label) : _label(std::move(label)) {}
    void OnCreate() override { journal.push_back(_label + ":create"); }
    void OnFirstFrame() override { journal.push_back(_label + ":first"); }
    void OnFrame() override { journal.push_back(_label + ":frame"); }
    void OnEnabled() override { journal.push_back(_label + ":enabled"); }
    void OnDisabled() override { journal.push_back(_label + ":disabled"); }
    void OnDestroyed() override { journal.push_back(_label + ":destroyed"); }

private:
    std::string _label;
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { journal.clear(); }
    // Keeps the journal's order, so the result can check a sequence as well as a count.
    std::vector<std::string> Steps(const std::string& suffix) const {
        std::vector<std::string> found;
        for (const auto& entry : journal)
            if (entry.ends_with(suffix))
                found.push_back(entry);
        return found;
    }
    // An absent entry gives journal.size(), past every recorded position, so an EXPECT_LT whose
    // left entry is missing fails.
    std::size_t IndexOf(const std::string& entry) const {
        return static_cast<std::size_t>(std::find(journal.begin(), journal.end(), entry) - journal.begin());
    }
    World world;
};

TEST_F(LifecycleTest, EveryCreationStepOfALoadingSceneRunsBeforeAnyFirstFrameStep) {
    world.RegisterScene(0, "Test", [](Engine::Scene& scene) {
        Object& a = scene.AddRoot("A");
        a.AddComponent<Recorder>("a");
        a.AddChild("B").AddComponent<Recorder>("b");
        scene.AddRoot("C").AddComponent<Recorder>("c");
    });
    ASSERT_TRUE(world.LoadSceneNow(0));
    EXPECT_EQ(Steps(":create").size(), 3u);
    EXPECT_TRUE(Steps(":first").empty()) << "first-frame steps wait for the first frame";
    world.Step(1.0 / 60);
    // Comparing the latest creation with the earliest first-frame step covers all nine pairs of
    // the three components in one check.
    const std::size_t lastCreate = std::max({IndexOf("a:create"), IndexOf("b:create"), IndexOf("c:create")});
    const std::size_t firstFirst = std::min({IndexOf("a:first"), IndexOf("b:first"), IndexOf("c:first")});
    EXPECT_LT(lastCreate, firstFirst);
    EXPECT_LT(IndexOf("a:first"), IndexOf("a:frame"));
}

TEST_F(LifecycleTest, ObjectCreatedInactiveGetsBothStepsWhenFirstShown) {
    Object& root = world.Spawn("Root");
    Object& hidden = root.AddChild("Hidden");
    // Must come before AddComponent: the component then joins an inactive object, and its creation
    // step is held back.
    hidden.SetActive(false);
    hidden.AddComponent<Recorder>("h");
    world.Step(1.0 / 60);
    EXPECT_TRUE(journal.empty());

    hidden.SetActive(true);
    // Both steps run inside SetActive, creation first, with no frame in between.
    EXPECT_EQ(journal, (std::vector<std::string>{"h:create", "h:enabled"}));
    world.Step(1.0 / 60);
    EXPECT_EQ(Steps(":first"), std::vector<std::string>{"h:first"});
    hidden.SetActive(false);
    hidden.SetActive(true);
    world.Step(1.0 / 60);
    // Steps searches the whole journal, so this 1 is the entry from the first showing and the
    // second showing added none.
    EXPECT_EQ(Steps(":create").size(), 1u) << "creation runs once";
    EXPECT_EQ(Steps(":first").size(), 1u) << "first-frame step runs once";
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesDescendants) {
    Object& root = world.Spawn("Root");
    Object& child = root.AddChild("Child");
    child.AddComponent<Recorder>("c");
    // Drops the creation and enabling entries from AddComponent, so that the comparison below sees
    // only what SetActive causes.
    journal.clear();
    root.SetActive(false);
    EXPECT_FALSE(child.ActiveInHierarchy());
    // The child's own flag is untouched; ActiveInHierarchy is false because it also depends on the
    // ancestors.
    EXPECT_TRUE(child.ActiveSelf());
    EXPECT_EQ(journal, std::vector<std::string>{"c:disabled"});
}

TEST_F(LifecycleTest, DestructionIsDeferredAndHandlesReadAbsentAfterwards) {
    Object& object = world.Spawn("Doomed");
    object.AddComponent<Recorder>("d");
    Object& child = object.AddChild("Child");
    // Handles are taken while the objects still exist. After the step below, the references object
    // and child must not be used, and only the handles can be asked.
    const Engine::ObjectHandle handle = object.Handle();
    const Engine::ObjectHandle childHandle = child.Handle();
    object.Destroy();
    EXPECT_TRUE(handle.Alive()) << "destruction waits for the end of the frame";
    world.Step(1.0 / 60);
    EXPECT_FALSE(handle.Alive());
    EXPECT_EQ(handle.Get(), nullptr);
    EXPECT_FALSE(childHandle.Alive());
    EXPECT_LT(IndexOf("d:disabled"), IndexOf("d:destroyed"));

    // A reused slot does not revive the old handle.
    Object& other = world.Spawn("Other");
    // Compares addresses, so it holds even when the new object takes the place of the old one: the
    // old handle gives null, not the newcomer.
    EXPECT_NE(handle.Get(), &other);
    EXPECT_FALSE(handle.Alive());
}

TEST_F(LifecycleTest, CloningATemplateRunsCreationStepsBeforeReturning) {
    Engine::Template recipe("Card", [](Object& root) {
        root.AddComponent<Recorder>("card");
        Object& hidden = root.AddChild("Panel");
        hidden.SetActive(false);
        hidden.AddComponent<Recorder>("panel");
    });
    Object& parent = world.Spawn("Parent");
    Object& clone = world.Instantiate(recipe, {100, 50, 0}, &parent);
    // The panel writes nothing, because its object was hidden before the component was added; the
    // journal holds only the card's two steps, written before Instantiate returned.
    EXPECT_EQ(journal, (std::vector<std::string>{"card:create", "card:enabled"}));
    EXPECT_EQ(clone.Parent(), &parent);
    EXPECT_FLOAT_EQ(clone.GetPlacement().WorldPosition().x, 100);
    EXPECT_FLOAT_EQ(clone.GetPlacement().WorldPosition().y, 50);
    EXPECT_EQ(clone.Name(), "Card");
}

TEST_F(LifecycleTest, FindWithTagFindsOnlyActiveObjects) {
    Object& a = world.Spawn("A");
    a.SetTag("Board");
    EXPECT_EQ(world.FindWithTag("Board"), &a);
    a.SetActive(false);
    EXPECT_EQ(world.FindWithTag("Board"), nullptr);
}

TEST_F(LifecycleTest, SceneChangeTakesEffectAtTheEndOfTheFrame) {
    world.RegisterScene(0, "Zero",
                        [](Engine::Scene& scene) { scene.AddRoot("Z").AddComponent<Recorder>("z"); });
    world.RegisterScene(1, "One",
                        [](Engine::Scene& scene) { scene.AddRoot("O").AddComponent<Recorder>("o"); });
    world.LoadSceneNow(0);
    // True means only that the name is known and the change is noted; the index stays 0 until the
    // step ends.
    EXPECT_TRUE(world.LoadScene("One"));
    EXPECT_EQ(world.CurrentSceneIndex(), 0);
    world.Step(1.0 / 60);
    EXPECT_EQ(world.CurrentSceneIndex(), 1);
    // The old scene still gets its full frame, then is destroyed, and only then is the new one
    // built: z:frame, z:destroyed, o:create.
    EXPECT_LT(IndexOf("z:frame"), IndexOf("z:destroyed"));
    EXPECT_LT(IndexOf("z:destroyed"), IndexOf("o:create"));
    EXPECT_FALSE(world.LoadScene("Missing"));
}

TEST_F(LifecycleTest, FirstFrameStepsComeOnceInOrderWhileOthersWaitComeAndGo) {
    // Hidden before their first frame, they wait; the world's list of those waiting shrinks and
    // shifts as some get theirs, and one destroyed meanwhile must leave it wherever it then lies.
    Object& a = world.Spawn("A");
    Object& b = world.Spawn("B");
    Object& c = world.Spawn("C");
    Object& d = world.Spawn("D");
    for (Object* object : {&a, &b, &c, &d}) {
        object->AddComponent<Recorder>(object->Name());
        // Hidden after the component was added but before any step, so each one is created and
        // then waits for its first frame, in the order A, B, C, D.
        object->SetActive(false);
    }
    world.Step(1.0 / 60);
    EXPECT_TRUE(Steps(":first").empty());

    // Shown in the order D, A, yet the steps come as A, D: the place in the waiting list counts,
    // not the moment of showing.
    d.SetActive(true);
    a.SetActive(true);
    world.Step(1.0 / 60);
    EXPECT_EQ(Steps(":first"), (std::vector<std::string>{"A:first", "D:first"})) << "in the order they came";

    // A and D have had their steps, so only B and C still wait, and C now lies second instead of
    // third.
    c.Destroy();
    world.Step(1.0 / 60);
    // New ones wait behind those still waiting.
    world.Spawn("E").AddComponent<Recorder>("E");
    // B is shown after E was added but has waited longer, so its step comes first although both
    // fall in the same frame.
    b.SetActive(true);
    world.Step(1.0 / 60);
    world.Step(1.0 / 60);
    EXPECT_EQ(Steps(":first"), (std::vector<std::string>{"A:first", "D:first", "B:first", "E:first"}));
    EXPECT_FALSE(world.SecondsUntilDue().has_value()) << "nothing waits for a first frame any more";
}

TEST_F(LifecycleTest, AComponentAddedInAFirstFrameStepGetsItsOwnInTheNextFrame) {
    class Spawner : public Engine::Component {
    public:
        // Adds a component while the world is giving out first-frame steps, so the new one starts
        // waiting when that round has already begun.
        void OnFirstFrame() override { GetObject().AddChild("Late").AddComponent<Recorder>("late"); }
    };
    world.Spawn("S").AddComponent<Spawner>();
    world.Step(1.0 / 60);
    EXPECT_TRUE(Steps(":first").empty());
    world.Step(1.0 / 60);
    EXPECT_EQ(Steps(":first"), std::vector<std::string>{"late:first"});
}

TEST_F(LifecycleTest, EachComponentGetsTheEveryFrameAndAnimationStepsItsClassHas) {
    // The world stops calling the steps a class leaves to Component; those it has come every frame.
    struct Counts {
        int frames = 0;
        int animations = 0;
    };
    class FrameOnly : public Engine::Component {
    public:
        // Keeps a reference to a local of the test body, while the component lives in the
        // fixture's world, which lasts longer. No step may therefore run after the body ends.
        explicit FrameOnly(Counts& counts) : _counts(counts) {}
        void OnFrame() override { ++_counts.frames; }

    private:
        Counts& _counts;
    };
    class AnimateOnly : public Engine::Component {
    public:
        explicit AnimateOnly(Counts& counts) : _counts(counts) {}
        void OnAnimate() override { ++_counts.animations; }

    private:
        Counts& _counts;
    };
    Counts frameOnly;
    Counts animateOnly;
    Object& object = world.Spawn("Both");
    object.AddComponent<FrameOnly>(frameOnly);
    object.AddComponent<AnimateOnly>(animateOnly);
    for (int frame = 0; frame < 3; ++frame)
        world.Step(1.0 / 60);
    object.SetActive(false);
    world.Step(1.0 / 60);
    object.SetActive(true);
    world.Step(1.0 / 60);
    // Three active frames, one hidden frame that counts nothing and one more active frame: 3 + 0 +
    // 1 = 4, the same for both classes.
    EXPECT_EQ(frameOnly.frames, 4);
    EXPECT_EQ(animateOnly.animations, 4);
}

TEST_F(LifecycleTest, TimeScaleOutlivesSceneLoads) {
    world.RegisterScene(0, "Zero", [](Engine::Scene&) {});
    world.LoadSceneNow(0);
    world.GetClock().SetTimeScale(0);
    // Loads the same scene again with nothing else in between, so a changed scale could come only
    // from the load itself.
    world.LoadSceneNow(0);
    EXPECT_EQ(world.GetClock().TimeScale(), 0);
}

} // namespace
