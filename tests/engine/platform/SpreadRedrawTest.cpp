#include "engine/objects/Object.h"
#include "engine/platform/FramePresenter.h"
#include "engine/render/RenderFixture.h"
#include "engine/render/StagedRedraw.h"
#include "engine/ui/Image.h"

#include <SDL_image.h>
#include <cstdint>
#include <filesystem>
#include <gtest/gtest.h>
#include <vector>

namespace Engine::Testing {
namespace {

// A scene that is costly to redraw in full: an opaque backdrop and four translucent veils over the
// whole screen, each a different colour so that a band drawn twice, or not at all, shows. A
// redraw of it is spread over several frames.
class SpreadRedrawTest : public RenderFixture {
protected:
    void SetUp() override {
        Build([this](Scene& scene) {
            AddBackdrop(scene, Color{0.2f, 0.3f, 0.4f, 1});
            const Color veils[] = {{0.9f, 0.1f, 0.1f, 0.4f},
                                   {0.1f, 0.8f, 0.2f, 0.3f},
                                   {0.2f, 0.1f, 0.9f, 0.5f},
                                   {0.9f, 0.9f, 0.1f, 0.25f}};
            for (const Color& color : veils) {
                Object& veil = scene.AddRoot("Veil");
                veil.GetPlacement().Fill();
                veil.AddComponent<Image>().SetColor(color);
                veil.SetActive(false);
                this->veils.push_back(&veil);
            }
            Object& marker = scene.AddRoot("Marker");
            marker.GetPlacement().SetSize({300, 200});
            marker.GetPlacement().SetAnchoredPosition({-400, 250});
            this->marker = &marker.AddComponent<Image>();
            this->marker->SetColor(Color::White());
        });
        presenter = std::make_unique<FramePresenter>(*display);
        presenter->SetSpreadsLongRedraws(true);
        // The first frame is never spread, however costly: nothing shows until it does.
        for (Object* veil : veils)
            veil->SetActive(true);
        presenter->PresentNow(*world);
        EXPECT_FALSE(display->GetRenderer().Staging());
        EXPECT_EQ(presenter->FramesPresented(), 1u);
        // Then the veils come down over the screen together: a page opening.
        for (Object* veil : veils)
            veil->SetActive(false);
        presenter->PresentNow(*world);
        for (Object* veil : veils)
            veil->SetActive(true);
        world->Step(1.0 / 60);
    }
    std::vector<std::uint8_t> Bytes() {
        SDL_Surface* frame = ReadFrame();
        const auto* bytes = static_cast<const std::uint8_t*>(frame->pixels);
        std::vector<std::uint8_t> copy(bytes, bytes + static_cast<std::ptrdiff_t>(frame->pitch) * frame->h);
        SDL_FreeSurface(frame);
        return copy;
    }
    // The same frame drawn at once, in full, by a presenter that never spreads one.
    std::vector<std::uint8_t> Unspread() {
        FramePresenter whole(*display);
        whole.RequestRedraw();
        whole.PresentNow(*world);
        EXPECT_FALSE(display->GetRenderer().Staging());
        return Bytes();
    }
    void Frame() {
        world->Step(1.0 / 60);
        presenter->PresentNow(*world);
    }

    Image* marker = nullptr;
    std::vector<Object*> veils;
    std::unique_ptr<FramePresenter> presenter;
};

TEST_F(SpreadRedrawTest, DrawsTheFrameInBandsAndPresentsItOnlyWhole) {
    Renderer& renderer = display->GetRenderer();
    presenter->PresentNow(*world);
    ASSERT_TRUE(renderer.Staging()) << "a redraw this costly is spread";
    EXPECT_EQ(presenter->FramesPresented(), 2u) << "a partial frame is never presented";
    int frames = 1;
    while (renderer.Staging()) {
        // The game runs on meanwhile; what it changes shows in the frame after.
        marker->SetColor(Color::Red());
        Frame();
        ++frames;
        ASSERT_LE(frames, static_cast<int>(StagedRedraw::MostBands));
        if (renderer.Staging()) {
            EXPECT_EQ(presenter->FramesPresented(), 2u);
        }
    }
    EXPECT_GE(frames, 2);
    EXPECT_EQ(presenter->FramesPresented(), 3u);
    // The whole frame is the first frame's, byte for byte as drawn at once: the red came later.
    const std::vector<std::uint8_t> staged = Bytes();
    EXPECT_EQ(At({-400, 250}).r, At({-400, 250}).g) << "the marker drawn white, as recorded";
    // The frame after it draws what changed meanwhile, though nothing changed since.
    EXPECT_TRUE(presenter->PresentIfChanged(*world));
    EXPECT_EQ(presenter->FramesPresented(), 4u);
    const Pixel red = At({-400, 250});
    EXPECT_GT(red.r, red.g + 40);
    marker->SetColor(Color::White());
    world->Step(1.0 / 60);
    presenter->PresentNow(*world);
    EXPECT_TRUE(Bytes() == staged);
    EXPECT_TRUE(Unspread() == staged) << "bands replayed one a frame paint what one replay paints";
}

TEST_F(SpreadRedrawTest, AScreenshotIsOfAWholeFrame) {
    Renderer& renderer = display->GetRenderer();
    presenter->PresentNow(*world);
    ASSERT_TRUE(renderer.Staging());
    marker->SetColor(Color::Red());
    world->Step(1.0 / 60);
    const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                       ("spread-redraw-" + std::to_string(SDL_GetTicks64()) + ".png");
    presenter->RequestScreenshot(path.string());
    presenter->PresentNow(*world);
    ASSERT_TRUE(presenter->LastScreenshotSaved());
    EXPECT_FALSE(renderer.Staging());
    EXPECT_EQ(presenter->FramesPresented(), 3u);
    // The frame as it stands now, red marker and all, drawn whole.
    const std::vector<std::uint8_t> shown = Bytes();
    SDL_Surface* loaded = IMG_Load(path.string().c_str());
    ASSERT_NE(loaded, nullptr);
    SDL_Surface* shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(shot, nullptr);
    const std::vector<std::uint8_t> expected = Unspread();
    EXPECT_TRUE(shown == expected);
    // The screenshot holds the same colours (its alpha is written opaque).
    std::size_t differing = 0;
    for (int y = 0; y < shot->h; y += 7)
        for (int x = 0; x < shot->w; x += 7) {
            const auto* pixel = static_cast<const std::uint8_t*>(shot->pixels) + y * shot->pitch + x * 4;
            const std::uint8_t* want = expected.data() + static_cast<std::ptrdiff_t>(y) * shot->w * 4 + x * 4;
            differing += (pixel[0] != want[0] || pixel[1] != want[1] || pixel[2] != want[2]) ? 1 : 0;
        }
    EXPECT_EQ(differing, 0u);
    const Pixel red = At({-400, 250});
    EXPECT_GT(red.r, red.g + 40);
    SDL_FreeSurface(shot);
    std::filesystem::remove(path);
}

TEST_F(SpreadRedrawTest, ALostOutputOrANewSceneStartsAgain) {
    Renderer& renderer = display->GetRenderer();
    presenter->PresentNow(*world);
    ASSERT_TRUE(renderer.Staging());
    // A device reset: the layers and the output's pixels are gone; the redraw starts over.
    renderer.DropLayers();
    EXPECT_FALSE(renderer.Staging());
    presenter->PresentNow(*world);
    EXPECT_TRUE(renderer.Staging());
    while (renderer.Staging())
        Frame();
    EXPECT_TRUE(Unspread() == Bytes());
    // Nothing spreads where it is not allowed: every frame is whole.
    presenter->SetSpreadsLongRedraws(false);
    presenter->RequestRedraw();
    presenter->PresentNow(*world);
    EXPECT_FALSE(renderer.Staging());
}

// A new scene's first frame also makes its pictures and texts: its redraw is spread at a cost that
// a later frame of the scene draws whole, and paints what one replay paints.
TEST_F(SpreadRedrawTest, ANewScenesFirstFrameIsSpreadSooner) {
    Renderer& renderer = display->GetRenderer();
    world->RegisterScene(1, "plain", [](Scene& scene) {
        AddBackdrop(scene, Color{0.5f, 0.4f, 0.3f, 1});
        Object& badge = scene.AddRoot("Badge");
        badge.GetPlacement().SetSize({500, 300});
        badge.AddComponent<Image>().SetColor({0.1f, 0.6f, 0.9f, 0.7f});
    });
    ASSERT_TRUE(world->LoadSceneNow(1));
    world->Step(1.0 / 60);
    const std::uint64_t presented = presenter->FramesPresented();
    presenter->PresentNow(*world);
    const Vec2 size = display->OutputSize();
    const std::uint64_t cost = StagedRedraw::CostOf(
        renderer.LastList(), {{0, 0, static_cast<int>(size.x), static_cast<int>(size.y)}});
    ASSERT_GT(cost, StagedRedraw::NewSceneSpreadOver);
    ASSERT_LE(cost, StagedRedraw::SpreadOver) << "the scene must be one a later frame draws whole";
    EXPECT_TRUE(renderer.Staging()) << "the new scene's first redraw is spread";
    EXPECT_EQ(presenter->FramesPresented(), presented);
    while (renderer.Staging())
        Frame();
    EXPECT_EQ(presenter->FramesPresented(), presented + 1);
    const std::vector<std::uint8_t> staged = Bytes();
    EXPECT_TRUE(Unspread() == staged) << "bands replayed one a frame paint what one replay paints";
    // Later in the scene the same redraw is drawn whole, in its own frame.
    presenter->RequestRedraw();
    presenter->PresentNow(*world);
    EXPECT_FALSE(renderer.Staging());
}

} // namespace
} // namespace Engine::Testing
