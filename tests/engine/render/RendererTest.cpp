#include "engine/render/Renderer.h"

#include "engine/objects/Object.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/RenderFixture.h"
#include "engine/ui/CachedGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LiveLayer.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <map>

namespace Engine::Testing {
namespace {

const Pixel Backdrop{242, 242, 230};
const Pixel Blue{0, 0, 255};

// A still backdrop, a cached panel with a live blinker, and a small mover: the headless output keeps
// its pixels, so a frame redraws only where its draws differ from the last frame's.
class ChangesOnlyTest : public RenderFixture {
protected:
    void SetUp() override {
        Build([this](Scene& scene) {
            AddBackdrop(scene, {0.95f, 0.95f, 0.9f, 1});
            Object& panel = scene.AddRoot("Panel");
            panel.GetPlacement().SetAnchoredPosition({-500, 0});
            panel.GetPlacement().SetSize({400, 400});
            panel.AddComponent<Image>().SetColor({0.2f, 0.2f, 0.6f, 1});
            panel.AddComponent<CachedGroup>();
            Object& blink = panel.AddChild("Blinker");
            blink.GetPlacement().SetSize({100, 100});
            blink.AddComponent<LiveLayer>();
            blinker = &blink.AddComponent<Image>();
            blinker->SetColor({1, 0, 0, 1});
            Object& move = scene.AddRoot("Mover");
            move.GetPlacement().SetAnchoredPosition({300, 0});
            move.GetPlacement().SetSize({100, 100});
            mover = &move.AddComponent<Image>();
            mover->SetColor({0, 0, 1, 1});
        });
        // The first frame meets the cached panel and draws it directly; the second makes its texture.
        Draw();
        Draw();
    }
    const RenderStats& Stats() { return display->GetRenderer().Stats(); }

public:
    Image* blinker = nullptr;
    Image* mover = nullptr;
};

TEST_F(ChangesOnlyTest, AStillFrameDrawsNothingAndKeepsWhatItShowed) {
    for (int i = 0; i < 3; ++i) {
        world->Step(1.0 / 60);
        Draw();
        EXPECT_EQ(Stats().drawCalls, 0u);
        EXPECT_EQ(Stats().pixelsRedrawn, 0u);
    }
    ExpectNear(At({300, 0}), Blue);
    ExpectNear(At({-500, 0}), {255, 0, 0});
    ExpectNear(At({-650, 150}), {51, 51, 153});
    ExpectNear(At({0, 300}), Backdrop);
}

TEST_F(ChangesOnlyTest, WhatChangedIsRedrawnAndWhereItWasIsRestored) {
    struct Case {
        const char* name;
        std::function<void(ChangesOnlyTest&)> change;
        std::vector<std::pair<Vec2, Pixel>> expected;
    };
    const std::vector<Case> cases{
        {"moved",
         [](ChangesOnlyTest& t) {
             t.mover->GetObject().GetPlacement().SetAnchoredPosition({600, 200});
         },
         {{{300, 0}, Backdrop}, {{600, 200}, Blue}, {{-500, 0}, {255, 0, 0}}}},
        {"hidden", [](ChangesOnlyTest& t) { t.mover->GetObject().SetActive(false); }, {{{300, 0}, Backdrop}}},
        {"live part recoloured",
         [](ChangesOnlyTest& t) {
             t.blinker->SetColor({0, 1, 0, 1});
         },
         {{{-500, 0}, {0, 255, 0}}, {{-650, 150}, {51, 51, 153}}, {{300, 0}, Blue}}},
        {"live part hidden",
         [](ChangesOnlyTest& t) { t.blinker->GetObject().SetActive(false); },
         {{{-500, 0}, {51, 51, 153}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        c.change(*this);
        world->Step(1.0 / 60);
        Draw();
        // Only around what changed: a few of the mover's or the blinker's areas, not the screen.
        EXPECT_GT(Stats().pixelsRedrawn, 0u);
        EXPECT_LT(Stats().pixelsRedrawn, 1920u * 1080u / 50u);
        for (const auto& [point, pixel] : c.expected)
            ExpectNear(At(point), pixel);
    }
}

// A window drawn in software is shown only where the frame says it redrew: every pixel that
// changed must lie in those rectangles, and they must lie inside the output.
TEST_F(ChangesOnlyTest, EveryChangedPixelLiesInARectangleTheFrameReportsInsideTheOutput) {
    const std::vector<std::pair<const char*, std::function<void(ChangesOnlyTest&)>>> cases{
        {"moved",
         [](ChangesOnlyTest& t) {
             t.mover->GetObject().GetPlacement().SetAnchoredPosition({600, 200});
         }},
        {"moved across the edge",
         [](ChangesOnlyTest& t) {
             t.mover->GetObject().GetPlacement().SetAnchoredPosition({950, -520});
         }},
        {"live part recoloured",
         [](ChangesOnlyTest& t) {
             t.blinker->SetColor({0, 1, 0, 1});
         }},
        {"hidden", [](ChangesOnlyTest& t) { t.mover->GetObject().SetActive(false); }},
        // Drawn before the mover: the draws after it keep their places.
        {"panel recoloured",
         [](ChangesOnlyTest& t) {
             t.blinker->GetObject().Parent()->GetComponent<Image>()->SetColor({0.3f, 0.6f, 0.2f, 1});
         }},
        {"panel hidden", [](ChangesOnlyTest& t) { t.blinker->GetObject().Parent()->SetActive(false); }},
    };
    for (const auto& [name, change] : cases) {
        SCOPED_TRACE(name);
        SDL_Surface* before = ReadFrame();
        change(*this);
        world->Step(1.0 / 60);
        Draw();
        SDL_Surface* after = ReadFrame();
        const Renderer& renderer = display->GetRenderer();
        ASSERT_TRUE(renderer.RedrewPartly());
        const std::vector<SDL_Rect>& rects = renderer.Redrawn();
        EXPECT_FALSE(rects.empty());
        const SDL_Rect output{0, 0, before->w, before->h};
        for (const SDL_Rect& rect : rects) {
            SDL_Rect inside;
            EXPECT_TRUE(SDL_IntersectRect(&rect, &output, &inside) && SDL_RectEquals(&inside, &rect))
                << rect.x << "," << rect.y << " " << rect.w << "x" << rect.h;
        }
        int outside = 0;
        for (int y = 0; y < before->h; ++y) {
            const auto* a = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(before->pixels) +
                                                            y * before->pitch);
            const auto* b =
                reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(after->pixels) + y * after->pitch);
            for (int x = 0; x < before->w; ++x) {
                if (a[x] == b[x])
                    continue;
                const SDL_Point point{x, y};
                if (std::none_of(rects.begin(), rects.end(),
                                 [&point](const SDL_Rect& rect) { return SDL_PointInRect(&point, &rect); }))
                    ++outside;
            }
        }
        EXPECT_EQ(outside, 0);
        SDL_FreeSurface(before);
        SDL_FreeSurface(after);
    }
}

TEST_F(ChangesOnlyTest, ARedrawAskedForDrawsEverything) {
    display->GetRenderer().RedrawAll();
    Draw();
    EXPECT_EQ(Stats().drawCalls, 4u);
    EXPECT_EQ(Stats().pixelsRedrawn, 1920u * 1080u);
    EXPECT_FALSE(display->GetRenderer().RedrewPartly());
    world->Step(1.0 / 60);
    Draw();
    EXPECT_EQ(Stats().drawCalls, 0u);
}

// A placement with a negative width or height draws its picture mirrored, in the same place.
// A frame whose first draw paints the whole output (an opaque background picture) is not cleared
// first; one whose background lets the clear colour through is.
class FirstDrawTest : public RenderFixture {};

TEST_F(FirstDrawTest, AnOpaqueBackgroundSparesTheClearingAndAThinOneDoesNot) {
    const Sprite white = Sprite::FromSvg(
        "white",
        R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64"><rect width="64" height="64" fill="#fff"/></svg>)svg",
        64, 64);
    struct Case {
        const char* name;
        float alpha;
        bool cleared;
        Pixel corner; // white alone, or half white over the clear colour (18, 23, 41)
    };
    for (const Case& c :
         {Case{"opaque", 1.0f, false, {255, 255, 255}}, Case{"thin", 0.5f, true, {136, 139, 148}}}) {
        SCOPED_TRACE(c.name);
        Image* mover = nullptr;
        Build([&](Scene& scene) {
            Object& background = scene.AddRoot("Background");
            background.GetPlacement().Fill();
            Image& image = background.AddComponent<Image>();
            image.SetSprite(white);
            image.SetColor({1, 1, 1, c.alpha});
            Object& move = scene.AddRoot("Mover");
            move.GetPlacement().SetSize({100, 100});
            mover = &move.AddComponent<Image>();
            mover->SetColor({0, 0, 1, 1});
        });
        Draw();
        EXPECT_EQ(display->GetRenderer().Stats().pixelsCleared > 0, c.cleared);
        ExpectNear(At({-900, 500}), c.corner);
        ExpectNear(At({0, 0}), Blue);
        // Only where the mover was and is now is redrawn; where it was, the background shows again.
        mover->GetObject().GetPlacement().SetAnchoredPosition({400, 0});
        world->Step(1.0 / 60);
        Draw();
        EXPECT_EQ(display->GetRenderer().Stats().pixelsCleared > 0, c.cleared);
        EXPECT_LT(display->GetRenderer().Stats().pixelsRedrawn, 1920u * 1080u / 20u);
        ExpectNear(At({0, 0}), c.corner);
        ExpectNear(At({400, 0}), Blue);
        TearDown();
    }
}

// Redrawn in full every frame, as on a GPU, the same: nothing cleared under an opaque background.
TEST_F(FirstDrawTest, AFullRedrawUnderAnOpaqueBackgroundIsNotClearedEither) {
    const Sprite white = Sprite::FromSvg(
        "white",
        R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64"><rect width="64" height="64" fill="#fff"/></svg>)svg",
        64, 64);
    for (const float alpha : {1.0f, 0.5f}) {
        SCOPED_TRACE(alpha);
        Build([&](Scene& scene) {
            Object& background = scene.AddRoot("Background");
            background.GetPlacement().Fill();
            Image& image = background.AddComponent<Image>();
            image.SetSprite(white);
            image.SetColor({1, 1, 1, alpha});
        });
        display->GetRenderer().SetRedrawsChangesOnly(false);
        for (int frame = 0; frame < 2; ++frame) {
            Draw();
            EXPECT_EQ(display->GetRenderer().Stats().pixelsCleared > 0, alpha < 1);
            ExpectNear(At({-900, 500}), alpha < 1 ? Pixel{136, 139, 148} : Pixel{255, 255, 255});
        }
        TearDown();
    }
}

// Fonts hold their glyphs and shaping tables; the texts drawn with them are textures already.
class FontsTest : public RenderFixture {
protected:
    int BrightPixels() {
        SDL_Surface* frame = ReadFrame();
        int bright = 0;
        for (int y = 440; y < 640; ++y)
            for (int x = 660; x < 1260; ++x) {
                const Pixel p = PixelOf(frame, x, y);
                bright += p.r + p.g + p.b > 600;
            }
        SDL_FreeSurface(frame);
        return bright;
    }
};

TEST_F(FontsTest, TheFrameAfterTextsWereMadeClosesTheFontsAndANewTextOpensOneAgain) {
    Text* label = nullptr;
    Build([&label](Scene& scene) {
        Object& object = scene.AddRoot("Label");
        object.GetPlacement().SetSize({600, 200});
        label = &object.AddComponent<Text>();
        label->SetText("PLAY");
        label->SetFontSize(120);
        label->SetColor(Color::White());
    });
    const FontLibrary& fonts = display->GetRenderer().Fonts();
    Draw();
    EXPECT_GT(fonts.OpenFonts(), 0u);
    const int shown = BrightPixels();
    EXPECT_GT(shown, 1000);
    world->Step(1.0 / 60);
    display->GetRenderer().RedrawAll();
    Draw();
    EXPECT_EQ(fonts.OpenFonts(), 0u);
    EXPECT_EQ(BrightPixels(), shown);
    label->SetText("QUIT");
    world->Step(1.0 / 60);
    Draw();
    EXPECT_EQ(fonts.OpenFonts(), 1u);
    EXPECT_GT(BrightPixels(), 1000);
}

// A word that grows in (the count-in's) is rasterised at a few of its first sizes and then drawn
// scaled from its own size, at the size each frame asks for, instead of at every size it passes;
// one made at its own size is drawn from it from the start.
class TextTweenTest : public RenderFixture {
protected:
    // Width of the white text's pixels in the last frame.
    int DrawnWidth() {
        SDL_Surface* frame = ReadFrame();
        int left = frame->w;
        int right = -1;
        for (int y = 0; y < frame->h; ++y)
            for (int x = 0; x < frame->w; ++x) {
                const Pixel p = PixelOf(frame, x, y);
                if (p.r + p.g + p.b > 600) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
            }
        SDL_FreeSurface(frame);
        return right - left + 1;
    }
    // The texts made while the word grows from a third of its size to a little over it (a new
    // eighth octave every frame or two), and the drawn width at a few of its scales and at full size.
    std::uint64_t Grow(bool madeAtOwnSize, std::map<float, int>& widths, int& full) {
        Object* word = nullptr;
        Build([&word, madeAtOwnSize](Scene& scene) {
            word = &scene.AddRoot("Word");
            word->GetPlacement().SetSize({1400, 300});
            auto& text = word->AddComponent<Text>();
            text.SetText("STEADY");
            text.SetFontSize(150);
            text.SetColor(Color::White());
            text.SetMadeAtOwnSize(madeAtOwnSize);
        });
        Draw();
        full = DrawnWidth();
        EXPECT_GT(full, 300);
        const TextCache& texts = display->GetRenderer().Texts();
        const std::uint64_t before = texts.Rasterizations();
        for (int frame = 0; frame <= 24; ++frame) {
            const float scale = 0.35f + (1.08f - 0.35f) * static_cast<float>(frame) / 24;
            word->GetPlacement().SetLocalScale({scale, scale, 1});
            world->Step(1.0 / 60);
            Draw();
            if (frame % 6 == 0)
                widths[scale] = DrawnWidth();
        }
        return texts.Rasterizations() - before;
    }
};

TEST_F(TextTweenTest, AGrowingWordIsDrawnFromItsOwnSizeAfterAFewSizes) {
    std::map<float, int> widths;
    int full = 0;
    // Thirteen eighth octaves passed; four were rasterised before the word counted as changing.
    EXPECT_LE(Grow(false, widths, full), 5u);
    for (const auto& [scale, width] : widths) {
        SCOPED_TRACE(scale);
        EXPECT_NEAR(width, full * scale, full * 0.03f + 2);
    }
}

TEST_F(TextTweenTest, AWordMadeAtItsOwnSizeIsDrawnFromItFromTheStart) {
    std::map<float, int> widths;
    int full = 0;
    EXPECT_EQ(Grow(true, widths, full), 0u);
    for (const auto& [scale, width] : widths) {
        SCOPED_TRACE(scale);
        EXPECT_NEAR(width, full * scale, full * 0.03f + 2);
    }
}

// A picture whose own scale animates, as a piece of confetti grows while it flies.
class PictureTweenTest : public TextTweenTest {
protected:
    // The pictures made while the piece grows from 0.4 of its size to its full size, and the drawn
    // width at a few of its scales against the width at full size.
    std::uint64_t Grow(bool madeAtOwnSize, std::map<float, int>& widths, int& full) {
        Object* piece = nullptr;
        Build([&piece, madeAtOwnSize](Scene& scene) {
            piece = &scene.AddRoot("Piece");
            piece->GetPlacement().SetSize({300, 300});
            auto& image = piece->AddComponent<Image>();
            image.SetSprite(Sprite::FromSvg("white", WhiteSquare, 64, 64));
            image.SetMadeAtOwnSize(madeAtOwnSize);
        });
        Draw();
        full = DrawnWidth();
        const SpriteCache& sprites = display->GetRenderer().Sprites();
        const std::uint64_t before = sprites.Rasterizations();
        for (int frame = 0; frame <= 24; ++frame) {
            const float scale = 0.4f + 0.6f * static_cast<float>(frame) / 24;
            piece->GetPlacement().SetLocalScale({scale, scale, 1});
            world->Step(1.0 / 60);
            Draw();
            if (frame % 6 == 0)
                widths[scale] = DrawnWidth();
        }
        return sprites.Rasterizations() - before;
    }

    static constexpr const char* WhiteSquare =
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">
<rect x="0" y="0" width="64" height="64" fill="#ffffff"/></svg>)";
};

TEST_F(PictureTweenTest, APictureMadeAtItsOwnSizeIsDrawnScaledFromOnePicture) {
    for (const bool madeAtOwnSize : {false, true}) {
        SCOPED_TRACE(madeAtOwnSize ? "made at its own size" : "made at each size");
        std::map<float, int> widths;
        int full = 0;
        const std::uint64_t made = Grow(madeAtOwnSize, widths, full);
        ASSERT_GT(full, 250);
        // Made at its drawn sizes, the growth makes a picture at several of them.
        if (madeAtOwnSize)
            EXPECT_EQ(made, 0u);
        else
            EXPECT_GT(made, 2u);
        for (const auto& [scale, width] : widths) {
            SCOPED_TRACE(scale);
            EXPECT_NEAR(width, full * scale, 2);
        }
    }
}

class FreedMemoryTest : public RenderFixture {};

TEST_F(FreedMemoryTest, ANewScenesFirstFrameHandsTheOldScenesMemoryBackAfterItIsShown) {
    Build([](Scene& scene) { AddBackdrop(scene, {0.2f, 0.3f, 0.4f, 1}); });
    world->RegisterScene(1, "next", [](Scene& scene) { AddBackdrop(scene, {0.4f, 0.3f, 0.2f, 1}); });
    Renderer& renderer = display->GetRenderer();
    const auto returns = [&renderer] { return renderer.Stats().freedReturns; };
    // A few frames of one scene, each with its time between frames: the first scene's first frame
    // hands back once, the frames after it not (well before the periodic return).
    for (int frame = 0; frame < 4; ++frame) {
        world->Step(1.0 / 60);
        renderer.RedrawAll();
        display->Draw(*world);
        renderer.PrepareAhead(0);
    }
    EXPECT_EQ(returns(), 1u);
    ASSERT_TRUE(world->LoadSceneNow(1));
    world->Step(1.0 / 60);
    display->Draw(*world);
    // Never in the new scene's first frame itself, which a player waits for, nor right after it,
    // which is after the frame that made the scene's pictures: between the next ones.
    EXPECT_EQ(returns(), 1u);
    renderer.PrepareAhead(0);
    EXPECT_EQ(returns(), 1u);
    renderer.PrepareAhead(0);
    EXPECT_EQ(returns(), 2u);
    world->Step(1.0 / 60);
    renderer.RedrawAll();
    display->Draw(*world);
    renderer.PrepareAhead(0);
    EXPECT_EQ(returns(), 2u);
}

class MirroredImageTest : public RenderFixture {};

TEST_F(MirroredImageTest, NegativeSizesFlipThePicture) {
    const Sprite halves = Sprite::FromSvg(
        "halves",
        R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64"><rect width="32" height="64" fill="#f00"/><rect x="32" width="32" height="64" fill="#00f"/></svg>)svg",
        64, 64);
    struct Case {
        const char* name;
        Vec2 size;
        Pixel left;
        Pixel right;
    };
    const Pixel red{255, 0, 0};
    for (const Case& c : {Case{"as drawn", {400, 200}, red, Blue}, Case{"mirrored", {-400, 200}, Blue, red},
                          Case{"upside down", {400, -200}, red, Blue}}) {
        SCOPED_TRACE(c.name);
        Build([&](Scene& scene) {
            Object& object = scene.AddRoot("Halves");
            object.GetPlacement().SetSize(c.size);
            object.AddComponent<Image>().SetSprite(halves);
        });
        Draw();
        ExpectNear(At({-100, 0}), c.left);
        ExpectNear(At({100, 0}), c.right);
        TearDown();
    }
}

// A picture whose size keeps changing is drawn scaled from a larger texture; in software it is
// stretched into a scratch texture and blended from there, which looks as blending while scaling.
class ScaledPictureTest : public RenderFixture {
protected:
    void SetUp() override {
        Build([this](Scene& scene) {
            AddBackdrop(scene, {0.95f, 0.95f, 0.9f, 1});
            Object& ball = scene.AddRoot("Ball");
            ball.GetPlacement().SetSize({300, 300});
            picture = &ball.AddComponent<Image>();
            picture->SetSprite(Sprite::FromSvg("ball", Ball, 64, 64));
            picture->SetColor({1, 0.8f, 0.6f, 0.7f});
        });
    }
    static constexpr const char* Ball =
        R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64"><defs><linearGradient id="g"><stop offset="0" stop-color="#f00"/><stop offset="1" stop-color="#00f"/></linearGradient></defs><circle cx="32" cy="32" r="30" fill="url(#g)" fill-opacity="0.8"/></svg>)svg";
    bool AnyStretched() const {
        const auto& draws = display->GetRenderer().LastList().draws;
        return std::any_of(draws.begin(), draws.end(), [](const Engine::Draw& draw) {
            return draw.kind == Engine::Draw::Kind::Copy && draw.stretch;
        });
    }
    Image* picture = nullptr;
};

TEST_F(ScaledPictureTest, AScaledBlendedPictureStretchedFirstLooksTheSame) {
    // A shrinking tween: after a few exact sizes the rest are drawn from a larger texture.
    for (float scale = 1.0f; scale > 0.6f; scale -= 0.04f) {
        picture->GetObject().GetPlacement().SetLocalScale({scale, scale, 1});
        world->Step(1.0 / 60);
        Draw();
    }
    const auto frameWith = [this](bool software) {
        display->GetRenderer().SetSoftwareDrawing(software);
        display->GetRenderer().RedrawAll();
        world->Step(1.0 / 60);
        Draw();
        return ReadFrame();
    };
    SDL_Surface* blended = frameWith(false);
    EXPECT_FALSE(AnyStretched());
    SDL_Surface* stretched = frameWith(true);
    EXPECT_TRUE(AnyStretched());
    int differing = 0;
    int painted = 0;
    for (int y = 0; y < blended->h; ++y)
        for (int x = 0; x < blended->w; ++x) {
            const Pixel a = PixelOf(blended, x, y);
            const Pixel b = PixelOf(stretched, x, y);
            differing += std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}) > 8;
            painted += std::abs(a.r - Backdrop.r) + std::abs(a.b - Backdrop.b) > 40;
        }
    EXPECT_GT(painted, 20000); // the ball shows, tinted and translucent
    // Nearest-pixel sampling may round a row or a column of the edge the other way.
    EXPECT_LT(differing, 4 * 200);
    ExpectNear(PixelOf(stretched, 960, 540), PixelOf(blended, 960, 540), 2);
    SDL_FreeSurface(blended);
    SDL_FreeSurface(stretched);
}

} // namespace
} // namespace Engine::Testing
