#include "content/art/Pictures.h"
#include "content/gallery/GalleryScene.h"
#include "engine/objects/Object.h"
#include "engine/platform/TempDirectory.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/PictureStore.h"
#include "engine/render/RenderFixture.h"

#include <SDL.h>
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>

namespace Quendal::Content {
namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// Every picture the game has, drawn by one start and read back by the next.
class StoredPicturesTest : public Engine::Testing::RenderFixture {
protected:
    // One start of the gallery with the store: its first frame, and how many pictures it drew.
    Surface Start() {
        world.reset();
        display.reset();
        Open();
        const auto store = std::make_shared<Engine::PictureStore>(directory.File("prefs.pictures"));
        display->GetRenderer().Sprites().SetStore(store);
        display->GetRenderer().Texts().SetStore(store);
        Build(&GalleryScene::Build);
        Draw();
        // A start that lasts: its coarse pictures are refined (and stored) and shown.
        if (display->GetRenderer().FinishRefining())
            Draw();
        return {ReadFrame(), &SDL_FreeSurface};
    }
    Engine::SpriteCache& Sprites() { return display->GetRenderer().Sprites(); }
    Engine::TextCache& Texts() { return display->GetRenderer().Texts(); }

    Engine::Testing::TempDirectory directory;
};

int DifferingPixels(SDL_Surface* a, SDL_Surface* b) {
    int differing = 0;
    for (int y = 0; y < a->h; ++y)
        for (int x = 0; x < a->w; ++x)
            differing += std::memcmp(static_cast<const Uint8*>(a->pixels) + y * a->pitch + x * 4,
                                     static_cast<const Uint8*>(b->pixels) + y * b->pitch + x * 4, 4) != 0;
    return differing;
}

TEST_F(StoredPicturesTest, TheNextStartReadsEveryPictureAndTextAndShowsTheSameFrame) {
    const Surface first = Start();
    const std::uint64_t drawn = Sprites().Rasterizations();
    const std::uint64_t texts = Texts().Rasterizations();
    EXPECT_GT(drawn, 20u);
    EXPECT_GT(texts, 10u);
    EXPECT_EQ(Sprites().StoreReads(), 0u);
    EXPECT_EQ(Texts().StoreReads(), 0u);
    // The larger pictures were drawn coarsely first, and every one of them refined.
    EXPECT_GT(Sprites().CoarseDrawings(), static_cast<std::uint64_t>(Pictures::ThemeCount()));
    EXPECT_EQ(Sprites().Refinements(), Sprites().CoarseDrawings());

    const Surface second = Start();
    EXPECT_EQ(Sprites().StoreReads(), drawn);
    EXPECT_EQ(Sprites().Rasterizations(), drawn);
    EXPECT_EQ(Texts().StoreReads(), texts);
    EXPECT_EQ(Texts().Rasterizations(), texts);
    EXPECT_EQ(Sprites().CoarseDrawings(), 0u);
    // Nothing was drawn with a font: none was opened.
    EXPECT_EQ(display->GetRenderer().Fonts().OpenFonts(), 0u);
    EXPECT_EQ(DifferingPixels(first.get(), second.get()), 0);
}

} // namespace
} // namespace Quendal::Content
