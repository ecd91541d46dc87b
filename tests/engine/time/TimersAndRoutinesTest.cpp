/*
 * Steps a world through fixed 60 Hz frames with no real clock and checks when delayed calls,
 * repeating calls and coroutine routines run, stop or report a fault. The tests share one fixture
 * whose component records what happened to it in plain fields, so a test starts some work, steps
 * the world, then reads those fields. The last test asks the world how long until something is
 * due, as timers, waits, wake requests and the time scale change.
 */
#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "engine/objects/World.h"
#include "engine/time/Routine.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <vector>

namespace {

using Engine::NextFrame;
using Engine::Object;
using Engine::Routine;
using Engine::Seconds;
using Engine::World;

constexpr double Frame = 1.0 / 60;

class Probe : public Engine::Component {
public:
    std::vector<double> ticks;
    int steps = 0;
    bool finished = false;

    // Never returns, so it ends only from outside, by a stop or a deactivated object. The count
    // goes up before the wait, so it includes the first step.
    Routine CountFrames() {
        for (;;) {
            ++steps;
            co_await NextFrame{};
        }
    }
    Routine WaitThenFinish(float seconds) {
        ++steps;
        co_await Seconds{seconds};
        finished = true;
    }
    // The wait comes first so that the throw happens when a later frame resumes the routine, not
    // inside StartRoutine.
    Routine Throw() {
        co_await NextFrame{};
        throw std::runtime_error("routine fault");
    }
};

class TimersAndRoutinesTest : public ::testing::Test {
protected:
    void Run(double seconds) {
        // Adding a half rounds to the nearest frame, since a quotient just under a whole number
        // would otherwise lose one: 0.95 s gives 57 frames.
        const int frames = static_cast<int>(seconds / Frame + 0.5);
        for (int i = 0; i < frames; ++i)
            world.Step(Frame);
    }
    double Now() const { return world.GetClock().Time(); }

    // Declaration order matters: the object comes from the world and the probe from the object,
    // and the log, built first, outlives all three.
    Engine::Testing::LogCapture log;
    World world;
    Object& object = world.Spawn("Probe");
    Probe& probe = object.AddComponent<Probe>();
};

TEST_F(TimersAndRoutinesTest, DelayedCallRunsOnceWhenDue) {
    int calls = 0;
    probe.Invoke("Later", 1.0f, [&] { ++calls; });
    Run(0.95);
    EXPECT_EQ(calls, 0);
    // Six more frames bring the total to 63, or 1.05 s, just past the due time of 1 s.
    Run(0.1);
    EXPECT_EQ(calls, 1);
    Run(2);
    EXPECT_EQ(calls, 1);
}

TEST_F(TimersAndRoutinesTest, RepeatingCallKeepsItsScheduleThroughAFault) {
    probe.InvokeRepeating("Tick", 1.1f, 3.0f, [&] {
        // Recorded before the throw, so the faulting call still counts as the first of the three
        // ticks.
        probe.ticks.push_back(Now());
        if (probe.ticks.size() == 1)
            throw std::runtime_error("tick fault");
    });
    Run(7.2);
    ASSERT_EQ(probe.ticks.size(), 3u);
    EXPECT_NEAR(probe.ticks[0], 1.1, Frame);
    EXPECT_NEAR(probe.ticks[1], 4.1, Frame);
    EXPECT_NEAR(probe.ticks[2], 7.1, Frame);
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("tick fault"), std::string::npos);
}

TEST_F(TimersAndRoutinesTest, TimeScaleZeroFreezesCallsAndTimedWaits) {
    int delayed = 0;
    int repeating = 0;
    probe.Invoke("Once", 0.5f, [&] { ++delayed; });
    probe.InvokeRepeating("Again", 0.5f, 0.5f, [&] { ++repeating; });
    probe.StartRoutine(probe.WaitThenFinish(0.5f));
    world.GetClock().SetTimeScale(0);
    Run(5);
    EXPECT_EQ(delayed, 0);
    EXPECT_EQ(repeating, 0);
    EXPECT_FALSE(probe.finished);
    world.GetClock().SetTimeScale(1);
    // 33 frames pass the 0.5 s mark but stop short of 1 s, so the repeating call has run only
    // once.
    Run(0.55);
    EXPECT_EQ(delayed, 1);
    EXPECT_EQ(repeating, 1);
    EXPECT_TRUE(probe.finished);
}

TEST_F(TimersAndRoutinesTest, CancelInvokeByNameDropsOnlyThatCall) {
    int a = 0;
    int b = 0;
    // Both calls fall due at the same moment, so only the name tells them apart.
    probe.Invoke("A", 0.1f, [&] { ++a; });
    probe.Invoke("B", 0.1f, [&] { ++b; });
    EXPECT_TRUE(probe.IsInvoking("A"));
    probe.CancelInvoke("A");
    EXPECT_FALSE(probe.IsInvoking("A"));
    Run(0.2);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
}

TEST_F(TimersAndRoutinesTest, CallsDieWithTheirOwner) {
    int calls = 0;
    probe.Invoke("Later", 0.5f, [&] { ++calls; });
    object.Destroy();
    Run(1);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(world.GetScheduler().PendingCount(), 0u);
}

TEST_F(TimersAndRoutinesTest, RoutineFirstStepRunsInsideStartThenOncePerFrame) {
    probe.StartRoutine(probe.CountFrames());
    EXPECT_EQ(probe.steps, 1);
    world.Step(Frame);
    EXPECT_EQ(probe.steps, 2);
    Run(10 * Frame);
    // One step inside the start, one from the single frame and ten from the run make 12.
    EXPECT_EQ(probe.steps, 12);
}

TEST_F(TimersAndRoutinesTest, RoutineEndsWhenItsObjectIsDeactivated) {
    Engine::RoutineHandle handle = probe.StartRoutine(probe.CountFrames());
    world.Step(Frame);
    object.SetActive(false);
    EXPECT_FALSE(handle.Running());
    const int steps = probe.steps;
    object.SetActive(true);
    Run(0.5);
    EXPECT_EQ(probe.steps, steps) << "a routine is not restarted when its object is shown again";
    EXPECT_EQ(world.GetRoutines().RunningCount(), 0u);
}

TEST_F(TimersAndRoutinesTest, StoppedRoutineNeverResumes) {
    Engine::RoutineHandle handle = probe.StartRoutine(probe.CountFrames());
    probe.StopRoutine(handle);
    Run(0.5);
    EXPECT_EQ(probe.steps, 1);
}

TEST_F(TimersAndRoutinesTest, ZeroSecondWaitResumesNextFrameNotInsideTheCall) {
    probe.StartRoutine(probe.WaitThenFinish(0));
    EXPECT_FALSE(probe.finished);
    world.Step(Frame);
    EXPECT_TRUE(probe.finished);
}

TEST_F(TimersAndRoutinesTest, FaultInARoutineEndsItAndIsLogged) {
    Engine::RoutineHandle handle = probe.StartRoutine(probe.Throw());
    world.Step(Frame);
    EXPECT_FALSE(handle.Running());
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("routine fault"), std::string::npos);
    EXPECT_NE(log.Errors()[0].find("Probe"), std::string::npos);
}

TEST_F(TimersAndRoutinesTest, RoutineStartedInactiveNeverRuns) {
    object.SetActive(false);
    // Calling the coroutine only creates it; its body waits for the start, which is why the step
    // count stays 0 here.
    Engine::RoutineHandle handle = probe.StartRoutine(probe.CountFrames());
    EXPECT_TRUE(handle.Empty());
    EXPECT_EQ(probe.steps, 0);
}

} // namespace

// How long an idle window may sleep: until the earliest timer, timed wait or asked-for frame, in
// unscaled seconds; at once for a routine that waits frame by frame; never while game time stands.
TEST_F(TimersAndRoutinesTest, TheNextDueFrameIsTheEarliestTimerWaitOrRequest) {
    Run(Frame); // the probe's first frame
    EXPECT_FALSE(world.SecondsUntilDue()) << "nothing waits for time";

    probe.Invoke("later", 2.0f, [] {});
    // The result is an optional, so it must be known to hold a value before it is dereferenced
    // below.
    ASSERT_TRUE(world.SecondsUntilDue());
    EXPECT_NEAR(*world.SecondsUntilDue(), 2.0, 1e-6);

    probe.StartRoutine(probe.WaitThenFinish(0.5f));
    EXPECT_NEAR(*world.SecondsUntilDue(), 0.5, 1e-6);
    // Takes a point on the clock, not a delay, hence the added current time.
    world.WakeAt(Now() + 0.25);
    EXPECT_NEAR(*world.SecondsUntilDue(), 0.25, 1e-6);
    world.Step(Frame);
    EXPECT_NEAR(*world.SecondsUntilDue(), 0.5 - Frame, 1e-6) << "a request lasts one frame";

    world.GetClock().SetTimeScale(0.5f);
    // The 0.483 s of game time left on the wait take about 0.967 s at half speed.
    EXPECT_NEAR(*world.SecondsUntilDue(), 2 * (0.5 - Frame), 1e-6) << "game time runs at half speed";
    world.GetClock().SetTimeScale(0);
    EXPECT_FALSE(world.SecondsUntilDue()) << "paused: only input can change anything";

    world.GetClock().SetTimeScale(1);
    auto frames = probe.StartRoutine(probe.CountFrames());
    // Zero means due at once, unlike the empty result, which means nothing is due.
    EXPECT_EQ(world.SecondsUntilDue(), 0.0);
    world.GetClock().SetTimeScale(0);
    EXPECT_FALSE(world.SecondsUntilDue()) << "a paused animation waits for the game to go on";
    world.GetClock().SetTimeScale(1);
    // Stopped first, as a routine waiting frame by frame would keep the answer at 0 and hide the
    // timer.
    probe.StopRoutine(frames);
    Run(0.5);
    EXPECT_TRUE(probe.finished);
    // 31 frames have passed since the two-second call was set, leaving about 1.48 s.
    EXPECT_NEAR(*world.SecondsUntilDue(), 2.0 - Frame - 0.5, 2 * Frame) << "the timer is left";

    world.Spawn("Late").AddComponent<Probe>();
    EXPECT_EQ(world.SecondsUntilDue(), 0.0) << "a new component's first frame";
}
