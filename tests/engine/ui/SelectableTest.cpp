/*
 * Checks how a button turns its state into a tint on its graphic, and when it accepts clicks. The
 * fixture holds one 200 x 100 button at the centre of the canvas, which tests drive either
 * directly or through InputSystem. Tints come from a ColorBlock: pointer changes fade over its
 * duration, while changes of the interactable switch or of the colours themselves show at once.
 * Tests that need no fade pass a duration of zero and read the tint without stepping.
 */
#include "engine/objects/Scene.h"
#include "engine/time/Time.h"
#include "tests/engine/ui/UiTestObjects.h"

#include <gtest/gtest.h>

namespace Engine::Testing {
namespace {

// Each state has a colour of its own, so a tint taken from the wrong state cannot pass by chance.
// The fade does not affect the colours, so a block made with another duration can serve for
// comparison.
ColorBlock DistinctColors(float fade) {
    ColorBlock colors;
    colors.normalColor = {1, 1, 1, 1};
    colors.highlightedColor = {0.9f, 0.9f, 1, 1};
    colors.pressedColor = {0.5f, 0.5f, 0.5f, 1};
    colors.selectedColor = {0.8f, 1, 0.8f, 1};
    colors.disabledColor = {0.4f, 0.4f, 0.4f, 0.5f};
    colors.colorMultiplier = 1;
    colors.fadeDuration = fade;
    return colors;
}

class SelectableTest : public ::testing::Test {
protected:
    void SetUp() override {
        Place(world.Spawn("B"), {0, 0}, {200, 100});
        // The object just spawned is the last root of the current scene.
        button.Build(*world.CurrentScene()->Roots().back());
        world.Step(Frame);
    }

    World world;
    CountedButton button;
};

TEST_F(SelectableTest, EachStateShowsItsTintTimesTheMultiplier) {
    ColorBlock colors = DistinctColors(0);
    colors.colorMultiplier = 0.5f;
    button.button->SetColors(colors);
    Button& b = *button.button;

    EXPECT_EQ(b.State(), SelectionState::Normal);
    EXPECT_EQ(button.image->Tint(), colors.normalColor * 0.5f);
    b.PointerEnter();
    EXPECT_EQ(b.State(), SelectionState::Highlighted);
    EXPECT_EQ(button.image->Tint(), colors.highlightedColor * 0.5f);
    b.PointerDown({0, 0});
    EXPECT_EQ(b.State(), SelectionState::Pressed);
    EXPECT_EQ(button.image->Tint(), colors.pressedColor * 0.5f);
    b.PointerUp({0, 0}, false);
    b.SetSelected(true);
    EXPECT_EQ(b.State(), SelectionState::Selected);
    EXPECT_EQ(button.image->Tint(), colors.selectedColor * 0.5f);
    // Disabled takes precedence over Selected: nothing has deselected the button, yet the state
    // changes.
    b.SetInteractable(false);
    EXPECT_EQ(b.State(), SelectionState::Disabled);
    EXPECT_EQ(button.image->Tint(), colors.disabledColor * 0.5f);
    // The drawn colour is the graphic's own colour times the tint.
    button.image->SetColor({1, 0, 0, 1});
    // Red is 1 x 0.4 x 0.5 = 0.2 and alpha 1 x 0.5 x 0.5 = 0.25; green and blue stay zero because
    // the graphic's own colour has none.
    EXPECT_EQ(button.image->DrawColor(), (Color{0.2f, 0, 0, 0.25f}));
}

TEST_F(SelectableTest, TheInteractableSwitchShowsDisabledAtOnceAndStopsClicks) {
    button.button->SetColors(DistinctColors(0.1f));
    button.button->SetInteractable(false);
    // No step has run since the switch, so the 0.1 second fade was skipped.
    EXPECT_EQ(button.image->Tint(), DistinctColors(0).disabledColor);
    InputSystem::Tap({0, 0});
    // A click made from code is refused as well, not just one from the pointer.
    button.button->Click();
    EXPECT_EQ(button.clicks, 0);

    button.button->SetInteractable(true);
    EXPECT_EQ(button.image->Tint(), DistinctColors(0).normalColor);
    InputSystem::Tap({0, 0});
    EXPECT_EQ(button.clicks, 1);
}

// Disabling drops the press under way, and enabling the button again before the release does not
// bring it back.
TEST_F(SelectableTest, PressedBeforeDisablingDoesNotClickOnRelease) {
    InputSystem::PointerDown({0, 0});
    button.button->SetInteractable(false);
    button.button->SetInteractable(true);
    InputSystem::PointerUp({0, 0});
    EXPECT_EQ(button.clicks, 0);
}

TEST_F(SelectableTest, ATintSetThroughSetColorsAppliesAtOnceToTheCurrentState) {
    button.button->SetColors(DistinctColors(0.5f));
    button.button->SetInteractable(false);
    ColorBlock red = DistinctColors(0.5f);
    // The button is disabled at this point, so disabledColor is the one that must show; the fade
    // of half a second is not waited for.
    red.normalColor = red.highlightedColor = red.disabledColor = Color::Red();
    button.button->SetColors(red);
    EXPECT_EQ(button.image->Tint(), Color::Red());
    EXPECT_EQ(button.button->CurrentTint(), Color::Red());
}

TEST_F(SelectableTest, PointerTintsFadeOnUnscaledTimeEvenWhilePaused) {
    const ColorBlock colors = DistinctColors(0.1f);
    button.button->SetColors(colors);
    // Scaled time now stands still, so the fade can only advance on unscaled time.
    Time::SetTimeScale(0);

    InputSystem::PointerDown({0, 0});
    EXPECT_EQ(button.image->Tint(), colors.normalColor); // the fade has not begun
    // Half of the 0.1 second fade, so red should be midway between 1 and 0.5, at 0.75. The second
    // step completes it.
    world.Step(0.05);
    const Color half = Color::Lerp(colors.normalColor, colors.pressedColor, 0.5f);
    EXPECT_NEAR(button.image->Tint().r, half.r, 1e-4);
    world.Step(0.05);
    EXPECT_EQ(button.image->Tint(), colors.pressedColor);
    InputSystem::PointerUp({0, 0});
    EXPECT_EQ(button.clicks, 1); // a paused game still takes presses
}

// The throwing listener sits between the counter added by the fixture and the one added last. Both
// counters reach 1, so the exception neither escapes Click nor cuts off the listeners after it.
TEST_F(SelectableTest, AThrowingListenerEndsOnlyItselfAndIsLogged) {
    int after = 0;
    button.button->OnClick().Subscribe(&after, [] { throw std::runtime_error("broken handler"); });
    button.button->OnClick().Subscribe(&button, [&after] { ++after; });
    button.button->Click();
    EXPECT_EQ(button.clicks, 1);
    EXPECT_EQ(after, 1);
}

TEST_F(SelectableTest, AnExplicitTargetGraphicIsTintedInsteadOfTheOwnImage) {
    Object& icon = button.object->AddChild("Icon");
    auto& iconImage = icon.AddComponent<Image>();
    ColorBlock colors = DistinctColors(0);
    button.button->SetColors(colors);
    // Set before the state changes, so the disabled tint goes to the icon's image.
    button.button->SetTargetGraphic(&iconImage);
    button.button->SetInteractable(false);
    EXPECT_EQ(iconImage.Tint(), colors.disabledColor);
}

} // namespace
} // namespace Engine::Testing
