#include "engine/objects/Object.h"
#include "engine/render/DrawRecorder.h"
#include "engine/render/RenderFixture.h"
#include "engine/ui/CachedGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LiveLayer.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace Engine::Testing {
namespace {

// A drawable the renderer has never heard of: it records a filled rectangle of its colour.
class Swatch : public Component {
public:
    void SetColorMarked(Color color) {
        _color = color;
        MarkForRedraw();
    }
    void SetColorUnmarked(Color color) { _color = color; }
    void Record(DrawRecorder& recorder) const override { recorder.Picture(_none, _color, false); }

private:
    Sprite _none;
    Color _color = Color::Red();
};

// A cached panel holding the swatch and a live blinker.
class DrawMarkTest : public RenderFixture {
protected:
    void SetUp() override {
        Build([this](Scene& scene) {
            AddBackdrop(scene, {0.2f, 0.2f, 0.2f, 1});
            Object& panel = scene.AddRoot("Panel");
            panel.GetPlacement().SetSize({800, 400});
            panel.AddComponent<Image>().SetColor({0.2f, 0.2f, 0.6f, 1});
            panel.AddComponent<CachedGroup>();
            Object& square = panel.AddChild("Swatch");
            square.GetPlacement().SetAnchoredPosition({-200, 0});
            square.GetPlacement().SetSize({200, 200});
            swatch = &square.AddComponent<Swatch>();
            Object& live = panel.AddChild("Blinker");
            live.GetPlacement().SetAnchoredPosition({200, 0});
            live.GetPlacement().SetSize({100, 100});
            live.AddComponent<LiveLayer>();
            blinker = &live.AddComponent<Image>();
        });
        Draw(); // meets the group: drawn directly
        Draw(); // its texture is made
    }
    std::uint64_t LayersDrawn() { return display->GetRenderer().Stats().layersDrawn; }
    std::uint64_t Visited() { return display->GetRenderer().Stats().objectsVisited; }

    Swatch* swatch = nullptr;
    Image* blinker = nullptr;
};

TEST_F(DrawMarkTest, ANewDrawableRecordsItselfAndItsMarkedChangeRedrawsItsGroup) {
    ExpectNear(At({-200, 0}), {255, 0, 0});
    const std::uint64_t layers = LayersDrawn();
    swatch->SetColorMarked(Color{0, 1, 0, 1});
    Draw();
    EXPECT_EQ(LayersDrawn(), layers + 1);
    ExpectNear(At({-200, 0}), {0, 255, 0});
}

TEST_F(DrawMarkTest, AnUnmarkedGroupIsNotWalkedAgain) {
    Draw();
    const std::uint64_t still = Visited();
    swatch->SetColorMarked(Color{0, 1, 0, 1});
    Draw();
    EXPECT_GT(Visited(), still) << "a marked group is recorded again";
    Draw();
    EXPECT_EQ(Visited(), still);
}

TEST_F(DrawMarkTest, AChangeInALivePartMarksNoGroupAbove) {
    const std::uint64_t layers = LayersDrawn();
    blinker->SetColor(Color{0, 1, 0, 1});
    Draw();
    EXPECT_EQ(LayersDrawn(), layers);
    ExpectNear(At({200, 0}), {0, 255, 0});
    blinker->GetObject().SetActive(false);
    Draw();
    ExpectNear(At({200, 0}), {51, 51, 153});
    blinker->GetObject().SetActive(true);
    Draw();
    EXPECT_EQ(LayersDrawn(), layers);
    ExpectNear(At({200, 0}), {0, 255, 0}); // shown again over the copy
}

// The check records a kept group anyway: a change that did not mark it is caught, and shows once
// it is marked.
TEST_F(DrawMarkTest, TheCheckCatchesAChangeThatWasNotMarked) {
    std::vector<std::string> unmarked;
    display->GetRenderer().CheckMarks([&unmarked](const Object& group) { unmarked.push_back(group.Name()); });
    Draw();
    EXPECT_TRUE(unmarked.empty());
    swatch->SetColorUnmarked(Color{0, 1, 0, 1});
    Draw();
    ASSERT_EQ(unmarked, std::vector<std::string>{"Panel"});
    ExpectNear(At({-200, 0}), {255, 0, 0}); // the kept texture still shows
    swatch->SetColorMarked(Color{0, 1, 0, 1});
    Draw();
    ExpectNear(At({-200, 0}), {0, 255, 0});
}

} // namespace
} // namespace Engine::Testing
