#include "engine/render/SpriteCache.h"

#include "engine/platform/TempDirectory.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/PictureStore.h"
#include "engine/render/TextCache.h"
#include "engine/render/UnusedTrim.h"

#include <SDL.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace Engine::Testing {
namespace {

// The pictures and texts a store's folder holds.
std::size_t StoredFiles(const std::string& folder) {
    std::size_t count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        count += entry.path().extension() == ".pic" ? 1 : 0;
    return count;
}

// A software renderer drawing into a surface, as the headless display has.
class SpriteCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        _target = SDL_CreateRGBSurfaceWithFormat(0, 256, 256, 32, SDL_PIXELFORMAT_ARGB8888);
        _renderer = SDL_CreateSoftwareRenderer(_target);
        ASSERT_NE(_renderer, nullptr);
    }
    void TearDown() override {
        SDL_DestroyRenderer(_renderer);
        SDL_FreeSurface(_target);
    }
    static Sprite Square(const char* name) {
        return Sprite::FromSvg(
            name,
            R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32"><rect width="32" height="32" fill="#0a0"/></svg>)svg",
            32, 32);
    }
    static Sprite Painted(const char* name) {
        return Sprite::FromPainter(
            name,
            [](int w, int h) {
                return SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
            },
            32, 32);
    }

    SDL_Surface* _target = nullptr;
    SDL_Renderer* _renderer = nullptr;
};

// A scene change: the new scene's pictures are wanted, the old scene's alone are dropped, and the
// ones both scenes show (in the same size) are kept without being rasterised again.
TEST_F(SpriteCacheTest, DroppingTheUnwantedKeepsWhatTheNewFrameAsksFor) {
    SpriteCache cache(_renderer);
    const Sprite shared = Square("shared");
    const Sprite old = Square("old");
    const Sprite painted = Painted("painted");
    const Sprite fresh = Square("fresh");
    const Texture* sharedTexture = cache.Get(shared, 40, 40);
    ASSERT_NE(sharedTexture, nullptr);
    ASSERT_NE(cache.Get(shared, 20, 20), nullptr); // another size, not asked for again
    ASSERT_NE(cache.Get(old, 40, 40), nullptr);
    ASSERT_NE(cache.Get(painted, 30, 30), nullptr);
    cache.EndFrame();
    const std::uint64_t before = cache.Rasterizations();

    cache.Want(shared, 40, 40);
    cache.Want(painted, 30, 30); // painted pictures are not batched, but being asked for keeps them
    cache.Want(fresh, 50, 50);
    cache.StartWanted();
    cache.FinishWanted();
    cache.DropUnwanted();

    EXPECT_EQ(cache.Size(), 3u);
    EXPECT_EQ(cache.Rasterizations(), before + 1); // only the new picture
    EXPECT_EQ(cache.Get(shared, 40, 40), sharedTexture);
    EXPECT_EQ(cache.Rasterizations(), before + 1);
    EXPECT_NE(cache.Get(fresh, 50, 50), nullptr);
    EXPECT_NE(cache.Get(painted, 30, 30), nullptr);
    EXPECT_EQ(cache.Rasterizations(), before + 1);
    ASSERT_NE(cache.Get(old, 40, 40), nullptr);
    EXPECT_EQ(cache.Rasterizations(), before + 2); // dropped, so made again
    // The dropped textures (old and shared's other size) are destroyed at the end of the next
    // frame, not in the new scene's first frame.
    EXPECT_EQ(cache.DroppedTextures(), 2u);
    cache.EndFrame();
    EXPECT_EQ(cache.DroppedTextures(), 2u);
    cache.EndFrame();
    EXPECT_EQ(cache.DroppedTextures(), 0u);
}

// A picture asked for in a frame without being prepared (a page shown later) is read from the store
// when an earlier start drew it, and stored when it is drawn; its pixels are the same either way.
TEST_F(SpriteCacheTest, APictureDrawnOnDemandIsStoredAndReadByTheNextStart) {
    TempDirectory directory;
    const auto pixels = [this](const Texture& texture) {
        SDL_Rect whole{0, 0, 48, 40};
        SDL_RenderCopy(_renderer, texture.Get(), nullptr, &whole);
        std::vector<Uint32> read(48 * 40);
        SDL_RenderReadPixels(_renderer, &whole, SDL_PIXELFORMAT_ARGB8888, read.data(), 48 * 4);
        return read;
    };
    std::vector<Uint32> drawn;
    for (const std::uint64_t reads : {0u, 1u}) {
        SpriteCache cache(_renderer);
        cache.SetStore(std::make_shared<PictureStore>(directory.File("prefs.pictures")));
        const Texture* texture = cache.Get(Square("later"), 48, 40);
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->Width(), 48);
        EXPECT_EQ(texture->Height(), 40);
        EXPECT_EQ(cache.StoreReads(), reads);
        EXPECT_EQ(cache.Rasterizations(), 1u);
        if (reads == 0)
            drawn = pixels(*texture);
        else
            EXPECT_EQ(pixels(*texture), drawn);
    }
}

// A tween draws a picture or text at a new size every frame: the store keeps its first few sizes,
// not one file a frame, while steady ones are all kept.
TEST_F(SpriteCacheTest, TheStoreKeepsOnlyTheFirstSizesOfAGrowingPictureOrText) {
    TempDirectory directory;
    const std::string folder = directory.File("prefs.pictures");
    const auto store = std::make_shared<PictureStore>(folder);
    const auto files = [&folder] { return StoredFiles(folder); };
    SpriteCache sprites(_renderer);
    sprites.SetStore(store);
    sprites.SetCoarseFirst(false);
    const Sprite growing = Square("growing");
    for (int frame = 0; frame < 10; ++frame) {
        sprites.Want(growing, 40 + frame, 40 + frame);
        sprites.StartWanted();
        sprites.FinishWanted();
        sprites.EndFrame();
    }
    EXPECT_EQ(files(), 3u);
    // Steady pictures, several in one frame, are each stored.
    std::vector<Sprite> steady;
    for (const char* colour : {"#a00", "#a0a", "#00a", "#aa0", "#0aa"}) {
        steady.push_back(Sprite::FromSvg(
            colour,
            std::string(R"(<svg xmlns="http://www.w3.org/2000/svg" width="32" )") +
                R"(height="32"><rect width="32" height="32" fill=")" + colour + R"("/></svg>)",
            32, 32));
        sprites.Want(steady.back(), 40, 40);
    }
    sprites.StartWanted();
    sprites.FinishWanted();
    EXPECT_EQ(files(), 8u);

    FontLibrary fonts;
    ASSERT_TRUE(fonts.Available());
    TextCache texts(_renderer, fonts);
    texts.SetStore(store);
    for (int frame = 0; frame < 10; ++frame) {
        texts.Want({"GO!", 40 + 4 * frame});
        texts.Want({"PLAY", 40});
        texts.MakeWanted();
        texts.EndFrame();
    }
    EXPECT_EQ(files(), 8u + 4u + 1u);
}

// A tween that runs the same way each time (a called ball's announcement settling) passes the
// same sizes again once its pictures went unused: those sizes are stored the second time, so later
// runs read them instead of drawing them; a tween through new sizes still stores only its first.
TEST_F(SpriteCacheTest, TheStoreKeepsTheSizesATweenPassesAgain) {
    TempDirectory directory;
    const std::string folder = directory.File("prefs.pictures");
    const auto store = std::make_shared<PictureStore>(folder);
    const auto files = [&folder] { return StoredFiles(folder); };
    SpriteCache sprites(_renderer);
    sprites.SetStore(store);
    sprites.SetCoarseFirst(false);
    const Sprite growing = Square("growing");
    const auto tween = [&sprites, &growing](int from) {
        for (int frame = 0; frame < 10; ++frame) {
            sprites.Want(growing, from + frame, from + frame);
            sprites.StartWanted();
            sprites.FinishWanted();
            sprites.EndFrame();
        }
        // Long enough for the unused pictures to go.
        for (int frame = 0; frame < 700; ++frame)
            sprites.EndFrame();
    };
    tween(40);
    // The first three sizes; the next three passed and were drawn, the rest drawn scaled.
    EXPECT_EQ(files(), 3u);
    EXPECT_EQ(sprites.Size(), 0u);
    tween(40);
    EXPECT_EQ(files(), 6u);
    const std::uint64_t reads = sprites.StoreReads();
    tween(40);
    EXPECT_EQ(files(), 6u);
    EXPECT_EQ(sprites.StoreReads(), reads + 6);
    tween(80);
    EXPECT_EQ(files(), 9u);
}

TEST_F(SpriteCacheTest, DroppingUnusedTextsKeepsThoseOfTheCurrentFrame) {
    FontLibrary fonts;
    ASSERT_TRUE(fonts.Available());
    TextCache texts(_renderer, fonts);
    const TextCache::Key kept{"PLAY", 40};
    const TextCache::Key gone{"QUIT", 40};
    const TextCache::Entry* keptEntry = texts.Get(kept);
    ASSERT_NE(keptEntry, nullptr);
    ASSERT_NE(texts.Get(gone), nullptr);
    texts.EndFrame();

    EXPECT_EQ(texts.Get(kept), keptEntry);
    texts.DropUnused();

    EXPECT_EQ(texts.Size(), 1u);
    const std::uint64_t before = texts.Rasterizations();
    EXPECT_EQ(texts.Get(kept), keptEntry);
    EXPECT_EQ(texts.Rasterizations(), before);
    EXPECT_NE(texts.Get(gone), nullptr);
    EXPECT_EQ(texts.Rasterizations(), before + 1);
}

// A running counter makes a new text in every frame; the ones it left behind go once they pass a
// few hundred kilobytes, not after seconds, while a text of a page shown later that is held stays.
TEST_F(SpriteCacheTest, TextsACounterLeavesBehindDoNotPileUp) {
    FontLibrary fonts;
    ASSERT_TRUE(fonts.Available());
    TextCache texts(_renderer, fonts);
    const TextCache::Key held{"BINGO!", 90};
    ASSERT_NE(texts.Get(held), nullptr);
    texts.Hold(held, 300);
    std::size_t bytes = 0;
    for (int value = 0; value < 200; ++value) {
        const TextCache::Entry* entry = texts.Get({"TOTAL :" + std::to_string(1000 + value), 76});
        ASSERT_NE(entry, nullptr);
        bytes = entry->fill.Bytes();
        texts.EndFrame();
    }
    // Each is tens of kilobytes: what the caches keep unused of them, the last one and the held one.
    ASSERT_GT(bytes, 10000u);
    EXPECT_LE(texts.Size(), UnusedBytesKept / bytes + 3);
    EXPECT_GE(texts.Size(), UnusedBytesKept / bytes + 1);
    const std::uint64_t before = texts.Rasterizations();
    EXPECT_NE(texts.Get(held), nullptr);
    EXPECT_NE(texts.Get({"TOTAL :1199", 76}), nullptr);
    EXPECT_EQ(texts.Rasterizations(), before);
    EXPECT_NE(texts.Get({"TOTAL :1000", 76}), nullptr);
    EXPECT_EQ(texts.Rasterizations(), before + 1); // long gone
}

// What a hold kept (a page made ahead, what a group's texture was drawn from) goes soon after the
// hold ends, on a screen that makes nothing new: within the caches' 64-frame round, not only when
// the next picture or text is made.
TEST_F(SpriteCacheTest, HeldPicturesAndTextsGoSoonAfterTheirHoldEndsThoughNothingNewIsMade) {
    constexpr std::uint64_t HeldFrames = 10;
    SpriteCache sprites(_renderer);
    std::vector<Sprite> pictures;
    std::size_t pictureBytes = 0;
    for (int i = 0; i < 12; ++i) {
        pictures.push_back(Square(("held " + std::to_string(i)).c_str()));
        const Texture* texture = sprites.Get(pictures.back(), 128, 128);
        ASSERT_NE(texture, nullptr);
        pictureBytes += texture->Bytes();
        sprites.Hold(pictures.back(), 128, 128, HeldFrames);
    }
    FontLibrary fonts;
    ASSERT_TRUE(fonts.Available());
    TextCache texts(_renderer, fonts);
    std::size_t textBytes = 0;
    for (int i = 0; i < 12; ++i) {
        const TextCache::Key key{"HELD PAGE " + std::to_string(i), 90};
        const TextCache::Entry* entry = texts.Get(key);
        ASSERT_NE(entry, nullptr);
        textBytes += entry->fill.Bytes();
        texts.Hold(key, HeldFrames);
    }
    ASSERT_GT(pictureBytes, 2 * UnusedBytesKept);
    ASSERT_GT(textBytes, 2 * UnusedBytesKept);
    for (std::uint64_t frame = 0; frame < HeldFrames + 64; ++frame) {
        sprites.EndFrame();
        texts.EndFrame();
        if (frame == HeldFrames / 2) {
            EXPECT_EQ(sprites.Size(), pictures.size()) << "held";
            EXPECT_EQ(texts.Size(), 12u) << "held";
        }
    }
    EXPECT_LE(sprites.Bytes(), UnusedBytesKept);
    EXPECT_LE(texts.Bytes(), UnusedBytesKept);
    EXPECT_GT(sprites.Size(), 0u); // a quarter of a megabyte stays, for a page that comes back
}

// Texts noted for a new scene are made together on worker threads, each once, and come out as the
// same pixels as texts made one by one: sizes, outlines and wrapped blocks alike.
TEST_F(SpriteCacheTest, TextsMadeTogetherMatchTextsMadeOneByOne) {
    FontLibrary fonts;
    ASSERT_TRUE(fonts.Available());
    std::vector<TextCache::Key> keys;
    for (const int size : {24, 40, 56, 72})
        for (const char* text : {"PLAY", "75-BALL BINGO", "1000"}) {
            keys.push_back({text, size});
            keys.push_back({text, size, 0, 2});
        }
    keys.push_back({"A full line of called numbers!", 42, 260, 0, 1});
    TextCache together(_renderer, fonts);
    for (const TextCache::Key& key : keys)
        together.Want(key);
    together.Want(keys.front()); // noted twice, made once
    together.MakeWanted();
    EXPECT_EQ(together.Rasterizations(), keys.size());
    together.Want(keys.front()); // already made: nothing to do
    together.MakeWanted();
    EXPECT_EQ(together.Rasterizations(), keys.size());

    TextCache alone(_renderer, fonts);
    const auto pixels = [this](const Texture& texture) {
        // Copied unblended onto the (256 x 256) target and read back.
        std::vector<Uint32> out(static_cast<std::size_t>(texture.Width() * texture.Height()));
        SDL_SetRenderTarget(_renderer, nullptr);
        SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 0);
        SDL_RenderClear(_renderer);
        SDL_SetTextureBlendMode(texture.Get(), SDL_BLENDMODE_NONE);
        const SDL_Rect area{0, 0, texture.Width(), texture.Height()};
        SDL_RenderCopy(_renderer, texture.Get(), nullptr, &area);
        SDL_RenderReadPixels(_renderer, &area, SDL_PIXELFORMAT_ARGB8888, out.data(), texture.Width() * 4);
        return out;
    };
    for (const TextCache::Key& key : keys) {
        SCOPED_TRACE(key.text + " " + std::to_string(key.pixelSize) + " outline " +
                     std::to_string(key.outline));
        const TextCache::Entry* made = together.Get(key);
        const TextCache::Entry* single = alone.Get(key);
        ASSERT_NE(made, nullptr);
        ASSERT_NE(single, nullptr);
        ASSERT_EQ(made->fill.Width(), single->fill.Width());
        ASSERT_EQ(made->fill.Height(), single->fill.Height());
        EXPECT_EQ(static_cast<bool>(made->outline), key.outline > 0);
        if (made->fill.Width() <= 256 && made->fill.Height() <= 256) {
            EXPECT_EQ(pixels(made->fill), pixels(single->fill));
        }
    }
    EXPECT_EQ(together.Rasterizations(), keys.size());
}

} // namespace
} // namespace Engine::Testing
