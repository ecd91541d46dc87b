/*
 * Steps a World in slices of 0.1 s and checks the states, poses and events of an Animator. The
 * fixture puts a Receiver and an Animator with a three-state controller on one object and steps
 * once, so a test begins in "Idle". A test then sets the integer parameter, steps the world and
 * reads the placement, the alpha or the calls that Receiver noted. Some tests put in a controller
 * of their own to place events at chosen times.
 */
#include "engine/anim/Animator.h"

#include "engine/objects/Object.h"
#include "engine/objects/World.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace Engine::Testing {
namespace {

// Seconds per world step: at time scale 1, ten steps play the whole of "Roll".
constexpr double Frame = 0.1;

// Receives animation events by name and notes the clip time at which each arrived.
class Receiver : public Component {
public:
    // Expose ties a method to the name that a clip's event carries. A name that is not exposed
    // here, such as "Missing", ends as a logged error.
    Receiver() {
        Expose("Landed", &Receiver::Landed);
        Expose("Fault", &Receiver::Fault);
        Expose("Restart", &Receiver::Restart);
    }
    void Landed() {
        heard.push_back("Landed@" + std::to_string(GetObject().GetComponent<Animator>()->StateTime()));
    }
    // Throws out of the event call; the Animator has to catch it, log it and go on with the next
    // event.
    void Fault() { throw std::runtime_error("event fault"); }
    // Changes the state from inside an event call, while the Animator is still going through the
    // clip's events.
    void Restart() {
        heard.push_back("Restart");
        GetObject().GetComponent<Animator>()->SetInteger("Position", 0);
    }
    std::vector<std::string> heard;
};

// The ball's states: "Idle" holds still; "Roll" moves from (0,0) to (100,0) over 1 s, fading in, and
// calls Landed at 0.5 s; "Drop" goes down at once. Position 1 rolls (from Idle only), 2 drops from
// anywhere, 0 goes back to Idle.
AnimatorControllerPtr BallController() {
    auto controller = std::make_shared<AnimatorController>();
    controller->parameters = {{"Position", 0}};
    AnimationClip idle;
    idle.duration = 1;
    // A single key holds its value for the whole clip.
    idle.anchoredPosition = {{0, {0, 0}}};
    AnimationClip roll;
    roll.duration = 1;
    roll.anchoredPosition = {{0, {0, 0}}, {1, {100, 0}}};
    roll.alpha = {{0, 0}, {1, 1}};
    roll.events = {{0.5f, "Landed"}};
    AnimationClip drop;
    drop.duration = 0.5f;
    drop.anchoredPosition = {{0, {0, -200}}};
    // The order matters: a test below reaches "Roll" as states[1].
    controller->states = {{"Idle", idle}, {"Roll", roll}, {"Drop", drop}};
    // Each row gives the state to leave, the state to enter, the parameter and its value. An empty
    // first name matches whatever state is current.
    controller->transitions = {
        {"Idle", "Roll", "Position", 1}, {"", "Drop", "Position", 2}, {"", "Idle", "Position", 0}};
    controller->entryState = "Idle";
    return controller;
}

class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        Object& ball = world.Spawn("Ball");
        // Receiver must sit on the same object as the Animator: events look for their operations
        // there, and Receiver finds the Animator through GetObject().
        receiver = &ball.AddComponent<Receiver>();
        animator = &ball.AddComponent<Animator>();
        animator->SetController(BallController());
        world.Step(Frame);
    }
    Vec2 Position() const { return animator->GetObject().GetPlacement().AnchoredPosition(); }
    void Steps(int count) {
        for (int i = 0; i < count; ++i)
            world.Step(Frame);
    }

    World world;
    // Both pointers are borrowed from the object in world and hold only while it lives.
    Receiver* receiver = nullptr;
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, AParameterValueTakesItsTransitionAtOnce) {
    EXPECT_EQ(animator->CurrentState(), "Idle");
    animator->SetInteger("Position", 1);
    // No step lies between the set and this check, so SetInteger itself must take the transition
    // and apply the first pose.
    EXPECT_EQ(animator->CurrentState(), "Roll");
    EXPECT_EQ(animator->GetInteger("Position"), 1);
    EXPECT_EQ(Position(), (Vec2{0, 0}));
    // "Roll" comes only from "Idle": from "Drop" the value changes the parameter and nothing else.
    animator->SetInteger("Position", 2);
    EXPECT_EQ(animator->CurrentState(), "Drop");
    EXPECT_EQ(Position(), (Vec2{0, -200}));
    animator->SetInteger("Position", 1);
    EXPECT_EQ(animator->CurrentState(), "Drop");
    EXPECT_EQ(animator->GetInteger("Position"), 1);
}

TEST_F(AnimatorTest, TheClipPlaysItsKeysOnScaledTimeAndHoldsTheLastPose) {
    animator->SetInteger("Position", 1);
    Steps(3);
    // Three steps are 0.3 s of a 1 s move, so x is 0.3 of 100.
    EXPECT_NEAR(Position().x, 30, 0.01f);
    // The fixture adds no CanvasGroup itself; the test relies on one being there once a clip with
    // alpha keys plays.
    EXPECT_NEAR(animator->GetObject().GetComponent<CanvasGroup>()->Alpha(), 0.3f, 0.01f);
    Time::SetTimeScale(0);
    // The world still steps, but at scale 0 no step adds clip time.
    Steps(5);
    EXPECT_NEAR(Position().x, 30, 0.01f);
    Time::SetTimeScale(1);
    // Ten more steps would bring the clip to 1.3 s. It does not loop, so time and pose stop at its
    // end, 1 s.
    Steps(10);
    EXPECT_NEAR(Position().x, 100, 0.01f);
    EXPECT_FLOAT_EQ(animator->StateTime(), 1);
}

TEST_F(AnimatorTest, AnEventCallsItsOperationInTheFrameThatReachesItsTime) {
    animator->SetInteger("Position", 1);
    Steps(4);
    EXPECT_TRUE(receiver->heard.empty()); // 0.4 s
    world.Step(Frame);
    ASSERT_EQ(receiver->heard.size(), 1u); // 0.5 s: exactly at the event's time
    EXPECT_EQ(receiver->heard[0].substr(0, 10), "Landed@0.5");
    Steps(10);
    EXPECT_EQ(receiver->heard.size(), 1u); // once per play of the clip
    // Entering the state again plays the event again.
    animator->SetInteger("Position", 0);
    // The way through "Idle" is needed, since "Roll" can be entered from there only. Six steps
    // then take the new play past 0.5 s.
    animator->SetInteger("Position", 1);
    Steps(6);
    EXPECT_EQ(receiver->heard.size(), 2u);
}

TEST_F(AnimatorTest, EventsWaitWhileTheGameIsPaused) {
    animator->SetInteger("Position", 1);
    // Stops at 0.4 s, one step short of the event, so that a single step after the pause reaches
    // it.
    Steps(4);
    Time::SetTimeScale(0);
    Steps(10);
    EXPECT_TRUE(receiver->heard.empty());
    Time::SetTimeScale(1);
    world.Step(Frame);
    EXPECT_EQ(receiver->heard.size(), 1u);
}

TEST_F(AnimatorTest, AnEventAtTimeZeroFiresOnTheFirstAdvanceAndALoopingClipRepeatsIt) {
    auto controller = std::make_shared<AnimatorController>();
    AnimationClip spin;
    spin.duration = 0.25f;
    spin.loop = true;
    spin.events = {{0, "Landed"}};
    // No entryState is set; the test relies on the only state being the one that plays.
    controller->states = {{"Spin", spin}};
    animator->SetController(controller);
    world.Step(Frame); // time 0 .. 0.1: the event at 0
    EXPECT_EQ(receiver->heard.size(), 1u);
    // With a length of 0.25 s the event falls due at 0, 0.25, 0.5 and 0.75 s, so 0.3 s has passed
    // two of them and 0.6 s three.
    Steps(2); // .. 0.3: the loop passed its end once
    EXPECT_EQ(receiver->heard.size(), 2u);
    Steps(3); // .. 0.6: and once more
    EXPECT_EQ(receiver->heard.size(), 3u);
}

TEST_F(AnimatorTest, AFaultInAnEventIsLoggedAndEndsThatEventOnly) {
    auto controller = std::make_shared<AnimatorController>();
    AnimationClip clip;
    clip.duration = 1;
    // All three share one time, so one step reaches them together. "Landed" stands after the
    // throwing event to show that the rest of the list still runs.
    clip.events = {{0.05f, "Fault"}, {0.05f, "Landed"}, {0.05f, "Missing"}};
    controller->states = {{"Only", clip}};
    animator->SetController(controller);
    LogCapture log;
    world.Step(Frame);
    EXPECT_EQ(receiver->heard.size(), 1u);
    const auto errors = log.Errors();
    // One error comes from the exception and one from the unknown name, in the order of the list.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("event fault"), std::string::npos);
    EXPECT_NE(errors[1].find("Missing"), std::string::npos);
}

TEST_F(AnimatorTest, AnEventThatChangesTheStateEndsTheOldClipsEvents) {
    auto controller = std::make_shared<AnimatorController>(*BallController());
    auto& roll = controller->states[1].clip;
    // Both events are due in the same step. "Restart" runs first and leaves "Roll", so "Landed"
    // belongs to a clip that no longer plays and is dropped.
    roll.events = {{0.5f, "Restart"}, {0.5f, "Landed"}};
    animator->SetController(controller);
    animator->SetInteger("Position", 1);
    Steps(5);
    EXPECT_EQ(receiver->heard, (std::vector<std::string>{"Restart"}));
    EXPECT_EQ(animator->CurrentState(), "Idle");
}

} // namespace
} // namespace Engine::Testing
