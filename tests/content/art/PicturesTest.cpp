/*
 * Draws the game's pictures into SDL surfaces and checks single pixels, so the tests state what
 * must be seen without stored reference images. Draw rasterizes a sprite at a given size, At reads
 * one pixel, and the other helpers turn pixels into a visible share or a distance between colours.
 * Sprites are also compared directly, to show that the same request gives the same picture and a
 * different style another one. Sample points are chosen from the geometry of each picture, so
 * changing a shape may mean moving them.
 */
#include "content/art/Pictures.h"

#include "content/art/Palette.h"
#include "engine/render/SpriteRasterizer.h"

#include <SDL.h>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <string>

namespace Quendal::Content {
namespace {

using Code::Infrastructure::Models::BingoLetter;
using Engine::Color;
using Engine::Sprite;

// Plain ints, so that a failed check prints the channels as numbers; SDL's 8-bit type would be
// streamed as characters.
struct Rgba {
    int r = 0, g = 0, b = 0, a = 0;
};

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// The result owns the surface and frees it through SDL. It may be null when rasterizing fails, so
// callers assert on it before reading pixels.
Surface Draw(const Sprite& sprite, int width, int height) {
    return {Engine::SpriteRasterizer::Rasterize(sprite, width, height), &SDL_FreeSurface};
}

// Reads one pixel, with y counted from the top row down. The coordinates are not checked, so they
// must lie inside the surface, which may be smaller than the size asked for.
Rgba At(SDL_Surface* surface, int x, int y) {
    Uint32 value = 0;
    SDL_LockSurface(surface);
    // Rows may be padded, so the step from one to the next is the pitch in bytes and not width
    // times pixel size.
    const auto* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
    std::memcpy(&value, row + x * surface->format->BytesPerPixel, surface->format->BytesPerPixel);
    SDL_UnlockSurface(surface);
    Uint8 r, g, b, a;
    SDL_GetRGBA(value, surface->format, &r, &g, &b, &a);
    return {r, g, b, a};
}

// A pixel counts as visible above alpha 32 of 255, about an eighth of full opacity, so faint edge
// pixels do not help an almost empty picture to pass.
double VisibleShare(SDL_Surface* surface) {
    int visible = 0;
    for (int y = 0; y < surface->h; ++y)
        for (int x = 0; x < surface->w; ++x)
            visible += At(surface, x, y).a > 32 ? 1 : 0;
    return static_cast<double>(visible) / (surface->w * surface->h);
}

// Adding 0.5 rounds to the nearest step: 0.5 gives 127.5 + 0.5 = 128, where plain truncation would
// give 127.
int Channel(float value) {
    return static_cast<int>(value * 255.0f + 0.5f);
}

// Every picture, at a small square, at its own size and stretched wide: each draws at the asked
// size (SVGs with a fixed box keep their aspect inside it) and shows a real share of pixels.
TEST(PicturesTest, EveryPictureDrawsVisiblePixelsAtTheAskedSize) {
    const auto all = Pictures::All();
    ASSERT_GE(all.size(), 30u);
    // The pair {0, 0} stands for the picture's own size, which is filled in below and capped at
    // 512 a side to keep the pixel loops short.
    const std::pair<int, int> sizes[] = {{48, 48}, {0, 0}, {360, 120}};
    for (const auto& entry : all) {
        ASSERT_TRUE(entry.sprite) << entry.name;
        // The pair is copied, so replacing the zeros for one picture leaves the table as it is for
        // the next.
        for (auto [width, height] : sizes) {
            if (width == 0) {
                width = std::min(entry.sprite.Width(), 512);
                height = std::min(entry.sprite.Height(), 512);
            }
            SCOPED_TRACE(entry.name + " at " + std::to_string(width) + "x" + std::to_string(height));
            Surface surface = Draw(entry.sprite, width, height);
            ASSERT_TRUE(surface) << SDL_GetError();
            EXPECT_LE(surface->w, width);
            EXPECT_LE(surface->h, height);
            // A picture that keeps its aspect has to touch the box on at least one side: a square
            // one asked for at 360 x 120 may come out as 120 x 120, but not smaller.
            EXPECT_TRUE(surface->w == width || surface->h == height);
            EXPECT_GT(VisibleShare(surface.get()), 0.04);
        }
    }
}

TEST(PicturesTest, EachPictureIsMadeOnceAndKeyedByWhatItShows) {
    EXPECT_TRUE(Pictures::Ball(BingoLetter::G) == Pictures::Ball(BingoLetter::G));
    EXPECT_TRUE(Pictures::ThemeBackground(2) == Pictures::ThemeBackground(2));
    const Pictures::PanelStyle style{Palette::Panel, Palette::PanelShade, Palette::Border, 20, 4, false};
    EXPECT_TRUE(Pictures::Panel(style) == Pictures::Panel(style));
    // Styles that differ in any one field are different pictures.
    Pictures::PanelStyle other = style;
    other.raised = true;
    EXPECT_FALSE(Pictures::Panel(style) == Pictures::Panel(other));
    // Each variant starts again from `style`, so exactly one field differs and a field missing
    // from the key cannot hide behind another.
    other = style;
    other.border = other.border.WithAlpha(0.5f);
    EXPECT_FALSE(Pictures::Panel(style) == Pictures::Panel(other));
    other = style;
    other.radius = 21;
    EXPECT_FALSE(Pictures::Panel(style) == Pictures::Panel(other));

    // Inserting into a set fails on a repeated name, which reports the second of two pictures that
    // share one.
    std::set<std::string> names;
    for (const auto& entry : Pictures::All())
        EXPECT_TRUE(names.insert(entry.sprite.Name()).second) << "two pictures share " << entry.sprite.Name();
}

// The sum of the three channel differences, from 0 for equal colours to 765 for black against
// white. Alpha is ignored.
int Distance(Rgba pixel, Color color) {
    return std::abs(pixel.r - Channel(color.r)) + std::abs(pixel.g - Channel(color.g)) +
           std::abs(pixel.b - Channel(color.b));
}

// The ball's shell, between the number disc and the rim, is nearest to its own letter's colour.
TEST(PicturesTest, BallsWearTheirLetterColour) {
    for (int letter = 0; letter < 5; ++letter) {
        SCOPED_TRACE(letter);
        Surface ball = Draw(Pictures::Ball(static_cast<BingoLetter>(letter)), 256, 256);
        ASSERT_TRUE(ball);
        // On the 256-pixel square these points lie about 91 and 99 pixels from the centre, on
        // different sides, so a highlight or shadow on one side is not the only thing tested.
        for (auto [x, y] : {std::pair{215, 100}, std::pair{60, 200}}) {
            const Rgba shell = At(ball.get(), x, y);
            EXPECT_EQ(shell.a, 255);
            // The search starts with colour 0 and moves on only when another one is strictly
            // closer, so a tie stays with the lower index.
            int nearest = 0;
            for (int other = 1; other < 5; ++other)
                if (Distance(shell, Palette::Column(other)) < Distance(shell, Palette::Column(nearest)))
                    nearest = other;
            EXPECT_EQ(nearest, letter)
                << x << "," << y << ": " << shell.r << " " << shell.g << " " << shell.b;
        }
        // The disc for the number is near white.
        const Rgba disc = At(ball.get(), 128, 140);
        EXPECT_GT(disc.r + disc.g + disc.b, 3 * 225);
    }
}

TEST(PicturesTest, PanelHasRoundCornersBorderAndGradientAtAnySize) {
    // White fading to black under a pure blue border makes each part easy to tell by its channels:
    // the border has no red or green, and the face has equal amounts of all three.
    const Pictures::PanelStyle style{Color::White(), Color::Black(), {0, 0, 1, 1}, 30, 6, false};
    for (auto [width, height] : {std::pair{300, 120}, std::pair{120, 400}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        Surface panel = Draw(Pictures::Panel(style), width, height);
        ASSERT_TRUE(panel);
        EXPECT_EQ(panel->w, width);
        EXPECT_EQ(panel->h, height);
        // With a radius of 30 the corner's arc is centred on (30, 30). Pixel (1, 1) is 29 away on
        // both axes, about 41 in all, and so lies outside the arc.
        EXPECT_LT(At(panel.get(), 1, 1).a, 40) << "corner is cut";
        const Rgba edge = At(panel.get(), 2, height / 2);
        EXPECT_GT(edge.b, 200);
        EXPECT_LT(edge.r + edge.g, 60);
        // One fifth and four fifths of the way down stay clear of the border. An even fade from
        // white to black would differ by about 0.6 x 255 = 153 here, so 80 leaves a wide margin.
        const Rgba upper = At(panel.get(), width / 2, height / 5);
        const Rgba lower = At(panel.get(), width / 2, height * 4 / 5);
        EXPECT_EQ(upper.a, 255);
        EXPECT_GT(upper.r - lower.r, 80) << "the face shades from top to bottom";
    }
}

// Four cards on the smallest window draw a cell some 40 x 36 pixels: its corners shrink with it, so
// it stays a rounded square instead of turning into a circle.
TEST(PicturesTest, ACellKeepsTheShapeOfItsCornersWhenDrawnSmall) {
    // The sizes have nearly the same proportions, so a corner that scales with the cell passes at
    // all three. A sixth of the height is 16, 8 and 6 pixels down; a corner of fixed radius would
    // still be curving there in the smallest.
    const struct {
        int width;
        int height;
    } sizes[] = {{112, 100}, {56, 50}, {40, 36}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(size.height);
        const Surface cell = Draw(Pictures::Cell(), size.width, size.height);
        ASSERT_TRUE(cell);
        EXPECT_LT(At(cell.get(), 0, 0).a, 64) << "the corner is round";
        // A sixth of the way down, the left edge is already straight.
        EXPECT_GT(At(cell.get(), 1, size.height / 6).a, 128);
        // The same distance measured up from the last row: at height 36 that is row 35 - 6 = 29.
        EXPECT_GT(At(cell.get(), 1, size.height - 1 - size.height / 6).a, 128);
    }
}

TEST(PicturesTest, ThemesAreNamedAndFillTheWholeCanvas) {
    ASSERT_GE(Pictures::ThemeCount(), 4);
    EXPECT_EQ(Pictures::ThemeName(0), "CLASSIC");
    std::set<std::string> names;
    for (int theme = 0; theme < Pictures::ThemeCount(); ++theme) {
        EXPECT_TRUE(names.insert(Pictures::ThemeName(theme)).second);
        // Opaque to every edge, wide or tall, so nothing of the page shows through.
        for (auto [width, height] : {std::pair{630, 270}, std::pair{320, 240}}) {
            Surface background = Draw(Pictures::ThemeBackground(theme), width, height);
            ASSERT_TRUE(background);
            ASSERT_EQ(background->w, width);
            ASSERT_EQ(background->h, height);
            // The four corners and the middle; a rounded or fitted picture would leave the corners
            // transparent.
            for (auto [x, y] : {std::pair{0, 0}, std::pair{width - 1, 0}, std::pair{0, height - 1},
                                std::pair{width - 1, height - 1}, std::pair{width / 2, height / 2}})
                EXPECT_EQ(At(background.get(), x, y).a, 255)
                    << Pictures::ThemeName(theme) << " " << x << "," << y;
        }
    }
    // An index below or past the range falls back to theme 0, and the name follows the same rule,
    // so a stale saved choice still gives a background and a title that match.
    EXPECT_TRUE(Pictures::ThemeBackground(-1) == Pictures::ThemeBackground(0));
    EXPECT_TRUE(Pictures::ThemeBackground(Pictures::ThemeCount()) == Pictures::ThemeBackground(0));
    EXPECT_EQ(Pictures::ThemeName(99), "CLASSIC");
}

} // namespace
} // namespace Quendal::Content
