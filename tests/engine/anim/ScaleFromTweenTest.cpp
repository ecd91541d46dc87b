/*
 * Checks tweens that put an object at a given scale and bring it back to its own. The fixture
 * spawns a card; a test starts a tween with Tween::ScaleFrom, steps the world by 0.1 s at a time
 * and reads the x scale, which stands for the whole scale in nearly every check.
 */
#include "engine/anim/ScaleFromTween.h"

#include "engine/anim/Ease.h"
#include "engine/anim/Tween.h"
#include "engine/objects/Object.h"
#include "engine/objects/World.h"
#include "engine/time/Time.h"

#include <gtest/gtest.h>

namespace Engine::Testing {
namespace {

constexpr double Frame = 0.1;

class ScaleFromTweenTest : public ::testing::Test {
protected:
    void SetUp() override {
        card = &world.Spawn("Card");
        // A scale other than 1 tells a return to the card's own scale from a return to the default
        // one.
        card->GetPlacement().SetLocalScale({0.8f, 0.8f, 1});
        world.Step(Frame);
    }
    float ScaleX() const { return card->GetPlacement().LocalScale().x; }

    World world;
    Object* card = nullptr;
};

TEST_F(ScaleFromTweenTest, GrowsFromTheGivenScaleToTheObjectsOwnWithAnEaseOut) {
    Tween::ScaleFrom(*card, {.from = {0, 0, 0}, .time = 1});
    // No step has run yet: ScaleFrom itself applies the starting scale, so the card is not seen at
    // full size first.
    EXPECT_FLOAT_EQ(ScaleX(), 0);
    world.Step(Frame);
    world.Step(Frame);
    // The default ease-out is ahead of a straight line: past 20% of the way after 20% of the time.
    const float linear = 0.8f * 0.2f;
    // By the usual cubic, 1 - 0.8^3 = 0.488 of the way is done, so x is about 0.39 against 0.16 on
    // a straight line.
    EXPECT_NEAR(ScaleX(), 0.8f * ApplyEase(Ease::OutCubic, 0.2f), 1e-4f);
    EXPECT_GT(ScaleX(), linear);
    for (int i = 0; i < 8; ++i)
        world.Step(Frame);
    EXPECT_FLOAT_EQ(ScaleX(), 0.8f);
    EXPECT_FLOAT_EQ(card->GetPlacement().LocalScale().z, 1);
    EXPECT_FALSE(card->GetComponent<ScaleFromTween>()->Running());
}

TEST_F(ScaleFromTweenTest, StandsStillWhileTheTimeScaleIsZero) {
    Tween::ScaleFrom(*card, {.from = {0.5f, 0.5f, 1}, .time = 0.5f, .ease = Ease::Linear});
    world.Step(Frame);
    world.Step(Frame);
    const float before = ScaleX();
    // Two fifths of the way from 0.5 to 0.8 is 0.62.
    EXPECT_NEAR(before, 0.5f + 0.3f * 0.4f, 1e-4f); // 0.2 s of 0.5 s
    Time::SetTimeScale(0);
    for (int i = 0; i < 20; ++i)
        world.Step(Frame);
    EXPECT_FLOAT_EQ(ScaleX(), before);
    Time::SetTimeScale(1);
    // Three steps cover the remaining 0.3 s; the fourth leaves room for rounding.
    for (int i = 0; i < 4; ++i)
        world.Step(Frame);
    EXPECT_FLOAT_EQ(ScaleX(), 0.8f);
}

TEST_F(ScaleFromTweenTest, ATweenStartedAgainMidwayStillEndsAtTheOwnScale) {
    Tween::ScaleFrom(*card, {.from = {0, 0, 0}, .time = 1});
    world.Step(Frame);
    world.Step(Frame);
    // The card is at about 0.39 here. The second tween must keep the 0.8 from before the first one
    // as its goal, or the card would stay small.
    Tween::ScaleFrom(*card, {.from = {0, 0, 0}, .time = 0.3f});
    for (int i = 0; i < 4; ++i)
        world.Step(Frame);
    EXPECT_FLOAT_EQ(ScaleX(), 0.8f);
}

TEST_F(ScaleFromTweenTest, AZeroTimeTweenEndsAtOnceAndAHiddenObjectsTweenWaits) {
    Tween::ScaleFrom(*card, {.from = {0, 0, 0}, .time = 0});
    EXPECT_FLOAT_EQ(ScaleX(), 0.8f);

    Tween::ScaleFrom(*card, {.from = {0, 0, 0}, .time = 0.2f});
    card->SetActive(false);
    // Five steps are more than the tween's 0.2 s, so a scale still at 0 shows that no time passed
    // for the inactive card.
    for (int i = 0; i < 5; ++i)
        world.Step(Frame);
    EXPECT_FLOAT_EQ(ScaleX(), 0);
    card->SetActive(true);
    for (int i = 0; i < 4; ++i)
        world.Step(Frame);
    EXPECT_FLOAT_EQ(ScaleX(), 0.8f);
}

} // namespace
} // namespace Engine::Testing
