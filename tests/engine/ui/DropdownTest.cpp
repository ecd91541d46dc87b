#include "engine/ui/Dropdown.h"

#include "engine/objects/Object.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestObjects.h"

#include <gtest/gtest.h>
#include <vector>

namespace Engine::Testing {
namespace {

// A drop-down of three options with a caption, and a button drawn after it (on top) just below
// it, where the open list will lie.
class DropdownTest : public ::testing::Test {
protected:
    void SetUp() override {
        Object& object = Place(world.Spawn("Speed"), {0, 200}, {300, 80});
        object.AddComponent<Image>();
        dropdown = &object.AddComponent<Dropdown>();
        Object& label = object.AddChild("Label");
        label.GetPlacement().Fill();
        caption = &label.AddComponent<Text>();
        dropdown->SetCaption(caption);
        dropdown->SetOptions({"EASY", "MEDIUM", "EXPERT"});
        dropdown->OnValueChanged().Subscribe(this, [this](int value) { heard.push_back(value); });
        below.Build(Place(world.Spawn("Below"), {0, 40}, {300, 200}));
        world.Step(Frame);
    }

    // The centre of option i of the open list (items are as tall as the control, below it).
    static Vec2 Option(int i) { return {0, 200 - 40 - 80 * static_cast<float>(i) - 40}; }

    World world;
    Dropdown* dropdown = nullptr;
    Text* caption = nullptr;
    CountedButton below;
    std::vector<int> heard;
};

TEST_F(DropdownTest, ATapOpensTheListAndATapOnAnOptionPicksItAndCloses) {
    EXPECT_EQ(caption->GetText(), "EASY");
    InputSystem::Tap({0, 200});
    ASSERT_TRUE(dropdown->IsOpen());
    ASSERT_NE(dropdown->List(), nullptr);

    InputSystem::Tap(Option(2));
    EXPECT_EQ(dropdown->Value(), 2);
    EXPECT_EQ(caption->GetText(), "EXPERT");
    EXPECT_EQ(heard, (std::vector<int>{2}));
    EXPECT_FALSE(dropdown->IsOpen());
    EXPECT_EQ(dropdown->List(), nullptr);
    // The list lay over the later button: it never saw the tap.
    EXPECT_EQ(below.clicks, 0);
}

TEST_F(DropdownTest, ATapOutsideTheOpenListClosesItAndReachesNothingElse) {
    InputSystem::Tap({0, 200});
    InputSystem::Tap({700, -400});
    EXPECT_FALSE(dropdown->IsOpen());
    EXPECT_EQ(dropdown->Value(), 0);
    EXPECT_TRUE(heard.empty());
    world.Step(Frame);
    // Closed, the button beneath takes taps again.
    InputSystem::Tap(Option(1));
    EXPECT_EQ(below.clicks, 1);
    EXPECT_EQ(dropdown->Value(), 0);
}

TEST_F(DropdownTest, AStyledListKeepsItsItemsInsideItsBorderAndApartFromTheControl) {
    Dropdown::ListStyle style;
    style.padding = 10;
    style.gap = 8;
    dropdown->SetListStyle(style);
    InputSystem::Tap({0, 200});
    ASSERT_NE(dropdown->List(), nullptr);
    const Object& panel = *dropdown->List()->Find("Panel");
    const Rect list = panel.GetPlacement().WorldRect();
    // The control spans y 160..240; the list hangs 8 below it, three items and the padding tall.
    EXPECT_FLOAT_EQ(list.y + list.height, 160 - 8);
    EXPECT_FLOAT_EQ(list.height, 3 * 80 + 2 * 10);
    for (const char* name : {"Item 0", "Item 2"}) {
        const Rect item = panel.Find(name)->GetPlacement().WorldRect();
        EXPECT_FLOAT_EQ(item.x, list.x + 10) << name;
        EXPECT_FLOAT_EQ(item.width, list.width - 20) << name;
        EXPECT_GE(item.y, list.y + 10) << name;
        EXPECT_LE(item.y + item.height, list.y + list.height - 10) << name;
    }
    // Its options still take their taps where they now lie.
    InputSystem::Tap({0, 160 - 8 - 10 - 80 - 40});
    EXPECT_EQ(dropdown->Value(), 1);
}

TEST_F(DropdownTest, PickingTheChosenOptionAgainFiresNothing) {
    InputSystem::Tap({0, 200});
    InputSystem::Tap(Option(0));
    EXPECT_FALSE(dropdown->IsOpen());
    EXPECT_TRUE(heard.empty());
}

TEST_F(DropdownTest, TheSilentSetterMovesTheCaptionOnly) {
    dropdown->SetValueWithoutNotify(1);
    EXPECT_EQ(dropdown->Value(), 1);
    EXPECT_EQ(caption->GetText(), "MEDIUM");
    dropdown->SetValueWithoutNotify(9); // clamped to the last option
    EXPECT_EQ(dropdown->Value(), 2);
    EXPECT_TRUE(heard.empty());
    dropdown->SetValue(0);
    EXPECT_EQ(heard, (std::vector<int>{0}));
}

TEST_F(DropdownTest, ANonInteractableDropdownDoesNotOpen) {
    dropdown->SetInteractable(false);
    InputSystem::Tap({0, 200});
    EXPECT_FALSE(dropdown->IsOpen());
    EXPECT_EQ(below.clicks, 0);
}

TEST_F(DropdownTest, HidingTheControlClosesItsList) {
    InputSystem::Tap({0, 200});
    ASSERT_TRUE(dropdown->IsOpen());
    dropdown->GetObject().SetActive(false);
    EXPECT_FALSE(dropdown->IsOpen());
    EXPECT_EQ(InputSystem::HitTest(Option(1)), below.object);
}

} // namespace
} // namespace Engine::Testing
