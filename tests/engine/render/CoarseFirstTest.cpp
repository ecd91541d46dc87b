#include "engine/objects/Object.h"
#include "engine/platform/FramePresenter.h"
#include "engine/platform/TempDirectory.h"
#include "engine/render/PictureStore.h"
#include "engine/render/RenderFixture.h"
#include "engine/ui/Image.h"

#include <SDL.h>
#include <SDL_image.h>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace Engine::Testing {
namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// A gradient with a faint circle and a sharp ring: any picture drawn smaller shows at their edges.
std::string Scenery(int width, int height) {
    const std::string w = std::to_string(width);
    const std::string h = std::to_string(height);
    return R"svg(<svg xmlns="http://www.w3.org/2000/svg" width=")svg" + w + R"svg(" height=")svg" + h +
           R"svg(" viewBox="0 0 )svg" + w + " " + h +
           R"svg("><defs><linearGradient id="g" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#3050c0"/>)svg"
           R"svg(<stop offset="1" stop-color="#f0a040"/></linearGradient></defs><rect width=")svg" +
           w + R"svg(" height=")svg" + h + R"svg(" fill="url(#g)"/><circle cx=")svg" +
           std::to_string(width / 2) + R"svg(" cy=")svg" + std::to_string(height / 2) + R"svg(" r=")svg" +
           std::to_string(height / 3) +
           R"svg(" fill="#ffffff" fill-opacity="0.3" stroke="#102040" stroke-width="3"/></svg>)svg";
}

const char* const Dot =
    R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32"><circle cx="16" cy="16" r="12" fill="#c02020"/></svg>)svg";

bool SameBytes(SDL_Surface* a, SDL_Surface* b) {
    if (a->w != b->w || a->h != b->h)
        return false;
    for (int y = 0; y < a->h; ++y)
        if (std::memcmp(static_cast<const Uint8*>(a->pixels) + y * a->pitch,
                        static_cast<const Uint8*>(b->pixels) + y * b->pitch,
                        static_cast<std::size_t>(a->w) * 4) != 0)
            return false;
    return true;
}

// A first start: a large soft background, a large sharp picture and a small one, nothing stored.
class CoarseFirstTest : public RenderFixture {
protected:
    void Start(bool coarseFirst = true) {
        world.reset();
        display.reset();
        Open();
        Sprites().SetCoarseFirst(coarseFirst);
        if (store)
            Sprites().SetStore(store);
        Build([](Scene& scene) {
            const auto add = [&scene](const char* name, const Sprite& sprite, Vec2 at, Vec2 size) {
                Object& object = scene.AddRoot(name);
                object.GetPlacement().SetAnchoredPosition(at);
                object.GetPlacement().SetSize(size);
                object.AddComponent<Image>().SetSprite(sprite);
            };
            add("Background", Sprite::FromSoftSvgAtSize("background", &Scenery, 1920, 1080, 0.5f), {0, 0},
                {1920, 1080});
            add("Sharp", Sprite::FromSvgAtSize("sharp", &Scenery, 500, 400), {-300, 0}, {500, 400});
            add("Dot", Sprite::FromSvg("dot", Dot, 32, 32), {400, 200}, {40, 40});
        });
    }
    Surface Frame() { return {ReadFrame(), &SDL_FreeSurface}; }
    // The frame with every picture drawn in full at once.
    Surface Reference() {
        Start(false);
        Draw();
        EXPECT_EQ(Sprites().CoarseDrawings(), 0u);
        EXPECT_FALSE(Renderer().Refining());
        return Frame();
    }
    SpriteCache& Sprites() { return display->GetRenderer().Sprites(); }
    Engine::Renderer& Renderer() { return display->GetRenderer(); }

    std::shared_ptr<PictureStore> store;
};

TEST_F(CoarseFirstTest, TheFirstFrameDrawsLargePicturesCoarselyAndTheirRefinementIsThemDrawnInFull) {
    const Surface reference = Reference();

    Start();
    Draw();
    // Three pictures made; only the small one in full.
    EXPECT_EQ(Sprites().Rasterizations(), 3u);
    EXPECT_EQ(Sprites().CoarseDrawings(), 2u);
    EXPECT_TRUE(Renderer().Refining());
    EXPECT_FALSE(SameBytes(Frame().get(), reference.get()));

    EXPECT_TRUE(Renderer().FinishRefining());
    Draw();
    EXPECT_EQ(Sprites().Refinements(), 2u);
    EXPECT_FALSE(Renderer().Refining());
    EXPECT_TRUE(SameBytes(Frame().get(), reference.get()));
    // Nothing is left to refine.
    EXPECT_FALSE(Renderer().FinishRefining());
}

// As a player's first start goes: the refinement runs on its own after the first frame is shown,
// and the presenter draws the frame that shows it although nothing in the scene changed.
TEST_F(CoarseFirstTest, RefinedPicturesShowInALaterFrameWithoutAnyChange) {
    const Surface reference = Reference();
    Start();
    FramePresenter presenter(*display);
    world->Step(1.0 / 60);
    ASSERT_TRUE(presenter.PresentIfChanged(*world));
    bool shown = false;
    // Bounded only so that a fault ends the test; the refinement takes milliseconds.
    for (int frame = 0; frame < 20000 && !shown; ++frame) {
        world->Step(1.0 / 60);
        shown = presenter.PresentIfChanged(*world);
        if (!shown)
            SDL_Delay(1);
    }
    ASSERT_TRUE(shown);
    EXPECT_EQ(Sprites().Refinements(), 2u);
    EXPECT_TRUE(SameBytes(Frame().get(), reference.get()));
    world->Step(1.0 / 60);
    EXPECT_FALSE(presenter.PresentIfChanged(*world));
    EXPECT_FALSE(Renderer().Refining());
}

TEST_F(CoarseFirstTest, AScreenshotOfTheFirstFrameShowsThePicturesInFull) {
    const Surface reference = Reference();
    Start();
    FramePresenter presenter(*display);
    TempDirectory directory;
    const std::string path = directory.File("first.png");
    presenter.RequestScreenshot(path);
    world->Step(1.0 / 60);
    ASSERT_TRUE(presenter.PresentIfChanged(*world));
    ASSERT_TRUE(presenter.LastScreenshotSaved());
    const Surface shot(IMG_Load(path.c_str()), &SDL_FreeSurface);
    ASSERT_NE(shot, nullptr);
    const Surface argb(SDL_ConvertSurfaceFormat(shot.get(), SDL_PIXELFORMAT_ARGB8888, 0), &SDL_FreeSurface);
    EXPECT_TRUE(SameBytes(argb.get(), reference.get()));
}

// A game quit right after its first frame still stores its pictures in full: the next start reads
// every one and draws none coarsely.
TEST_F(CoarseFirstTest, PicturesRefinedWhileTheGameQuitsAreStoredForTheNextStart) {
    TempDirectory directory;
    store = std::make_shared<PictureStore>(directory.File("prefs.pictures"));
    const Surface reference = Reference();
    EXPECT_EQ(Sprites().StoreReads(), 0u);

    std::filesystem::remove_all(directory.File("prefs.pictures"));
    store = std::make_shared<PictureStore>(directory.File("prefs.pictures"));
    Start();
    FramePresenter presenter(*display);
    world->Step(1.0 / 60);
    ASSERT_TRUE(presenter.PresentIfChanged(*world));
    EXPECT_EQ(Sprites().CoarseDrawings(), 2u);

    Start();
    Draw();
    EXPECT_EQ(Sprites().CoarseDrawings(), 0u);
    EXPECT_EQ(Sprites().StoreReads(), 3u);
    EXPECT_TRUE(SameBytes(Frame().get(), reference.get()));
}

} // namespace
} // namespace Engine::Testing
