#include "game/menu/Pattern_Animation.h"

#include "engine/objects/Object.h"
#include "engine/objects/Scene.h"
#include "engine/objects/World.h"
#include "engine/time/Time.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

class Pattern_AnimationTest : public ::testing::Test {
protected:
    void Load(int objects) {
        world.RegisterScene(0, "Menu", [this, objects](Engine::Scene& scene) {
            Engine::Object& holder = scene.AddRoot("Pattern");
            auto& animation = holder.AddComponent<Pattern_Animation>();
            shapes.clear();
            for (int i = 0; i < objects; ++i) {
                shapes.push_back(&holder.AddChild("Shape"));
                animation.pattern.push_back(shapes.back());
            }
        });
        ASSERT_TRUE(world.LoadSceneNow(0));
    }
    // The position of the one shown object after a frame, or -1 when none is.
    int StepAndShown() {
        world.Step(frame);
        int shown = -1;
        for (std::size_t i = 0; i < shapes.size(); ++i) {
            if (!shapes[i]->ActiveSelf())
                continue;
            EXPECT_EQ(shown, -1) << "two objects shown at once";
            shown = static_cast<int>(i);
        }
        return shown;
    }

    double frame = 1.0 / 60;
    Engine::World world;
    std::vector<Engine::Object*> shapes;
};

TEST_F(Pattern_AnimationTest, ShowsNoneForTwoSecondsThenEachInTurnForALittleOverTwo) {
    Load(3);
    // Quarter-second frames land exactly on the two seconds, where "more than" must wait a frame.
    frame = 0.25;
    std::vector<std::pair<int, int>> changes; // (frame number, object shown from then on)
    int last = -2;
    for (int number = 1; number <= 40; ++number) {
        const int shown = StepAndShown();
        if (shown != last)
            changes.emplace_back(number, shown);
        last = shown;
    }
    // The clock starts at 0.25 s, in the first frame; 2.25 s is not yet more than two seconds later.
    EXPECT_EQ(changes, (std::vector<std::pair<int, int>>{{1, -1}, {10, 0}, {19, 1}, {28, 2}, {37, 0}}));
}

TEST_F(Pattern_AnimationTest, EmptyListShowsNothingAndKeepsWaiting) {
    Load(0);
    Engine::Testing::LogCapture log;
    for (int frame = 0; frame < 60 * 7; ++frame)
        world.Step(frame);
    for (const auto& [level, line] : log.Lines())
        EXPECT_NE(level, Engine::LogLevel::Error) << line;
}

TEST_F(Pattern_AnimationTest, StandsStillWhileGameTimeIsPaused) {
    Load(2);
    for (int frame = 0; frame < 60 * 3; ++frame)
        StepAndShown();
    ASSERT_EQ(StepAndShown(), 0);
    Engine::Time::SetTimeScale(0);
    int shown = 0;
    for (int frame = 0; frame < 60 * 5; ++frame)
        shown = StepAndShown();
    Engine::Time::SetTimeScale(1);
    EXPECT_EQ(shown, 0) << "no switch while the clock stands";
}

} // namespace
