/*
 * Checks that FramePresenter draws only when something visible changed or when a redraw or
 * screenshot was asked for. The fixture builds a scene with a text and an image; Frame steps the
 * world and returns what PresentIfChanged says, and the renderer's framesDrawn count confirms that
 * answer. Each test makes its own presenter and uses up its first frame, which draws in any case,
 * before it looks at unchanged ones.
 */
#include "engine/platform/FramePresenter.h"

#include "engine/objects/Object.h"
#include "engine/render/RenderFixture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

namespace Engine::Testing {
namespace {

class FramePresenterTest : public RenderFixture {
protected:
    void SetUp() override {
        Build([this](Scene& scene) {
            Object& label = scene.AddRoot("Label");
            label.GetPlacement().SetSize({600, 120});
            text = &label.AddComponent<Text>();
            text->SetText("42");
            Object& panel = scene.AddRoot("Panel");
            image = &panel.AddComponent<Image>();
        });
    }
    // Steps a frame as the real-time loop does and tells whether it drew.
    bool Frame() {
        world->Step(1.0 / 60);
        return presenter->PresentIfChanged(*world);
    }

    // The scene owns both components; these pointers are valid only while it is loaded.
    Text* text = nullptr;
    Image* image = nullptr;
    // SetUp leaves this null, so a test must create it before calling Frame.
    std::unique_ptr<FramePresenter> presenter = nullptr;
};

TEST_F(FramePresenterTest, DrawsOnlyFramesInWhichSomethingVisibleChanged) {
    presenter = std::make_unique<FramePresenter>(*display);
    EXPECT_TRUE(Frame()); // the first frame always draws
    EXPECT_FALSE(Frame());
    EXPECT_FALSE(Frame());
    const auto drawn = display->GetRenderer().Stats().framesDrawn;

    struct Case {
        const char* name;
        std::function<void()> change;
        bool draws;
    };
    // The cases build on each other and cannot be reordered: "same text again" needs the "42" from
    // SetUp, and "same colour" needs the red set just before it.
    const Case cases[] = {
        {"same text again", [this] { text->SetText("42"); }, false},
        {"new text", [this] { text->SetText("43"); }, true},
        {"colour", [this] { image->SetColor(Color::Red()); }, true},
        {"same colour", [this] { image->SetColor(Color::Red()); }, false},
        {"moved",
         [this] {
             image->GetObject().GetPlacement().SetAnchoredPosition({5, 5});
         },
         true},
        {"same place, scale, size and pivot again",
         [this] {
             Placement& placement = image->GetObject().GetPlacement();
             // Repeats the position from the case before, and the lines below write back current
             // values, so no setter may report a change when the value is equal.
             placement.SetAnchoredPosition({5, 5});
             placement.SetLocalScale(placement.LocalScale());
             placement.SetSize(placement.Size());
             placement.SetPivot(placement.Pivot());
         },
         false},
        {"scaled",
         [this] {
             image->GetObject().GetPlacement().SetLocalScale({2, 2, 1});
         },
         true},
        {"hidden", [this] { image->GetObject().SetActive(false); }, true},
        {"redraw asked (window exposed)", [this] { presenter->RequestRedraw(); }, true},
        {"nothing", [] {}, false},
    };
    int expected = 0;
    for (const Case& c : cases) {
        c.change();
        EXPECT_EQ(Frame(), c.draws) << c.name;
        expected += c.draws ? 1 : 0;
        // A second frame must stay undrawn, which shows that one draw uses up the change.
        EXPECT_FALSE(Frame()) << "after " << c.name;
    }
    // Six of the ten cases draw, so the count ends at drawn + 6.
    EXPECT_EQ(display->GetRenderer().Stats().framesDrawn, drawn + static_cast<unsigned>(expected));
}

TEST_F(FramePresenterTest, TheWaitBeforePresentRunsOnceForEachFrameItDrawsAfterTheDrawing) {
    presenter = std::make_unique<FramePresenter>(*display);
    std::vector<decltype(display->GetRenderer().Stats().framesDrawn)> drawnAtWait;
    presenter->SetBeforePresent([&] { drawnAtWait.push_back(display->GetRenderer().Stats().framesDrawn); });
    const auto before = display->GetRenderer().Stats().framesDrawn;
    EXPECT_TRUE(Frame());
    EXPECT_FALSE(Frame());
    text->SetText("7");
    EXPECT_TRUE(Frame());
    // The first entry is before + 1, not before, so the drawing was already counted when the
    // callback ran. The unchanged frame in the middle adds no entry.
    EXPECT_EQ(drawnAtWait, (decltype(drawnAtWait){before + 1, before + 2}));
}

TEST_F(FramePresenterTest, AScreenshotDrawsAFrameEvenWhenNothingChanged) {
    presenter = std::make_unique<FramePresenter>(*display);
    Frame();
    // The folder does not exist, so saving fails; the frame is drawn all the same, and only
    // LastScreenshotSaved tells of the failure.
    presenter->RequestScreenshot("/nonexistent-folder/shot.png");
    EXPECT_TRUE(Frame());
    EXPECT_FALSE(presenter->LastScreenshotSaved());
    // The request is used up even though the saving failed, so it is not tried again.
    EXPECT_FALSE(Frame());
}

} // namespace
} // namespace Engine::Testing
