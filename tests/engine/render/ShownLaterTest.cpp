#include "engine/ui/ShownLater.h"

#include "engine/objects/Object.h"
#include "engine/render/RenderFixture.h"
#include "engine/ui/CachedGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace Engine::Testing {
namespace {

// A result panel that is hidden until a claim: it grows in from a small scale, drawn from its
// group's texture made at scale 1.
class ShownLaterTest : public RenderFixture {
protected:
    void SetUp() override {
        Open(640, 360); // small: the test draws many frames
        Build([this](Scene& scene) {
            AddBackdrop(scene, {0.2f, 0.2f, 0.3f, 1});
            Object& holder = scene.AddRoot("Holder");
            holder.GetPlacement().SetSize({600, 400});
            Object& face = holder.AddChild("Panel");
            face.GetPlacement().SetSize({500, 300});
            face.GetPlacement().SetLocalScale({0.1f, 0.1f, 1});
            face.AddComponent<CachedGroup>().SetScalesOnCopy(true);
            face.AddComponent<ShownLater>();
            face.AddComponent<Image>().SetColor({0.9f, 0.4f, 0.1f, 1});
            Text& label = face.AddChild("Title").AddComponent<Text>();
            label.GetObject().GetPlacement().SetSize({480, 120});
            label.SetText("NO BINGO");
            label.SetFontSize(90);
            label.SetOutline(3, Color::Black());
            title = &label;
            face.SetActive(false);
            panel = &face;
        });
    }
    std::uint64_t TextsMade() {
        return display->GetRenderer().Texts().Rasterizations() +
               display->GetRenderer().Texts().PreparedAhead();
    }
    std::uint64_t LayersDrawn() { return display->GetRenderer().Stats().layersDrawn; }
    // Light pixels of the title's glyphs.
    int TitlePixels() {
        SDL_Surface* frame = ReadFrame();
        const Rect area = display->GetRenderer().Mapping().ToPixelRect({-240, -60, 480, 120});
        int light = 0;
        for (int y = static_cast<int>(area.y); y < static_cast<int>(area.y + area.height); ++y)
            for (int x = static_cast<int>(area.x); x < static_cast<int>(area.x + area.width); ++x) {
                const Pixel p = PixelOf(frame, x, y);
                light += p.r + p.g + p.b > 700;
            }
        SDL_FreeSurface(frame);
        return light;
    }

    Object* panel = nullptr;
    Text* title = nullptr;
};

TEST_F(ShownLaterTest, AHiddenPanelsTextsAreMadeAheadAtTheSizeItWillShowAndKept) {
    Draw();
    const std::uint64_t made = TextsMade();
    EXPECT_GE(display->GetRenderer().Texts().PreparedAhead(), 1u); // made while hidden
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

// A hidden stand-in given something else to hold (the count-in's next word) says so, and has it
// made in the frames that follow, not in the one that shows it.
TEST_F(ShownLaterTest, WhatARenewedPanelHoldsIsMadeAheadAgain) {
    Draw();
    Draw();
    const std::uint64_t ahead = display->GetRenderer().Texts().PreparedAhead();
    ASSERT_GE(ahead, 1u);
    title->SetText("BINGO!");
    panel->GetComponent<ShownLater>()->Renew();
    world->Step(1.0 / 60);
    Draw();
    EXPECT_GT(display->GetRenderer().Texts().PreparedAhead(), ahead);
    const std::uint64_t made = TextsMade();
    panel->SetActive(true);
    panel->GetPlacement().SetLocalScale({1, 1, 1});
    Draw();
    EXPECT_EQ(TextsMade(), made) << "the frame that shows it made its text";
}

// Its group's texture is drawn while it waits, as it will show: the frame that shows it only copies
// it. A change made while it waits is drawn into the texture before it shows.
TEST_F(ShownLaterTest, AHiddenPanelsTextureIsDrawnAheadAndTheFrameThatShowsItOnlyCopiesIt) {
    Draw();
    EXPECT_EQ(LayersDrawn(), 1u);
    for (int frame = 0; frame < 200; ++frame)
        Draw();
    EXPECT_EQ(LayersDrawn(), 1u) << "kept while it waits, not drawn again";
    panel->SetActive(true);
    panel->GetPlacement().SetLocalScale({1, 1, 1});
    world->Step(1.0 / 60);
    Draw();
    EXPECT_EQ(LayersDrawn(), 1u);
    ExpectNear(At({-240, 140}), {230, 102, 26});
    const int before = TitlePixels();
    EXPECT_GT(before, 100);

    panel->SetActive(false);
    title->SetText("BINGO!");
    for (int frame = 0; frame < 70; ++frame) // the next keeping-ready pass
        Draw();
    const std::uint64_t drawn = LayersDrawn();
    EXPECT_EQ(drawn, 2u);
    panel->SetActive(true);
    world->Step(1.0 / 60);
    Draw();
    EXPECT_EQ(LayersDrawn(), drawn);
    const int after = TitlePixels();
    EXPECT_GT(after, 100);
    EXPECT_NE(after, before) << "the new title shows, not the old texture";
}

// A page that can show only at a known moment (a game's result) is not made until it is expected,
// and what was made for it goes once it no longer is.
TEST_F(ShownLaterTest, APanelNotExpectedYetHoldsNothingUntilItIs) {
    ShownLater& ahead = *panel->GetComponent<ShownLater>();
    ahead.SetExpected(false);
    world->Step(1.0 / 60);
    for (int frame = 0; frame < 70; ++frame) {
        display->GetRenderer().RedrawAll();
        Draw();
    }
    EXPECT_EQ(display->GetRenderer().Texts().PreparedAhead(), 0u);
    EXPECT_EQ(display->GetRenderer().Texts().Bytes(), 0u);
    EXPECT_EQ(LayersDrawn(), 0u);

    ahead.SetExpected(true);
    world->Step(1.0 / 60);
    Draw();
    EXPECT_GE(display->GetRenderer().Texts().PreparedAhead(), 1u);
    EXPECT_GT(display->GetRenderer().Texts().Bytes(), 0u);
    EXPECT_EQ(LayersDrawn(), 1u);

    ahead.SetExpected(false);
    for (int frame = 0; frame < 700; ++frame) {
        display->GetRenderer().RedrawAll();
        Draw();
    }
    EXPECT_EQ(display->GetRenderer().Texts().Bytes(), 0u) << "its texts went with the unused ones";
}

// The same claim panel on four cards: one texture while they look alike, wherever they lie; one
// that changes gets its own, and the others keep showing theirs.
TEST_F(ShownLaterTest, HiddenPanelsThatLookAlikeShareOneTextureUntilOneChanges) {
    panel->Parent()->SetActive(false);
    std::vector<Image*> faces;
    for (int i = 0; i < 4; ++i) {
        Object& holder = world->CurrentScene()->AddRoot("Card" + std::to_string(i));
        // Whole output pixels apart (a canvas unit is a third of a pixel here).
        holder.GetPlacement().SetAnchoredPosition({-450.0f + 300.0f * static_cast<float>(i), 0});
        holder.GetPlacement().SetSize({240, 300});
        Object& face = holder.AddChild("Panel");
        face.GetPlacement().SetSize({240, 300});
        face.AddComponent<CachedGroup>().SetScalesOnCopy(true);
        face.AddComponent<ShownLater>();
        faces.push_back(&face.AddComponent<Image>());
        faces.back()->SetColor({0.9f, 0.4f, 0.1f, 1});
        Text& label = face.AddChild("Title").AddComponent<Text>();
        label.GetObject().GetPlacement().SetSize({220, 100});
        label.SetText("BINGO!");
        label.SetFontSize(60);
        face.SetActive(false);
    }
    const LayerCache& layers = display->GetRenderer().Layers();
    world->Step(1.0 / 60);
    Draw();
    EXPECT_EQ(layers.Count(), 4u);
    EXPECT_EQ(layers.Textures(), 1u);
    // The panels' texture and the scratch they are stretched in as they grow.
    EXPECT_EQ(layers.Bytes(), 2u * 80u * 100u * 4u);

    faces[0]->SetColor({0.1f, 0.8f, 0.2f, 1});
    for (int frame = 0; frame < 70; ++frame) // the next keeping-ready pass
        Draw();
    EXPECT_EQ(layers.Textures(), 2u);
    for (Image* face : faces)
        face->GetObject().SetActive(true);
    world->Step(1.0 / 60);
    Draw();
    ExpectNear(At({-450 - 110, 140}), {26, 204, 51});
    for (int i = 1; i < 4; ++i)
        ExpectNear(At({-450.0f + 300.0f * static_cast<float>(i) - 110, 140}), {230, 102, 26});
    EXPECT_EQ(layers.Textures(), 2u) << "shown as they were made";
}

} // namespace
} // namespace Engine::Testing
