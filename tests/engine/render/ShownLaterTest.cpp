#include "engine/ui/ShownLater.h"

#include "engine/objects/Object.h"
#include "engine/render/RenderFixture.h"
#include "engine/ui/CachedGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

namespace Engine::Testing {
namespace {

// A result panel that is hidden until a claim: it grows in from a small scale, drawn from its
// group's texture made at scale 1.
class ShownLaterTest : public RenderFixture {
protected:
    void SetUp() override {
        Open(640, 360); // small: the test draws many frames
        Build([this](Scene& scene) {
            Object& background = scene.AddRoot("Background");
            background.GetPlacement().Fill();
            background.AddComponent<Image>().SetColor({0.2f, 0.2f, 0.3f, 1});
            Object& holder = scene.AddRoot("Holder");
            holder.GetPlacement().SetSize({600, 400});
            Object& face = holder.AddChild("Panel");
            face.GetPlacement().SetSize({500, 300});
            face.GetPlacement().SetLocalScale({0.1f, 0.1f, 1});
            face.AddComponent<CachedGroup>().SetScalesOnCopy(true);
            face.AddComponent<ShownLater>();
            face.AddComponent<Image>().SetColor({0.9f, 0.4f, 0.1f, 1});
            Text& title = face.AddChild("Title").AddComponent<Text>();
            title.GetObject().GetPlacement().SetSize({480, 120});
            title.SetText("NO BINGO");
            title.SetFontSize(90);
            title.SetOutline(3, Color::Black());
            face.SetActive(false);
            panel = &face;
        });
    }
    std::uint64_t TextsMade() { return display->GetRenderer().Texts().Rasterizations(); }

    Object* panel = nullptr;
};

TEST_F(ShownLaterTest, AHiddenPanelsTextsAreMadeAheadAtTheSizeItWillShowAndKept) {
    Draw();
    const std::uint64_t made = TextsMade();
    EXPECT_GE(made, 1u); // made while hidden
    // Long after, longer than the caches keep what no frame uses, it is still ready.
    for (int frame = 0; frame < 700; ++frame) {
        display->GetRenderer().RedrawAll();
        Draw();
    }
    panel->SetActive(true);
    panel->GetPlacement().SetLocalScale({1, 1, 1});
    Draw();
    EXPECT_EQ(TextsMade(), made);
    ExpectNear(At({-240, 140}), {230, 102, 26});
}

} // namespace
} // namespace Engine::Testing
