/*
 * Sends taps, presses, moves and releases to the static InputSystem and checks which object or
 * control answers them. Points are in the same canvas coordinates that place the buttons, so a
 * button centred at (0, 0) and 200 x 100 in size spans x -100..100 and y -50..50. The button tests
 * build their objects, step the world one frame and only then send input. Results are read from
 * click counters, selection states, tints or a direct hit test.
 */
#include "engine/core/ChangeTracker.h"
#include "engine/ui/Overlay.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestObjects.h"

#include <gtest/gtest.h>

namespace Engine::Testing {
namespace {

class InputSystemTest : public ::testing::Test {
protected:
    // Sizes the object, then gives it an image, a button and a click counter. The returned
    // reference stays valid when further buttons are added, so a test can hold several at once.
    CountedButton& AddButton(Object& object, Vec2 centre, Vec2 size = {200, 100}) {
        Place(object, centre, size);
        _buttons.emplace_back(std::make_unique<CountedButton>());
        _buttons.back()->Build(object);
        return *_buttons.back();
    }

    World world;
    // Held by pointer because each click listener captured the address of its CountedButton; a
    // vector of plain values would move them as it grew and leave the listeners pointing at the
    // old places.
    std::vector<std::unique_ptr<CountedButton>> _buttons;
};

TEST_F(InputSystemTest, TapOnAButtonClicksItOnceAndTapsElsewhereDoNothing) {
    CountedButton& play = AddButton(world.Spawn("Play"), {0, 0});
    world.Step(Frame);

    // The button reaches from -100 to 100 across, so (10, 10) is well inside and x = 101 below is
    // the first whole unit outside.
    InputSystem::Tap({10, 10});
    EXPECT_EQ(play.clicks, 1);
    InputSystem::Tap({500, 400});
    InputSystem::Tap({101, 0}); // just past the right edge
    EXPECT_EQ(play.clicks, 1);
    EXPECT_EQ(InputSystem::HitTest({500, 400}), nullptr);
}

TEST_F(InputSystemTest, AHitMarginWidensWhereAGraphicTakesThePointerAtItsWorldScale) {
    Object& half = world.Spawn("Half");
    half.GetPlacement().SetLocalScale({0.5f, 0.5f, 1});
    // 200 x 100 at half scale: 100 x 50 on the canvas, and the margin of 20 x 10 is 10 x 5 there.
    CountedButton& a = AddButton(half.AddChild("A"), {0, 0});
    a.image->SetHitMargin({20, 10});
    world.Step(Frame);
    // Half the scaled size plus the scaled margin gives the reach from the centre: 50 + 10 = 60
    // across and 25 + 5 = 30 up and down. The points lie one unit to either side of those limits,
    // save for (49, 0), which is on the image itself.
    const struct {
        Vec2 point;
        bool hit;
    } cases[] = {{{49, 0}, true}, {{59, 0}, true},  {{61, 0}, false}, {{-59, 0}, true},
                 {{0, 29}, true}, {{0, 31}, false}, {{0, -29}, true}, {{0, -31}, false}};
    // The comparison yields true only when the button's own object is hit, and that must match the
    // row's flag; the point is printed to tell the rows apart.
    for (const auto& c : cases)
        EXPECT_EQ(InputSystem::HitTest(c.point) == a.object, c.hit) << c.point.x << "," << c.point.y;
}

// A click needs the press and the release on the same button. A release on B after a press on A
// counts for neither, and nor does a release on B after a press on empty canvas.
TEST_F(InputSystemTest, ReleaseDecidesTheClick) {
    CountedButton& a = AddButton(world.Spawn("A"), {-300, 0});
    CountedButton& b = AddButton(world.Spawn("B"), {300, 0});
    world.Step(Frame);

    struct Case {
        const char* name;
        Vec2 down;
        Vec2 up;
        int clicksA;
        int clicksB;
    };
    const Case cases[] = {
        {"down and up on A", {-300, 0}, {-290, 10}, 1, 0},
        {"down on A, up outside", {-300, 0}, {0, 400}, 0, 0},
        {"down on A, up on B", {-300, 0}, {300, 0}, 0, 0},
        {"down outside, up on B", {0, 400}, {300, 0}, 0, 0},
    };
    for (const Case& c : cases) {
        // The buttons live through the whole loop, so the counters start again from zero for each
        // case.
        a.clicks = b.clicks = 0;
        InputSystem::PointerDown(c.down);
        InputSystem::PointerMove(c.up);
        InputSystem::PointerUp(c.up);
        EXPECT_EQ(a.clicks, c.clicksA) << c.name;
        EXPECT_EQ(b.clicks, c.clicksB) << c.name;
    }
}

// Leaving the button during a press only suspends it: the state falls back to Normal while the
// pointer is away, returns to Pressed when it comes back, and the release then clicks.
TEST_F(InputSystemTest, DraggingOffAndBackOnStillClicks) {
    CountedButton& a = AddButton(world.Spawn("A"), {0, 0});
    world.Step(Frame);
    InputSystem::PointerDown({0, 0});
    InputSystem::PointerMove({0, 400});
    EXPECT_EQ(a.button->State(), SelectionState::Normal);
    InputSystem::PointerMove({5, 5});
    EXPECT_EQ(a.button->State(), SelectionState::Pressed);
    InputSystem::PointerUp({5, 5});
    EXPECT_EQ(a.clicks, 1);
}

// Dim is spawned after the button and fills the canvas, so it lies on top. It has no control of
// its own, yet its image still takes the tap, half transparent as it is.
TEST_F(InputSystemTest, ACoveringImageBlocksEverythingBeneath) {
    CountedButton& under = AddButton(world.Spawn("Under"), {0, 0});
    Object& dim = world.Spawn("Dim");
    dim.GetPlacement().Fill();
    dim.AddComponent<Image>().SetColor({0, 0, 0, 0.5f});
    world.Step(Frame);

    InputSystem::Tap({0, 0});
    EXPECT_EQ(under.clicks, 0);
    EXPECT_EQ(InputSystem::HitTest({0, 0}), &dim);

    // Once the surface is hidden, or stops taking the pointer, the button answers again.
    dim.SetActive(false);
    InputSystem::Tap({0, 0});
    EXPECT_EQ(under.clicks, 1);
    // Shown again, so that the raycast switch alone lets the next tap through to the button.
    dim.SetActive(true);
    dim.GetComponent<Image>()->SetRaycastTarget(false);
    InputSystem::Tap({0, 0});
    EXPECT_EQ(under.clicks, 2);
}

// Disabling a control does not make it a hole: it still takes the pointer within its own 100 x 50
// area, and the button beneath hears nothing there.
TEST_F(InputSystemTest, ANonInteractableControlOnTopSwallowsTheTap) {
    CountedButton& under = AddButton(world.Spawn("Under"), {0, 0});
    CountedButton& over = AddButton(world.Spawn("Over"), {0, 0}, {100, 50});
    world.Step(Frame);
    over.button->SetInteractable(false);

    InputSystem::Tap({0, 0});
    EXPECT_EQ(under.clicks, 0);
    EXPECT_EQ(over.clicks, 0);
    InputSystem::Tap({80, 40}); // outside the small one, inside the big one
    EXPECT_EQ(under.clicks, 1);
}

TEST_F(InputSystemTest, LaterSiblingsAndChildrenAreOnTop) {
    Object& panel = world.Spawn("Panel");
    Place(panel, {0, 0}, {800, 600});
    // This button sits on the panel itself, so its image is drawn beneath both children.
    CountedButton& back = AddButton(panel, {0, 0}, {800, 600});
    CountedButton& first = AddButton(panel.AddChild("First"), {0, 0});
    // First spans x -100..100 and Second x -50..150. They overlap from -50 to 100, which makes x =
    // 60 a contest and x = -80 a point of First alone.
    CountedButton& second = AddButton(panel.AddChild("Second"), {50, 0});
    world.Step(Frame);

    InputSystem::Tap({60, 0});     // both children cover it; the later one is on top
    InputSystem::Tap({-80, 0});    // only the first child
    InputSystem::Tap({-300, 200}); // only the panel
    EXPECT_EQ(second.clicks, 1);
    EXPECT_EQ(first.clicks, 1);
    EXPECT_EQ(back.clicks, 1);
}

TEST_F(InputSystemTest, ALabelPassesItsTapToItsButton) {
    CountedButton& button = AddButton(world.Spawn("Button"), {0, 0});
    Object& label = button.object->AddChild("Label");
    label.GetPlacement().Fill();
    label.AddComponent<Text>().SetText("PLAY");
    Object& icon = button.object->AddChild("Icon");
    Place(icon, {0, 0}, {40, 40});
    icon.AddComponent<Image>();
    world.Step(Frame);

    // The icon reaches only 20 units from the centre, so at x = 60 the label is the only child
    // over the button.
    InputSystem::Tap({60, 0});
    InputSystem::Tap({0, 0}); // on the icon, whose nearest control is the button
    EXPECT_EQ(button.clicks, 2);
}

TEST_F(InputSystemTest, AClippingParentHidesItsChildrenOutsideIt) {
    Object& viewport = world.Spawn("Viewport");
    Place(viewport, {0, 0}, {200, 200});
    viewport.AddComponent<Image>().SetClipsChildren(true);
    // The row spans y 50..250 while the viewport ends at y = 100, so only the strip from 50 to 100
    // can be tapped.
    CountedButton& inside = AddButton(viewport.AddChild("Row"), {0, 150}, {200, 200});
    world.Step(Frame);

    InputSystem::Tap({0, 200}); // the row reaches here, the viewport does not
    EXPECT_EQ(inside.clicks, 0);
    InputSystem::Tap({0, 80});
    EXPECT_EQ(inside.clicks, 1);
}

TEST_F(InputSystemTest, OverlaysAreTestedBeforeEverythingElse) {
    Object& early = world.Spawn("Early");
    CountedButton& popup = AddButton(early.AddChild("Popup"), {0, 0});
    // Popup hangs under the root spawned first, so by drawing order alone Late would cover it; the
    // Overlay component is what puts it in front.
    popup.object->AddComponent<Overlay>();
    CountedButton& late = AddButton(world.Spawn("Late"), {0, 0});
    world.Step(Frame);

    InputSystem::Tap({0, 0});
    EXPECT_EQ(popup.clicks, 1);
    EXPECT_EQ(late.clicks, 0);
    // Stops the test here if the list is empty, since the next line reads its first entry.
    ASSERT_EQ(Overlay::Collect().size(), 1u);
    EXPECT_EQ(Overlay::Collect()[0], popup.object);
}

TEST_F(InputSystemTest, HoverAndPressTintTheButton) {
    CountedButton& b = AddButton(world.Spawn("B"), {0, 0});
    ColorBlock colors;
    // With no fade a new tint is there as soon as the state changes, so it can be read after each
    // pointer event without stepping the world.
    colors.fadeDuration = 0;
    b.button->SetColors(colors);
    world.Step(Frame);

    InputSystem::PointerMove({0, 0});
    EXPECT_EQ(b.image->Tint(), colors.highlightedColor);
    InputSystem::PointerDown({0, 0});
    EXPECT_EQ(b.image->Tint(), colors.pressedColor);
    InputSystem::PointerUp({0, 0});
    EXPECT_EQ(b.image->Tint(), colors.highlightedColor);
    InputSystem::PointerMove({600, 0});
    EXPECT_EQ(b.image->Tint(), colors.normalColor);
    // A tap, as a finger makes, leaves nothing highlighted.
    InputSystem::Tap({0, 0});
    EXPECT_EQ(b.image->Tint(), colors.normalColor);
}

// The button's object is destroyed from inside its own click, while that click is still being
// delivered. The counter belongs to the fixture and not to the world, so it can still be read once
// the object is gone.
TEST_F(InputSystemTest, AClickThatDestroysItsButtonIsSafe) {
    CountedButton& b = AddButton(world.Spawn("B"), {0, 0});
    b.button->OnClick().Subscribe(&b, [&b] { b.object->Destroy(); });
    world.Step(Frame);
    InputSystem::Tap({0, 0});
    // Gives the destruction a frame to finish before the spot is tested again.
    world.Step(Frame);
    EXPECT_EQ(b.clicks, 1);
    EXPECT_EQ(InputSystem::HitTest({0, 0}), nullptr);
    InputSystem::Tap({0, 0});
    EXPECT_EQ(b.clicks, 1);
}

TEST_F(InputSystemTest, BackRaisesOnBack) {
    int backs = 0;
    InputSystem::OnBack().Subscribe(&backs, [&backs] { ++backs; });
    InputSystem::Back();
    // The listener holds a reference to a local and InputSystem is static, so it must be removed
    // before the test returns. The second Back shows that it is gone.
    InputSystem::OnBack().Unsubscribe(&backs);
    InputSystem::Back();
    EXPECT_EQ(backs, 1);
}

} // namespace
} // namespace Engine::Testing
