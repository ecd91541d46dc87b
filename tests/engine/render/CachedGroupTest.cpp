/*
 * Checks when a group's subtree is drawn straight into the frame, when it is drawn into a texture,
 * and when that texture is merely copied. The fixture builds one scene before each test and keeps
 * pointers into it; the tests change the scene through these and then draw. Two kinds of evidence
 * are used: the renderer's running count of layers drawn, which rises when a texture is made or
 * redrawn, and colours read back from the frame at canvas points. A group is normally drawn
 * directly in the first frame and gets its texture in the second, so the number of draws before a
 * count is read matters.
 */
#include "engine/ui/CachedGroup.h"

#include "engine/objects/Object.h"
#include "engine/render/RenderFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LiveLayer.h"
#include "engine/ui/Overlay.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace Engine::Testing {
namespace {

// Plain white, so the colour read back from the picture is the tint set on its image.
const char* WhiteSquare =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">
<rect x="0" y="0" width="64" height="64" fill="#ffffff"/></svg>)";

// A cached panel holding a red-tinted picture and a text; a mover outside the group.
class CachedGroupTest : public RenderFixture {
protected:
    // The panel is centred on the canvas origin and spans -400 to 400 by -200 to 200, the picture
    // -300 to -100 across and the label 50 to 350. The probes rely on this: {-200, 0} is the
    // picture's middle, {-380, 150} is bare panel (0.2 * 255 = 51, 0.6 * 255 = 153), and the
    // backdrop reads about {242, 242, 230}.
    void SetUp() override {
        Build([this](Scene& scene) {
            AddBackdrop(scene, {0.95f, 0.95f, 0.9f, 1});

            Object& panel = scene.AddRoot("Panel");
            panel.GetPlacement().SetSize({800, 400});
            panel.AddComponent<Image>().SetColor({0.2f, 0.2f, 0.6f, 1});
            group = &panel.AddComponent<CachedGroup>();
            group->SetOpaque(true);
            Object& picture = panel.AddChild("Picture");
            picture.GetPlacement().SetAnchoredPosition({-200, 0});
            picture.GetPlacement().SetSize({200, 200});
            picture.AddComponent<Image>().SetSprite(Sprite::FromSvg("white", WhiteSquare, 64, 64));
            picture.GetComponent<Image>()->SetColor(Color::Red());
            tinted = picture.GetComponent<Image>();
            Object& label = panel.AddChild("Label");
            label.GetPlacement().SetAnchoredPosition({200, 0});
            label.GetPlacement().SetSize({300, 150});
            text = &label.AddComponent<Text>();
            text->SetText("B 12");
            text->SetFontSize(100);
            text->SetColor(Color::White());
        });
    }
    // The count runs on over frames and is not reset by a draw, so tests compare it with an
    // earlier value or with the total since the start.
    std::uint64_t LayersDrawn() { return display->GetRenderer().Stats().layersDrawn; }
    // Counts the pixels in a canvas rectangle whose channels add up to more than 600. White text
    // gives 765, the panel and the red picture only 255 each. The backdrop gives 714 and would
    // count too, so the rectangle has to stay inside the panel; the one used here is exactly the
    // label's box.
    int BrightPixels(Rect canvas) {
        SDL_Surface* frame = ReadFrame();
        const Rect r = display->GetRenderer().Mapping().ToPixelRect(canvas);
        int bright = 0;
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y)
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x) {
                const Pixel p = PixelOf(frame, x, y);
                bright += p.r + p.g + p.b > 600 ? 1 : 0;
            }
        SDL_FreeSurface(frame);
        return bright;
    }

    // Set by the builder in SetUp and owned by the scene, so they point at new components once the
    // scene has been loaded again.
    CachedGroup* group = nullptr;
    Image* tinted = nullptr;
    Text* text = nullptr;
};

TEST_F(CachedGroupTest, DrawsTheSubtreeDirectlyWhenFirstMetThenOnceIntoATextureItCopies) {
    // Every frame drawn whole, so the copy itself shows in the draw calls.
    display->GetRenderer().SetRedrawsChangesOnly(false);
    // Half of it lies outside the group's rectangle, which clips it however the group is drawn.
    Object& overhang = group->GetObject().AddChild("Overhang");
    // Spans 350 to 450 while the panel ends at 400, so {380, 0} must be black and {420, 0} must
    // still show the backdrop.
    overhang.GetPlacement().SetAnchoredPosition({400, 0});
    overhang.GetPlacement().SetSize({100, 100});
    overhang.AddComponent<Image>().SetColor({0, 0, 0, 1});
    // The same probes are repeated for the direct drawing, the frame that makes the texture and
    // the later copies, so the three ways have to look alike.
    const auto expectGroupShown = [this](const char* frame) {
        ExpectNear(At({-200, 0}), {255, 0, 0});
        ExpectNear(At({-380, 150}), {51, 51, 153});
        ExpectNear(At({380, 0}), {0, 0, 0});
        ExpectNear(At({420, 0}), {242, 242, 230});
        EXPECT_GT(BrightPixels({50, -75, 300, 150}), 2000) << frame;
    };
    Draw();
    EXPECT_EQ(LayersDrawn(), 0u);
    expectGroupShown("met");
    world->Step(1.0 / 60);
    Draw();
    EXPECT_EQ(LayersDrawn(), 1u);
    expectGroupShown("texture made");
    // Three further frames leave the count at 1: the texture is copied and not drawn again.
    for (int i = 0; i < 3; ++i) {
        world->Step(1.0 / 60);
        Draw();
    }
    EXPECT_EQ(LayersDrawn(), 1u);
    expectGroupShown("copied");
    // The background and the group's copy (both then kept composed, as they stay still).
    EXPECT_EQ(display->GetRenderer().LastList().draws.size(), 2u);
}

TEST_F(CachedGroupTest, AnyChangeInsideRedrawsItsTexture) {
    Draw();
    // Taken from the directly drawn frame, as the measure for the longer text at the end.
    const int textPixels = BrightPixels({50, -75, 300, 150});
    struct Case {
        const char* name;
        std::function<void()> change;
        Vec2 probe;
        Pixel expected;
    };
    // The cases build on each other and must keep their order. The moved picture is already green
    // from the first case and then spans -350 to -150, so -340 was bare panel before the move. The
    // last case probes the moved picture's middle and expects the panel behind it.
    const Case cases[] = {
        {"tint",
         [this] {
             tinted->SetColor({0, 1, 0, 1});
         },
         {-200, 0},
         {0, 255, 0}},
        {"moved child",
         [this] {
             tinted->GetObject().GetPlacement().SetAnchoredPosition({-250, 0});
         },
         {-340, 0},
         {0, 255, 0}},
        {"hidden child", [this] { tinted->GetObject().SetActive(false); }, {-250, 0}, {51, 51, 153}},
    };
    // Still 0 here, as the one draw so far was direct. The first case therefore makes the texture,
    // with the new tint in it, and every later case has to add exactly one more.
    std::uint64_t layers = LayersDrawn();
    for (const Case& c : cases) {
        c.change();
        Draw();
        EXPECT_EQ(LayersDrawn(), ++layers) << c.name;
        ExpectNear(At(c.probe), c.expected, 8);
    }
    // The group's own alpha applies when its texture is copied: fading it redraws nothing.
    group->GetObject().AddComponent<CanvasGroup>().SetAlpha(0.5f);
    Draw();
    EXPECT_EQ(LayersDrawn(), layers);
    // Half panel, half backdrop: (51 + 242) / 2 = 146 and (153 + 230) / 2 = 191.
    ExpectNear(At({-380, 150}), {(51 + 242) / 2, (51 + 242) / 2, (153 + 230) / 2}, 8);
    text->SetText("B 12345");
    Draw();
    // The group is still half faded, yet the threshold of 600 separates text from panel: white
    // over the backdrop gives about 248 + 248 + 242 = 738, the faded panel about 146 + 146 + 191 =
    // 483.
    EXPECT_GT(BrightPixels({50, -75, 300, 150}), textPixels / 2) << "a longer text in the same box";
}

TEST_F(CachedGroupTest, ASubtreeWithAnOpenOverlayIsDrawnDirectly) {
    Object& list = group->GetObject().AddChild("List");
    list.AddComponent<Overlay>();
    list.GetPlacement().SetSize({100, 100});
    // The list spans -350 to -250 and the panel ends at -200, so black at {0, -300} also shows
    // that the group's rectangle does not clip the overlay.
    list.GetPlacement().SetAnchoredPosition({0, -300}); // outside the group's rectangle
    list.AddComponent<Image>().SetColor({0, 0, 0, 1});
    world->Step(1.0 / 60);
    Draw();
    EXPECT_EQ(LayersDrawn(), 0u);
    ExpectNear(At({0, -300}), {0, 0, 0});
    ExpectNear(At({-200, 0}), {255, 0, 0});
}

TEST_F(CachedGroupTest, AGroupInsideAGroupIsRedrawnOnlyWhenItsOwnSubtreeChanges) {
    Object& inner = group->GetObject().AddChild("Inner");
    inner.GetPlacement().SetAnchoredPosition({200, 120});
    inner.GetPlacement().SetSize({100, 100});
    inner.AddComponent<CachedGroup>();
    Image& dot = inner.AddChild("Dot").AddComponent<Image>();
    dot.GetObject().GetPlacement().SetSize({40, 40});
    dot.SetColor({1, 1, 0, 1});
    world->Step(1.0 / 60);
    Draw();
    EXPECT_EQ(LayersDrawn(), 0u);
    // The second draw makes both textures, the inner group's and the outer one's, hence a count of
    // 2.
    Draw();
    EXPECT_EQ(LayersDrawn(), 2u);
    ExpectNear(At({200, 120}), {255, 255, 0});

    tinted->SetColor({0, 1, 0, 1}); // outside the inner group: only the outer one draws again
    Draw();
    EXPECT_EQ(LayersDrawn(), 3u);
    ExpectNear(At({-200, 0}), {0, 255, 0});
    ExpectNear(At({200, 120}), {255, 255, 0});

    // The outer texture contains the inner group's picture, so a change in the inner one makes
    // both stale and the count goes from 3 to 5.
    dot.SetColor({0, 1, 1, 1}); // inside it: both
    Draw();
    EXPECT_EQ(LayersDrawn(), 5u);
    ExpectNear(At({200, 120}), {0, 255, 255});
    ExpectNear(At({-200, 0}), {0, 255, 0});
}

TEST_F(CachedGroupTest, ALivePartChangesEveryFrameWithoutRedrawingTheGroupsAroundIt) {
    Object& inner = group->GetObject().AddChild("Inner");
    inner.GetPlacement().SetAnchoredPosition({200, 120});
    inner.GetPlacement().SetSize({100, 100});
    inner.AddComponent<CachedGroup>();
    Object& blinker = inner.AddChild("Blinker");
    blinker.AddComponent<LiveLayer>();
    Image& dot = blinker.AddComponent<Image>();
    dot.GetObject().GetPlacement().SetSize({40, 40});
    dot.SetColor({1, 1, 0, 1});
    // Half of it lies outside the outer group's rectangle, which clips it as it clips the rest.
    Object& edge = group->GetObject().AddChild("Edge");
    edge.AddComponent<LiveLayer>();
    edge.GetPlacement().SetAnchoredPosition({400, -100});
    edge.GetPlacement().SetSize({100, 100});
    edge.AddComponent<Image>().SetColor({0, 0, 0, 1});
    world->Step(1.0 / 60);
    // The first pass is the direct drawing with no layer, the second makes both textures. The
    // colours must be the same in both, including the edge part, which spans 350 to 450 and is cut
    // off at 400.
    for (std::uint64_t layers : {0u, 2u}) {
        Draw();
        EXPECT_EQ(LayersDrawn(), layers);
        ExpectNear(At({200, 120}), {255, 255, 0});
        ExpectNear(At({380, -100}), {0, 0, 0});
        ExpectNear(At({420, -100}), {242, 242, 230});
    }

    // Each colour differs from the one before it, starting from yellow, so a dot left over from an
    // earlier frame would fail the probe.
    const Color blinks[] = {{1, 0, 0, 1}, {0, 0, 1, 1}, {1, 0, 0, 1}};
    for (const Color& colour : blinks) {
        dot.SetColor(colour);
        world->Step(1.0 / 60);
        Draw();
        EXPECT_EQ(LayersDrawn(), 2u);
        ExpectNear(At({200, 120}), {static_cast<int>(colour.r * 255), static_cast<int>(colour.g * 255),
                                    static_cast<int>(colour.b * 255)});
        ExpectNear(At({-200, 0}), {255, 0, 0});
    }

    // Hiding the live part also leaves both textures alone. The panel's colour appears in its
    // place because the inner group has no image of its own.
    blinker.SetActive(false);
    Draw();
    EXPECT_EQ(LayersDrawn(), 2u);
    ExpectNear(At({200, 120}), {51, 51, 153});
}

TEST_F(CachedGroupTest, LivePartsOverAKeptGroupFollowTheirColoursShowingMovesAndEnd) {
    // Without the check, a kept group's live parts are drawn from where the walk last found them;
    // none of these changes marks the group.
    display->GetRenderer().CheckMarks({});
    const auto place = [](Object& object, Vec2 at, Vec2 size) {
        object.GetPlacement().SetAnchoredPosition(at);
        object.GetPlacement().SetSize(size);
    };
    // Holder and Other lie above and below the middle of the label, so the probes at y = 100 and y
    // = -100 miss its box, which ends at 75 and -75. Hidden is offset by 100 within Holder and so
    // appears at {300, 100}.
    Object& holder = group->GetObject().AddChild("Holder");
    place(holder, {200, 100}, {300, 120});
    Object& other = group->GetObject().AddChild("Other");
    place(other, {200, -100}, {300, 120});
    Object& dot = holder.AddChild("Dot");
    dot.AddComponent<LiveLayer>();
    place(dot, {0, 0}, {40, 40});
    Image& dotImage = dot.AddComponent<Image>();
    dotImage.SetColor({1, 1, 0, 1});
    Object& hidden = holder.AddChild("Hidden");
    hidden.AddComponent<LiveLayer>();
    place(hidden, {100, 0}, {40, 40});
    hidden.AddComponent<Image>().SetColor({0, 1, 0, 1});
    hidden.SetActive(false);
    world->Step(1.0 / 60);
    for (int frame = 0; frame < 3; ++frame)
        Draw();
    ExpectNear(At({200, 100}), {255, 255, 0});
    ExpectNear(At({300, 100}), {51, 51, 153});
    const std::uint64_t layers = LayersDrawn();

    dotImage.SetColor({1, 0, 0, 1});
    Draw();
    ExpectNear(At({200, 100}), {255, 0, 0});

    hidden.SetActive(true);
    Draw();
    ExpectNear(At({300, 100}), {0, 255, 0});
    EXPECT_EQ(LayersDrawn(), layers) << "the group's texture was kept";

    // The dot keeps its local position {0, 0} under the new parent, so it jumps from {200, 100} to
    // {200, -100}. The old place has to show bare panel again.
    dot.SetParent(&other, false);
    Draw();
    ExpectNear(At({200, -100}), {255, 0, 0});
    ExpectNear(At({200, 100}), {51, 51, 153});
    ExpectNear(At({300, 100}), {0, 255, 0});

    dot.Destroy();
    world->Step(1.0 / 60);
    Draw();
    ExpectNear(At({200, -100}), {51, 51, 153});
    ExpectNear(At({300, 100}), {0, 255, 0});
}

TEST_F(CachedGroupTest, AGroupScaledOnCopyGrowsFromOneTextureAndRestsExact) {
    group->SetScalesOnCopy(true);
    Placement& placement = group->GetObject().GetPlacement();
    // Its texture is made in the frame that first meets it, at its own scale 1: drawn directly at
    // the scale it grows from, every picture and text would be made again at that size.
    const float scales[] = {0.25f, 0.5f, 0.8f, 1.0f};
    // The probes scale with the group: at 0.25 the picture's middle is at -50 and the panel's edge
    // at -100, so -105 is just outside it. The count of 1 in every pass means one texture serves
    // all four sizes.
    for (float scale : scales) {
        placement.SetLocalScale({scale, scale, 1});
        world->Step(1.0 / 60);
        Draw();
        EXPECT_EQ(LayersDrawn(), 1u) << scale;
        ExpectNear(At({-200 * scale, 0}), {255, 0, 0}, 8);
        ExpectNear(At({-420 * scale, 0}), {242, 242, 230}, 8);
    }
    // At rest at its own scale the copy is the group drawn directly.
    ExpectNear(At({-380, 150}), {51, 51, 153});
    EXPECT_GT(BrightPixels({50, -75, 300, 150}), 2000);
}

// The frame's pixels, to compare frames byte for byte.
std::vector<Uint8> PixelsOf(SDL_Surface* frame) {
    const auto* bytes = static_cast<const Uint8*>(frame->pixels);
    std::vector<Uint8> pixels(bytes, bytes + static_cast<std::ptrdiff_t>(frame->pitch) * frame->h);
    SDL_FreeSurface(frame);
    return pixels;
}

TEST_F(CachedGroupTest, AGroupShakenByFractionsOfAPixelIsCopiedNotDrawnAgainAndRestsExact) {
    Placement& placement = group->GetObject().GetPlacement();
    const Vec2 rest{0.3f, 0.4f};
    placement.SetAnchoredPosition(rest);
    // Enough frames for the direct drawing, the making of the texture and one plain copy, so the
    // reference picture and the count are both taken at rest.
    for (int frame = 0; frame < 3; ++frame) {
        world->Step(1.0 / 60);
        Draw();
    }
    const std::vector<Uint8> atRest = PixelsOf(ReadFrame());
    const std::uint64_t layers = LayersDrawn();
    for (const float offset : {1.37f, -2.61f, 3.2f, -0.45f, 0.81f}) {
        SCOPED_TRACE(offset);
        placement.SetAnchoredPosition({rest.x + offset, rest.y});
        world->Step(1.0 / 60);
        Draw();
        EXPECT_EQ(LayersDrawn(), layers) << "copied to the nearest whole pixel";
        // Rounding to a whole pixel shifts the copy by at most half a pixel, and the probes leave
        // room for that. The picture's left edge lies at -299.7 + offset and the panel's at -399.7
        // + offset, so the points are 0.7 and 2.7 inside and 3.3 outside.
        ExpectNear(At({-299 + offset, 0}), {255, 0, 0});
        ExpectNear(At({-397 + offset, 150}), {51, 51, 153});
        ExpectNear(At({-403 + offset, 150}), {242, 242, 230});
    }
    placement.SetAnchoredPosition(rest);
    world->Step(1.0 / 60);
    Draw();
    EXPECT_TRUE(PixelsOf(ReadFrame()) == atRest) << "back at rest, the frame it showed before";
}

TEST_F(CachedGroupTest, AGroupThatMovesAndStopsElsewhereIsDrawnAsIfItHadAlwaysBeenThere) {
    Placement* placement = &group->GetObject().GetPlacement();
    for (int frame = 0; frame < 3; ++frame) {
        world->Step(1.0 / 60);
        Draw();
    }
    const Vec2 end{5.65f, -2.3f};
    // Moves in four equal steps, x going 1.4125, 2.825, 4.2375 and 5.65, so the group is in motion
    // in each of these frames and reaches its end in the last.
    for (int frame = 1; frame <= 4; ++frame) {
        placement->SetAnchoredPosition(end * (static_cast<float>(frame) / 4));
        world->Step(1.0 / 60);
        Draw();
    }
    // Still for a frame: drawn again at its new place, once.
    world->Step(1.0 / 60);
    Draw();
    const std::vector<Uint8> stopped = PixelsOf(ReadFrame());

    // Loading the scene again runs the builder anew and gives group a new value. The old placement
    // belongs to the scene that is gone, so it must be fetched again before use.
    ASSERT_TRUE(world->LoadSceneNow(0));
    placement = &group->GetObject().GetPlacement();
    placement->SetAnchoredPosition(end);
    for (int frame = 0; frame < 3; ++frame) {
        world->Step(1.0 / 60);
        Draw();
    }
    EXPECT_TRUE(PixelsOf(ReadFrame()) == stopped);
}

// In software a group copied scaled and blended is stretched into a scratch texture first and
// blended from there: the same picture as blending while scaling, whatever part is redrawn.
TEST_F(CachedGroupTest, AScaledBlendedCopyStretchedFirstLooksTheSame) {
    group->SetOpaque(false);
    group->SetScalesOnCopy(true);
    group->GetObject().AddComponent<CanvasGroup>().SetAlpha(0.7f);
    group->GetObject().GetPlacement().SetLocalScale({0.6f, 0.6f, 1});
    // Draws the same scene in either mode. RedrawAll comes before the draw so that nothing kept
    // from the other mode remains in the frame; the caller has to free the surface.
    const auto frameWith = [this](bool software) {
        display->GetRenderer().SetSoftwareDrawing(software);
        display->GetRenderer().RedrawAll();
        world->Step(1.0 / 60);
        Draw();
        return ReadFrame();
    };
    SDL_Surface* blended = frameWith(false);
    SDL_Surface* stretched = frameWith(true);
    int differing = 0;
    for (int y = 0; y < blended->h; ++y)
        for (int x = 0; x < blended->w; ++x) {
            const Pixel a = PixelOf(blended, x, y);
            const Pixel b = PixelOf(stretched, x, y);
            // A pixel counts as differing when any one channel is off by more than 8.
            differing += std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}) > 8;
        }
    // Nearest-pixel sampling may round a row or a column of the edges the other way.
    EXPECT_LT(differing, 2 * (480 + 240) * 2);
    // The picture's middle: -200 * 0.6 = -120 from the centre of the frame at 960, 540.
    ExpectNear(PixelOf(stretched, 960 - 120, 540), PixelOf(blended, 960 - 120, 540), 2);
    // A redraw of part of it (the text changed) blends the same stretched picture there.
    text->SetText("B 13");
    world->Step(1.0 / 60);
    Draw();
    SDL_Surface* part = ReadFrame();
    ExpectNear(PixelOf(part, 960 - 120, 540), PixelOf(blended, 960 - 120, 540), 2);
    // 200 to the left lies beyond the picture, which ends at 300 * 0.6 = 180, but within the
    // panel, which ends at 240, so this compares the blended panel itself.
    ExpectNear(PixelOf(part, 960 - 200, 600), PixelOf(blended, 960 - 200, 600), 2);
    for (SDL_Surface* surface : {blended, stretched, part})
        SDL_FreeSurface(surface);
}

// A running counter beside a cached group leaves a text behind in every frame; the caches let those
// go, but not what the group's texture was drawn from, which it needs again when it changes.
TEST_F(CachedGroupTest, WhatAGroupWasDrawnFromOutlastsACountersLeftovers) {
    for (int frame = 0; frame < 3; ++frame)
        Draw();
    ASSERT_GE(LayersDrawn(), 1u);
    Text& counter = world->Spawn("Counter").AddComponent<Text>();
    counter.GetObject().GetPlacement().SetAnchoredPosition({0, 400});
    counter.GetObject().GetPlacement().SetSize({900, 250});
    counter.SetFontSize(200);
    // Sixty different strings, each needing a text picture of its own, shown well above the panel
    // so that the group itself does not change.
    for (int value = 0; value < 60; ++value) {
        counter.SetText("TOTAL " + std::to_string(1000 + value));
        world->Step(1.0 / 60);
        Draw();
    }
    Renderer& renderer = display->GetRenderer();
    // Read after the counter has finished, so what follows measures the group's redraw alone: one
    // more layer, but no text or picture rasterised again. The new tint needs no new picture, as
    // it is applied when the white one is drawn.
    const std::uint64_t texts = renderer.Texts().Rasterizations();
    const std::uint64_t pictures = renderer.Sprites().Rasterizations();
    const std::uint64_t layers = LayersDrawn();
    tinted->SetColor({0, 1, 0, 1});
    world->Step(1.0 / 60);
    Draw();
    EXPECT_EQ(LayersDrawn(), layers + 1);
    EXPECT_EQ(renderer.Texts().Rasterizations(), texts);
    EXPECT_EQ(renderer.Sprites().Rasterizations(), pictures);
    ExpectNear(At({-200, 0}), {0, 255, 0});
}

} // namespace
} // namespace Engine::Testing
