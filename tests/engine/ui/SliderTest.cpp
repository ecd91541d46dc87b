/*
 * Checks a slider's value against pointer input, direct setters and a list of stops, and checks
 * that its fill and knob follow. A pointer's x is turned into a fraction of the track and then
 * into the range, so x = 0 gives 5 of 0..10. Changes by pointer or by SetValue are recorded in a
 * list that the silent setter must leave untouched.
 */
#include "engine/ui/Slider.h"

#include "tests/engine/ui/UiTestObjects.h"

#include <gtest/gtest.h>
#include <vector>

namespace Engine::Testing {
namespace {

// A track 400 units wide from x = -200 to 200, with a fill and a knob, range 0..10.
class SliderTest : public ::testing::Test {
protected:
    void SetUp() override {
        Object& track = Place(world.Spawn("Volume"), {0, 0}, {400, 40});
        track.AddComponent<Image>();
        fill = &track.AddChild("Fill");
        // The fill's own size is zero because its width comes from its anchors, which the slider
        // moves with the value.
        fill->GetPlacement().SetSize({0, 0});
        fill->AddComponent<Image>();
        knob = &track.AddChild("Handle");
        knob->GetPlacement().SetSize({40, 40});
        knob->AddComponent<Image>();
        slider = &track.AddComponent<Slider>();
        slider->SetRange(0, 10);
        slider->SetFillRect(fill);
        slider->SetHandleRect(knob);
        // Subscribed after the range and the parts are set, so nothing raised during the setup
        // gets into the list.
        slider->OnValueChanged().Subscribe(this, [this](float value) { heard.push_back(value); });
        world.Step(Frame);
    }

    World world;
    Slider* slider = nullptr;
    Object* fill = nullptr;
    Object* knob = nullptr;
    std::vector<float> heard;
};

TEST_F(SliderTest, PressAndDragFollowThePointerAndClampAtTheEnds) {
    // 100 units from the left end of a track of 400 is a quarter, hence 2.5 of 10.
    InputSystem::PointerDown({-100, 0});
    EXPECT_FLOAT_EQ(slider->Value(), 2.5f);
    InputSystem::PointerMove({100, 30}); // drifting off the track vertically still drags
    EXPECT_FLOAT_EQ(slider->Value(), 7.5f);
    InputSystem::PointerMove({900, 0});
    EXPECT_FLOAT_EQ(slider->Value(), 10);
    InputSystem::PointerUp({900, 0});
    InputSystem::PointerMove({-200, 0}); // released: moving no longer drags
    EXPECT_FLOAT_EQ(slider->Value(), 10);
    // One entry for each change of value; neither the release nor the move after it adds another.
    EXPECT_EQ(heard, (std::vector<float>{2.5f, 7.5f, 10}));
}

TEST_F(SliderTest, TheFillAndKnobFollowTheValue) {
    InputSystem::Tap({0, 0});
    EXPECT_FLOAT_EQ(fill->GetPlacement().AnchorMax().x, 0.5f);
    EXPECT_FLOAT_EQ(knob->GetPlacement().AnchorMin().x, 0.5f);
    EXPECT_NEAR(knob->GetPlacement().WorldPosition().x, 0, 0.01f);
    // The silent setter skips the listeners but still moves the fill and the knob: at 10 the knob
    // stands at the right end and the fill is as wide as the track.
    slider->SetValueWithoutNotify(10);
    EXPECT_NEAR(knob->GetPlacement().WorldPosition().x, 200, 0.01f);
    EXPECT_NEAR(fill->GetPlacement().WorldRect().width, 400, 0.01f);
}

TEST_F(SliderTest, TheSilentSetterChangesTheValueAndFiresNothing) {
    slider->SetValueWithoutNotify(4);
    EXPECT_FLOAT_EQ(slider->Value(), 4);
    // The silent setter clamps to the range too: 40 becomes 10.
    slider->SetValueWithoutNotify(40);
    EXPECT_FLOAT_EQ(slider->Value(), 10);
    EXPECT_TRUE(heard.empty());
    slider->SetValue(3);
    slider->SetValue(3); // no change, no call
    EXPECT_EQ(heard, (std::vector<float>{3}));
}

TEST_F(SliderTest, WholeNumbersRoundTheDraggedValue) {
    slider->SetWholeNumbers(true);
    // Drops anything raised by the switch to whole numbers, so that only the tap is counted.
    heard.clear();
    InputSystem::Tap({-100 + 6, 0}); // 2.65 of 10
    EXPECT_FLOAT_EQ(slider->Value(), 3);
    EXPECT_EQ(heard, (std::vector<float>{3}));
}

TEST_F(SliderTest, ANonInteractableSliderIgnoresThePointer) {
    // The value starts in the middle, so a press at either end would show as 0 or 10.
    slider->SetValueWithoutNotify(5);
    slider->SetInteractable(false);
    InputSystem::PointerDown({-200, 0});
    InputSystem::PointerMove({200, 0});
    InputSystem::PointerUp({200, 0});
    EXPECT_FLOAT_EQ(slider->Value(), 5);
    EXPECT_TRUE(heard.empty());
}

// Stops 1, 2, 6 and 8 stand a third of the track apart, whatever their values.
TEST_F(SliderTest, StopsStandEvenlyAlongTheTrackAndAPointerPicksTheNearest) {
    slider->SetStops({1, 2, 6, 8});
    // Places the knob through the silent setter and returns its world x, which shows the mapping
    // from value to position.
    const auto knobAt = [&](float value) {
        slider->SetValueWithoutNotify(value);
        return knob->GetPlacement().WorldPosition().x;
    };
    EXPECT_NEAR(knobAt(1), -200, 0.01f);
    EXPECT_NEAR(knobAt(2), -200 + 400.0f / 3, 0.01f);
    // The value 4 is midway between the stops 2 and 6, which stand at one third and two thirds of
    // the track, so the knob is at its centre.
    EXPECT_NEAR(knobAt(4), 0, 0.01f) << "halfway between two stops";
    EXPECT_NEAR(knobAt(8), 200, 0.01f);
    EXPECT_NEAR(knobAt(0.5f), -200, 0.01f) << "before the first stop, at the track's start";
    EXPECT_NEAR(knobAt(9), 200, 0.01f) << "past the last, at its end";

    // The stops stand at about -200, -67, 67 and 200, so the nearest one changes at about -133, 0
    // and 133. Thus -120 picks 2 and 40 picks 6, while -190 gives 0 rather than 1 and 150 gives 10
    // rather than 8.
    struct Case {
        float x;
        float value;
    };
    // Middle stops give their own values; the ends give the range's.
    for (const Case& c : {Case{-190, 0}, Case{-120, 2}, Case{-80, 2}, Case{40, 6}, Case{120, 6},
                          Case{150, 10}, Case{199, 10}}) {
        // Starts each case from 5, a value that no row expects, so a tap that did nothing would
        // fail.
        slider->SetValueWithoutNotify(5);
        InputSystem::Tap({c.x, 0});
        EXPECT_FLOAT_EQ(slider->Value(), c.value) << "tap at " << c.x;
    }
}

} // namespace
} // namespace Engine::Testing
