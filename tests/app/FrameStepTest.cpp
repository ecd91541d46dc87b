#include "app/FrameStep.h"

#include "engine/core/ChangeTracker.h"
#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "engine/objects/Scene.h"
#include "engine/objects/World.h"
#include "engine/platform/Display.h"

#include <chrono>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace {

// Changes what shows every frame, taking as long as it is told to (a scene built, cards dealt).
class Busy : public Engine::Component {
public:
    void OnFrame() override {
        std::this_thread::sleep_for(std::chrono::milliseconds(sleepMilliseconds));
        Engine::ChangeTracker::Mark();
        if (reload)
            GetObject().GetWorld().LoadScene(0);
    }
    int sleepMilliseconds = 0;
    // Asks for the scene to load again in the step (a new scene comes in at the step's end).
    bool reload = false;
};

class FrameStepTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.RegisterScene(0, "Test",
                            [](Engine::Scene& scene) { scene.AddRoot("Busy").AddComponent<Busy>(); });
        ASSERT_TRUE(world.LoadSceneNow(0));
    }
    Busy& Component() { return *world.CurrentScene()->Roots()[0]->GetComponent<Busy>(); }
    // Whether each frame drew, the step of each taking that long.
    std::vector<bool> Frames(FrameStep& step, const std::vector<int>& sleeps) {
        std::vector<bool> drawn;
        for (const int milliseconds : sleeps) {
            Component().sleepMilliseconds = milliseconds;
            drawn.push_back(step.Advance().drawn);
        }
        return drawn;
    }

    Engine::World world;
    Engine::Display display{Engine::Display::Mode::Headless, 320, 180};
};

TEST_F(FrameStepTest, ALongStepLeavesItsDrawingToTheNextFrameButNeverTwoFramesRunning) {
    FrameStep step(world, display);
    step.SetDrawLaterAfterStep(0.02);
    // The frame after a long step draws what it left, even after a long step of its own.
    EXPECT_EQ(Frames(step, {0, 40, 40, 40, 0, 0}), (std::vector<bool>{true, false, true, false, true, true}));
    EXPECT_EQ(display.GetRenderer().Stats().framesDrawn, 4u);
}

// A step that brings in a new scene leaves the scene's first drawing to the next frame, which draws
// it even when its own step loads a scene again (never two frames running).
TEST_F(FrameStepTest, ANewSceneIsFirstDrawnByTheFrameAfterTheStepThatBuiltIt) {
    FrameStep step(world, display);
    const auto frame = [&](bool reload) {
        Component().reload = reload;
        return step.Advance().drawn;
    };
    EXPECT_TRUE(frame(false));
    const std::uint64_t scene = world.CurrentScene()->Serial();
    Component().reload = true;
    const FrameStep::Frame built = step.Advance();
    EXPECT_FALSE(built.drawn);
    EXPECT_TRUE(built.drawLeft) << "the loop is told to come back at once";
    EXPECT_NE(world.CurrentScene()->Serial(), scene);
    EXPECT_TRUE(frame(true));
    EXPECT_TRUE(frame(false));
    EXPECT_EQ(display.GetRenderer().Stats().framesDrawn, 3u);
}

TEST_F(FrameStepTest, EveryStepIsDrawnInItsOwnFrameByDefault) {
    FrameStep step(world, display);
    EXPECT_EQ(Frames(step, {0, 40, 40}), (std::vector<bool>{true, true, true}));
}

} // namespace
