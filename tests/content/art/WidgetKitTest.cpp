/*
 * Builds small pages with the widget helpers and uses them as a player would, by tapping points on
 * the canvas. Build registers the test's recipe as scene 0, loads it and steps one frame; Find
 * then looks objects up by path, and Tap sends a touch to a position taken from their rectangles.
 * Handlers write to locals of the test, so each check compares what was tapped with what was
 * reported. Because taps go by position, they also test which widget lies on top.
 */
#include "content/art/WidgetKit.h"

#include "content/art/Pictures.h"
#include "engine/objects/Object.h"
#include "engine/objects/Scene.h"
#include "engine/objects/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputSystem.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <functional>
#include <gtest/gtest.h>

namespace Quendal::Content {
namespace {

using Engine::Object;
using Engine::Rect;
using Engine::Vec2;
using Place = WidgetKit::Place;

// The middle of the object's rectangle in canvas coordinates, the same space in which taps are
// given.
Vec2 Centre(const Object& object) {
    return object.GetPlacement().WorldRect().Center();
}

// A world with one scene whose root fills the canvas, built by the test.
class WidgetKitTest : public ::testing::Test {
protected:
    // The recipe is copied into the registered builder, but the locals it captures by reference
    // are not: they have to live as long as the scene may call its handlers. A failed assertion
    // here leaves only this helper, not the test that called it.
    void Build(std::function<void(Object& root, Engine::Scene& scene)> recipe) {
        world.RegisterScene(0, "kit", [recipe](Engine::Scene& scene) {
            Object& root = scene.AddRoot("Root");
            root.GetPlacement().Fill();
            recipe(root, scene);
        });
        ASSERT_TRUE(world.LoadSceneNow(0));
        world.Step(1.0 / 60.0);
    }
    // Splits the path into the root's name and the rest: for `Root/Play/Label` the root is `Root`
    // and `Play/Label` is looked up from there. A path without a slash means the root itself.
    Object& Find(std::string_view path) {
        // The path starts with the root's name, as automation writes it.
        const std::string_view first = path.substr(0, path.find('/'));
        for (const auto& root : world.CurrentScene()->Roots()) {
            if (root->Name() != first)
                continue;
            if (first.size() == path.size())
                return *root;
            if (Object* found = root->Find(path.substr(first.size() + 1)))
                return *found;
        }
        // The failure is recorded and some valid object is returned, because the function has to
        // give a reference. The checks after it then concern the wrong object, so read this
        // failure first.
        ADD_FAILURE() << "no " << path;
        return *world.CurrentScene()->Roots().front();
    }
    // One frame is stepped after the touch, so effects that need an update are in place when the
    // test looks.
    void Tap(Vec2 point) {
        Engine::InputSystem::Tap(point);
        world.Step(1.0 / 60.0);
    }

    Engine::World world;
};

TEST_F(WidgetKitTest, PlacesPinToTheirAnchorOrFillTheParent) {
    struct Case {
        const char* name;
        Place place;
        Rect expected; // x, y of the bottom-left corner, width, height
    };
    // The canvas is 1920 x 1080 with its origin in the middle, so its edges are at ±960 and ±540.
    // TopLeft: x = -960 + 40 = -920, and the top at 540 - 40 = 500 less a height of 100 gives y =
    // 400. PivotGiven hangs from the top edge by its own centre: 540 - 50 = 490, less half the
    // height, is 440. Fill takes 30 off each side, leaving 1860 x 1020.
    const Case cases[] = {
        {"TopLeft", Place::At({40, -40}, {200, 100}, WidgetKit::TopLeft), {-920, 400, 200, 100}},
        {"BottomRight", Place::At({-10, 20}, {100, 50}, WidgetKit::BottomRight), {850, -520, 100, 50}},
        {"Centre", Place::At({100, 0}, {300, 80}), {-50, -40, 300, 80}},
        {"PivotGiven", Place{{0, -50}, {400, 100}, WidgetKit::Top, {0.5f, 0.5f}}, {-200, 440, 400, 100}},
        {"Fill", Place::Fill(30), {-930, -510, 1860, 1020}},
    };
    Build([&](Object& root, Engine::Scene&) {
        for (const Case& c : cases)
            WidgetKit::Group(root, c.name, c.place);
    });
    for (const Case& c : cases) {
        const Rect rect = Find(std::string("Root/") + c.name).GetPlacement().WorldRect();
        EXPECT_FLOAT_EQ(rect.x, c.expected.x) << c.name;
        EXPECT_FLOAT_EQ(rect.y, c.expected.y) << c.name;
        EXPECT_FLOAT_EQ(rect.width, c.expected.width) << c.name;
        EXPECT_FLOAT_EQ(rect.height, c.expected.height) << c.name;
    }
}

// A tap on a button's label or icon clicks the button; a disabled one shows its disabled tint.
TEST_F(WidgetKitTest, ButtonClicksThroughItsLabelAndIconAndTintsItsFace) {
    int plays = 0;
    int backs = 0;
    Build([&](Object& root, Engine::Scene&) {
        WidgetKit::Button(root, "Play", Place::At({0, 200}, {400, 120}), "PLAY", WidgetKit::CoinButton())
            .OnClick()
            .Subscribe(&plays, [&plays] { ++plays; });
        // An empty caption means that no label is made, so ButtonLabel returns null for this
        // button; callers have to allow for that.
        WidgetKit::Button(root, "Back", Place::At({0, -200}, {100, 100}), "",
                          WidgetKit::IconButton(Pictures::BackArrow()))
            .OnClick()
            .Subscribe(&backs, [&backs] { ++backs; });
        WidgetKit::Button(root, "Off", Place::At({400, 0}, {100, 100}), "OFF").SetInteractable(false);
    });
    Engine::Button* play = Find("Root/Play").GetComponent<Engine::Button>();
    ASSERT_NE(play, nullptr);
    ASSERT_NE(WidgetKit::ButtonLabel(*play), nullptr);
    EXPECT_EQ(WidgetKit::ButtonLabel(*play)->GetText(), "PLAY");
    EXPECT_EQ(play->TargetGraphic(), Find("Root/Play").GetComponent<Engine::Image>());

    // The label and the icon are separate objects on top of the face. Both taps must count for the
    // button that holds them, which gives two plays and one back.
    Tap(Centre(Find("Root/Play/Label")));
    Tap(Centre(Find("Root/Play/Icon")));
    Tap(Centre(Find("Root/Back/Icon")));
    EXPECT_EQ(plays, 2);
    EXPECT_EQ(backs, 1);
    EXPECT_EQ(WidgetKit::ButtonLabel(*Find("Root/Back").GetComponent<Engine::Button>()), nullptr);

    auto* off = Find("Root/Off").GetComponent<Engine::Image>();
    EXPECT_EQ(off->Tint(), WidgetKit::DefaultTints().disabledColor);
    Engine::InputSystem::PointerDown(Centre(Find("Root/Play")));
    // Twelve steps are 0.2 seconds, which gives the tint time to arrive at the pressed colour
    // before it is compared.
    for (int frame = 0; frame < 12; ++frame)
        world.Step(1.0 / 60.0);
    EXPECT_EQ(play->TargetGraphic()->Tint(), WidgetKit::DefaultTints().pressedColor);
    // The click comes with the release over the same button, and no step is needed before the
    // handler has run: this is the third play.
    Engine::InputSystem::PointerUp(Centre(Find("Root/Play")));
    EXPECT_EQ(plays, 3);
}

// Under a shown dimmer nothing can be tapped, on the widest canvas too; the dialog above it can.
TEST_F(WidgetKitTest, DimmerTakesEveryTapBeneathTheDialog) {
    int beneath = 0;
    int onDialog = 0;
    Build([&](Object& root, Engine::Scene& scene) {
        WidgetKit::Button(root, "Beneath", Place::At({20, 30}, {200, 100}, WidgetKit::Left), "UNDER")
            .OnClick()
            .Subscribe(&beneath, [&beneath] { ++beneath; });
        // A second root, added after the first, so it is drawn over the page and its dimmer gets
        // the touches first.
        Object& dialog = scene.AddRoot("Dialog");
        dialog.GetPlacement().Fill();
        WidgetKit::Dimmer(dialog, "Dimmer");
        Engine::Image& panel =
            WidgetKit::Panel(dialog, "Panel", Place::At({}, {600, 400}), Pictures::DialogPanel());
        WidgetKit::Button(panel.GetObject(), "Ok", Place::At({0, 40}, {300, 100}, WidgetKit::Bottom), "OK")
            .OnClick()
            .Subscribe(&onDialog, [&onDialog] { ++onDialog; });
    });
    // On this canvas the left edge is at -1260, and the button's centre at -1260 + 20 + 100 =
    // -1140. That is outside the usual 1920 canvas, so a dimmer that kept the usual width would
    // let the tap through.
    world.SetCanvasSize({2520, 1080});
    world.Step(1.0 / 60.0);
    const Vec2 under = Centre(Find("Root/Beneath"));
    EXPECT_NEAR(under.x, -1140, 0.5f); // anchored to the left edge of the wide canvas
    Tap(under);
    // The panel's centre is bare: the Ok button spans y from -160 to -60. This tap must count for
    // neither button.
    Tap(Centre(Find("Dialog/Panel")));
    Tap(Centre(Find("Dialog/Panel/Ok")));
    EXPECT_EQ(beneath, 0);
    EXPECT_EQ(onDialog, 1);

    // The control for the test: with the dialog gone the same point does hit the button, so the
    // zero above was the dimmer's doing and not a missed tap.
    Find("Dialog").SetActive(false);
    world.Step(1.0 / 60.0);
    Tap(under);
    EXPECT_EQ(beneath, 1);
}

// The whole row of a slider takes the finger, not only the thin track; building fires nothing.
TEST_F(WidgetKitTest, SliderTakesTapsAcrossItsRowAndMovesItsParts) {
    std::vector<float> values;
    Build([&](Object& root, Engine::Scene&) {
        WidgetKit::Slider(root, "Volume", Place::At({}, {500, 80}), 0, 10, 6, true)
            .OnValueChanged()
            .Subscribe(&values, [&values](float value) { values.push_back(value); });
    });
    Engine::Slider* slider = Find("Root/Volume").GetComponent<Engine::Slider>();
    EXPECT_FLOAT_EQ(slider->Value(), 6);
    // Setting up the range and the start value of 6 must not call the handler, or opening a page
    // would look like a change by the player.
    EXPECT_TRUE(values.empty());
    // The row runs from x = -250 to 250 with its top at y = 40. The tap lands on (150, 36), four
    // fifths along, which on a range of 0 to 10 is 8.
    const Rect row = Find("Root/Volume").GetPlacement().WorldRect();
    Tap({row.x + row.width * 0.8f, row.y + row.height - 4}); // above the track, inside the row
    ASSERT_EQ(values.size(), 1u);
    EXPECT_FLOAT_EQ(values[0], 8);
    EXPECT_NEAR(Centre(Find("Root/Volume/Handle")).x, row.x + row.width * 0.8f, 0.5f);
    const Rect fill = Find("Root/Volume/Fill Area/Fill").GetPlacement().WorldRect();
    // The filled part starts at the row's left edge and ends under the handle: 0.8 x 500 = 400
    // wide.
    EXPECT_NEAR(fill.x, row.x, 0.5f);
    EXPECT_NEAR(fill.width, row.width * 0.8f, 0.5f);
}

// The closed box spans y from 160 to 240 and the cover from -60 to 140, just beneath it. Choosing
// an item by a tap therefore also shows that the open list takes touches before what was built
// after it.
TEST_F(WidgetKitTest, DropdownShowsItsChoiceAndOpensOverEverything) {
    std::vector<int> chosen;
    Build([&](Object& root, Engine::Scene&) {
        WidgetKit::Dropdown(root, "Speed", Place::At({0, 200}, {400, 80}), {"SLOW", "NORMAL", "FAST"}, 1)
            .OnValueChanged()
            .Subscribe(&chosen, [&chosen](int value) { chosen.push_back(value); });
        // Built later, so drawn over the drop-down; the open list must still be on top.
        WidgetKit::Panel(root, "Cover", Place::At({0, 40}, {800, 200}));
    });
    auto* caption = Find("Root/Speed/Label").GetComponent<Engine::Text>();
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->GetText(), "NORMAL");
    Tap(Centre(Find("Root/Speed")));
    Engine::Dropdown* dropdown = Find("Root/Speed").GetComponent<Engine::Dropdown>();
    // Asserted before the list is used, since the pointer below is followed without another look
    // at the state.
    ASSERT_TRUE(dropdown->IsOpen());
    ASSERT_NE(dropdown->List(), nullptr);
    // Items are numbered from 0 like the options, so `Item 2` is the third one, FAST.
    Object* fast = dropdown->List()->Find("Panel/Item 2");
    ASSERT_NE(fast, nullptr);
    // The caption is centred on the face as the items' labels are on theirs, and the list wears
    // the face's own rounded, bordered picture.
    const auto* item = fast->Find("Label")->GetComponent<Engine::Text>();
    EXPECT_EQ(caption->Align(), item->Align());
    EXPECT_NEAR(Centre(caption->GetObject()).x, Centre(Find("Root/Speed")).x, 0.5f);
    EXPECT_NEAR(Centre(*fast).x, Centre(Find("Root/Speed")).x, 0.5f);
    EXPECT_TRUE(dropdown->List()->Find("Panel")->GetComponent<Engine::Image>()->GetSprite() ==
                Find("Root/Speed").GetComponent<Engine::Image>()->GetSprite());
    Tap(Centre(*fast));
    // A single entry shows that neither the start value nor opening the list was reported, only
    // the choice itself.
    EXPECT_EQ(chosen, std::vector<int>{2});
    EXPECT_EQ(caption->GetText(), "FAST");
    EXPECT_FALSE(dropdown->IsOpen());
}

} // namespace
} // namespace Quendal::Content
