#include "game/menu/Pattern_Animation.h"

#include "engine/objects/Object.h"
#include "engine/objects/Scene.h"
#include "engine/objects/World.h"
#include "engine/time/Time.h"
#include "game/support/LogCapture.h"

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
        world.Step(Frame);
        int shown = -1;
        for (std::size_t i = 0; i < shapes.size(); ++i) {
            if (!shapes[i]->ActiveSelf())
                continue;
            EXPECT_EQ(shown, -1) << "two objects shown at once";
            shown = static_cast<int>(i);
        }
        return shown;
    }

    static constexpr double Frame = 1.0 / 60;
    Engine::World world;
    std::vector<Engine::Object*> shapes;
};

TEST_F(Pattern_AnimationTest, ShowsNoneForTwoSecondsThenEachInTurnForALittleOverTwo) {
    Load(3);
    // Each change as (frame number, object shown from that frame on).
    std::vector<std::pair<int, int>> changes;
    int last = -2;
    for (int frame = 1; frame <= 60 * 9; ++frame) {
        const int shown = StepAndShown();
        if (shown != last)
            changes.emplace_back(frame, shown);
        last = shown;
    }
    ASSERT_EQ(changes.size(), 5u);
    EXPECT_EQ(changes[0], (std::pair{1, -1}));
    // The clock starts at the first frame's end: 2 s later is frame 121, and "more than" takes one
    // frame more.
    const int expectedOrder[] = {0, 1, 2, 0};
    for (std::size_t i = 1; i < changes.size(); ++i) {
        EXPECT_EQ(changes[i].second, expectedOrder[i - 1]) << "change " << i;
        const int gap = changes[i].first - changes[i - 1].first;
        EXPECT_GE(gap, 120) << "change " << i;
        EXPECT_LE(gap, 122) << "change " << i;
    }
}

TEST_F(Pattern_AnimationTest, EmptyListShowsNothingAndKeepsWaiting) {
    Load(0);
    Quendal::Tests::LogCapture log;
    for (int frame = 0; frame < 60 * 7; ++frame)
        world.Step(Frame);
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
