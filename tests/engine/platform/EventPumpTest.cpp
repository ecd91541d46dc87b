/*
 * Feeds hand-made SDL events straight to EventPump::Handle on a headless display and checks what
 * comes out: button clicks, back actions, the quit request and redraws. Open builds a display,
 * world, presenter and pump around one counted button and must run before any event is handled.
 * The pump is built on the display and the presenter, so TearDown releases the four in reverse
 * order.
 */
#include "engine/platform/EventPump.h"

#include "engine/objects/World.h"
#include "engine/platform/Display.h"
#include "engine/platform/FramePresenter.h"
#include "engine/ui/CachedGroup.h"
#include "tests/engine/ui/UiTestObjects.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <memory>

namespace Engine::Testing {
namespace {

// SDL gives finger positions as fractions of the window from 0 to 1, unlike the pixels of mouse
// events. The default touch id only has to differ from SDL_MOUSE_TOUCHID, which marks touches made
// from a mouse.
SDL_Event Finger(Uint32 type, float x, float y, SDL_FingerID finger = 1, SDL_TouchID touch = 7) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.touchId = touch;
    event.tfinger.fingerId = finger;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

// A which of SDL_TOUCH_MOUSEID marks an event that SDL made from a touch; the default 0 stands for
// a real mouse.
SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event event{};
    event.type = type;
    event.button.which = which;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = x;
    event.button.y = y;
    return event;
}

SDL_Event Key(SDL_Keycode key, bool repeat = false) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    event.key.repeat = repeat ? 1 : 0;
    return event;
}

// A headless output of the given size with one button; events go straight to the pump.
class EventPumpTest : public ::testing::Test {
protected:
    void Open(int width, int height, Vec2 buttonCentre) {
        // Input state is static and outlasts the fixture, so a press or subscriber left by an
        // earlier test or case is dropped first.
        InputSystem::Reset();
        display = std::make_unique<Display>(Display::Mode::Headless, width, height);
        world = std::make_unique<World>();
        presenter = std::make_unique<FramePresenter>(*display);
        pump = std::make_unique<EventPump>(*display, *presenter);
        display->RefreshOutputSize();
        // The member is reused by each Open; a fresh value clears the click count and the pointers
        // into the previous world.
        button = {};
        button.Build(Place(world->Spawn("Button"), buttonCentre, {100, 100}));
        // One frame passes before any event, so the button has had its first-frame steps.
        world->Step(Frame);
    }
    void Tap(float x, float y, SDL_TouchID touch = 7) {
        pump->Handle(Finger(SDL_FINGERDOWN, x, y, 1, touch));
        pump->Handle(Finger(SDL_FINGERUP, x, y, 1, touch));
    }
    // Also called between cases inside a test. Resetting an empty pointer does nothing, so it may
    // run before the first Open.
    void TearDown() override {
        pump.reset();
        presenter.reset();
        world.reset();
        display.reset();
    }

    std::unique_ptr<Display> display;
    std::unique_ptr<World> world;
    std::unique_ptr<FramePresenter> presenter;
    std::unique_ptr<EventPump> pump;
    CountedButton button;
};

TEST_F(EventPumpTest, TouchesAreConvertedToCanvasUnitsOnAnyOutput) {
    struct Case {
        const char* name;
        int width;
        int height;
        Vec2 button;
        Vec2 touch; // fractions of the window
    };
    // Canvas positions count from the centre with y upwards. At 1920x1080 a touch at (0.25, 0.25)
    // is 480 - 960 = -480 and 540 - 270 = 270. The 1440x1080 window keeps the canvas 1920 wide and
    // makes it 1440 high, so a touch 20 units above the bottom edge is at -720 + 20 = -700.
    const Case cases[] = {
        {"reference, upper left quarter", 1920, 1080, {-480, 270}, {0.25f, 0.25f}},
        {"small 16:9 window", 1280, 720, {-480, 270}, {0.25f, 0.25f}},
        {"wide phone, near the left edge", 2400, 1080, {-1150, 0}, {50.0f / 2400, 0.5f}},
        {"4:3 tablet, near the bottom", 1440, 1080, {0, -700}, {0.5f, 1 - 20.0f / 1440}},
    };
    for (const Case& c : cases) {
        // Open replaces the display first, so the old pump, presenter and world must be gone
        // before it runs.
        TearDown();
        Open(c.width, c.height, c.button);
        Tap(c.touch.x, c.touch.y);
        EXPECT_EQ(button.clicks, 1) << c.name;
        // The point opposite through the centre lies off the button, so this guards against a
        // click being counted wherever the touch lands.
        Tap(1 - c.touch.x, 1 - c.touch.y);
        EXPECT_EQ(button.clicks, 1) << c.name << " (mirrored point)";
    }
}

TEST_F(EventPumpTest, MouseEventsSynthesisedFromTouchAreIgnoredAndRealOnesClick) {
    Open(1920, 1080, {0, 0});
    pump->Handle(Mouse(SDL_MOUSEBUTTONDOWN, 960, 540, SDL_TOUCH_MOUSEID));
    pump->Handle(Mouse(SDL_MOUSEBUTTONUP, 960, 540, SDL_TOUCH_MOUSEID));
    EXPECT_EQ(button.clicks, 0);
    // The touch itself is what taps; with the synthesised mouse events around it, it taps once.
    pump->Handle(Finger(SDL_FINGERDOWN, 0.5f, 0.5f));
    pump->Handle(Mouse(SDL_MOUSEBUTTONDOWN, 960, 540, SDL_TOUCH_MOUSEID));
    pump->Handle(Finger(SDL_FINGERUP, 0.5f, 0.5f));
    pump->Handle(Mouse(SDL_MOUSEBUTTONUP, 960, 540, SDL_TOUCH_MOUSEID));
    EXPECT_EQ(button.clicks, 1);
    // Touches that SDL makes from the mouse are ignored the same way.
    Tap(0.5f, 0.5f, SDL_MOUSE_TOUCHID);
    EXPECT_EQ(button.clicks, 1);
    pump->Handle(Mouse(SDL_MOUSEBUTTONDOWN, 960, 540));
    // Released 10 pixels away from the press in both directions, which is still inside the 100 by
    // 100 button, so it counts as a click.
    pump->Handle(Mouse(SDL_MOUSEBUTTONUP, 970, 550));
    EXPECT_EQ(button.clicks, 2);
}

TEST_F(EventPumpTest, OnlyTheFirstFingerDownIsFollowedAndALiftedFingerLeavesNoHover) {
    Open(1920, 1080, {0, 0});
    pump->Handle(Finger(SDL_FINGERDOWN, 0.5f, 0.5f, 1));
    // Lands off the button. If the pump followed this finger too, its lift would end the first
    // finger's press elsewhere and the click below would be lost.
    pump->Handle(Finger(SDL_FINGERDOWN, 0.1f, 0.1f, 2));
    pump->Handle(Finger(SDL_FINGERUP, 0.1f, 0.1f, 2)); // the second finger lifts elsewhere
    EXPECT_EQ(button.clicks, 0);
    pump->Handle(Finger(SDL_FINGERUP, 0.5f, 0.5f, 1));
    EXPECT_EQ(button.clicks, 1);
    EXPECT_EQ(button.button->State(), SelectionState::Normal);
}

TEST_F(EventPumpTest, EscapeAndTheBackButtonAreBackActionsAndQuitEndsTheLoop) {
    Open(1920, 1080, {0, 0});
    int backs = 0;
    InputSystem::OnBack().Subscribe(this, [&backs] { ++backs; });
    pump->Handle(Key(SDLK_ESCAPE));
    pump->Handle(Key(SDLK_AC_BACK));
    pump->Handle(Key(SDLK_ESCAPE, true)); // a held key repeats nothing
    pump->Handle(Key(SDLK_SPACE));
    EXPECT_EQ(backs, 2);
    // The lambda refers to the local backs, so it is removed before that variable goes out of
    // scope.
    InputSystem::OnBack().Unsubscribe(this);
    EXPECT_FALSE(pump->QuitRequested());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    pump->Handle(quit);
    EXPECT_TRUE(pump->QuitRequested());
}

TEST_F(EventPumpTest, LostRenderTargetsRedrawCachedGroupsAndAWindowChangeAsksForAFrame) {
    Open(1920, 1080, {0, 0});
    button.object->AddComponent<CachedGroup>();
    display->Draw(*world);
    display->Draw(*world);
    // Two draws give one layer: the group is drawn directly the first time and into its texture
    // the second, as again after the reset below.
    EXPECT_EQ(display->GetRenderer().Stats().layersDrawn, 1u);
    SDL_Event reset{};
    reset.type = SDL_RENDER_TARGETS_RESET;
    pump->Handle(reset);
    // The lost texture is not copied: the group is drawn directly, then into a new texture.
    display->Draw(*world);
    EXPECT_EQ(display->GetRenderer().Stats().layersDrawn, 1u);
    display->Draw(*world);
    EXPECT_EQ(display->GetRenderer().Stats().layersDrawn, 2u);

    world->Step(Frame);
    // The result is ignored: this call uses up whatever changed so far, so that the next one
    // starts from an unchanged picture.
    presenter->PresentIfChanged(*world);
    EXPECT_FALSE(presenter->PresentIfChanged(*world));
    SDL_Event exposed{};
    exposed.type = SDL_WINDOWEVENT;
    exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
    pump->Handle(exposed);
    // Nothing in the world changed since the last call, so this frame is owed to the window event
    // alone.
    EXPECT_TRUE(presenter->PresentIfChanged(*world));
}

} // namespace
} // namespace Engine::Testing
