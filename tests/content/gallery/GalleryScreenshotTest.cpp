/*
 * Draws the gallery scene, saves it as a PNG and checks the pixels read back, along with the
 * layout and the taps. Find looks an object up by path, Point picks a canvas point inside it, and
 * At maps that point to a pixel of a loaded shot. A shot is a copy of one moment, so tests that
 * compare states take one before and one after the change. Colours are judged by margins between
 * channels or by brightness, which leaves room for shading and smoothed edges.
 */
#include "content/art/Pictures.h"
#include "content/gallery/GalleryScene.h"
#include "engine/objects/Object.h"
#include "engine/platform/TempDirectory.h"
#include "engine/render/RenderFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputSystem.h"

#include <SDL_image.h>
#include <cstdlib>
#include <memory>

namespace Quendal::Content {
namespace {

using Engine::Object;
using Engine::Rect;
using Engine::Vec2;
using Engine::Testing::Pixel;
using Engine::Testing::PixelOf;

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

class GalleryScreenshotTest : public Engine::Testing::RenderFixture {
protected:
    void SetUp() override { Build(&GalleryScene::Build); }
    void TearDown() override { RenderFixture::TearDown(); }

    // Returns a reference, so a missing object can't be reported as null: the failure is recorded,
    // the first root is returned, and the test runs on with it.
    Object& Find(std::string_view path) {
        // The path starts with the root's name, as automation writes it.
        const std::string_view first = path.substr(0, path.find('/'));
        for (const auto& root : world->CurrentScene()->Roots()) {
            if (root->Name() != first)
                continue;
            // A path without a slash, such as "Dialog", is all root name, so the root itself is
            // meant.
            if (first.size() == path.size())
                return *root;
            // For "Gallery/Title" the root name has 7 characters and the search goes on from the
            // eighth, with "Title". A miss moves on to the next root.
            if (Object* found = root->Find(path.substr(first.size() + 1)))
                return *found;
        }
        ADD_FAILURE() << "no " << path;
        return *world->CurrentScene()->Roots().front();
    }
    // Draws the frame and takes the screenshot as the app does, read back from the PNG.
    Surface Shot() {
        // Without a fresh draw the screenshot would miss whatever changed since the last one.
        Draw();
        const std::string path = directory.File("gallery.png");
        EXPECT_TRUE(display->Screenshot(path));
        // Holds null when the PNG can't be loaded; PixelOf needs a real surface, so check the
        // result before sampling it.
        return {IMG_Load(path.c_str()), &SDL_FreeSurface};
    }
    Pixel At(SDL_Surface* shot, Vec2 canvas) {
        // Canvas points are measured from the bottom-left; the mapping converts them to the
        // picture's pixels, and the casts drop the fraction.
        const Vec2 pixel = display->GetRenderer().Mapping().ToPixel(canvas);
        return PixelOf(shot, static_cast<int>(pixel.x), static_cast<int>(pixel.y));
    }
    // A point of an object's rectangle, as fractions from its bottom-left corner.
    static Vec2 Point(const Object& object, float fx, float fy) {
        const Rect rect = object.GetPlacement().WorldRect();
        return {rect.x + rect.width * fx, rect.y + rect.height * fy};
    }
    // Taps the centre, so whatever lies on top there receives it. The step lets the world act on
    // the tap before the next check.
    void Tap(const Object& object) {
        Engine::InputSystem::Tap(Point(object, 0.5f, 0.5f));
        world->Step(1.0 / 60.0);
    }

    // Every shot writes to the same file name in here; an earlier picture lives on only in the
    // surface already loaded.
    Engine::Testing::TempDirectory directory;
};

// Runs from 0 to 765, which is why limits are written as three times a channel average: 3 * 220 is
// 660.
int Brightness(Pixel p) {
    return p.r + p.g + p.b;
}

// Each picture's tile differs from the same frame drawn without the pictures: every one is drawn,
// and drawn in its own place.
TEST_F(GalleryScreenshotTest, EveryPictureShowsInItsTile) {
    const auto all = Pictures::All();
    std::vector<Engine::Image*> pictures;
    for (const auto& entry : all) {
        Engine::Image* image =
            Find("Gallery/Pictures/Grid/" + entry.name + "/Picture").GetComponent<Engine::Image>();
        // The pointer is used again after the loop, so a missing Image has to end the test here.
        ASSERT_NE(image, nullptr) << entry.name;
        EXPECT_TRUE(image->GetSprite() == entry.sprite) << entry.name;
        pictures.push_back(image);
    }
    // Must be taken before the images are hidden. Only the Picture objects go, so the rest of each
    // tile is alike in both shots and can't count as a change.
    Surface with = Shot();
    for (Engine::Image* image : pictures)
        image->GetObject().SetActive(false);
    Surface without = Shot();
    ASSERT_TRUE(with && without);
    for (std::size_t i = 0; i < all.size(); ++i) {
        const Rect pixels =
            display->GetRenderer().Mapping().ToPixelRect(pictures[i]->GetObject().GetPlacement().WorldRect());
        int changed = 0, total = 0;
        for (int y = static_cast<int>(pixels.y); y < static_cast<int>(pixels.y + pixels.height); ++y)
            for (int x = static_cast<int>(pixels.x); x < static_cast<int>(pixels.x + pixels.width);
                 ++x, ++total) {
                const Pixel a = PixelOf(with.get(), x, y), b = PixelOf(without.get(), x, y);
                // The three channel differences have to exceed 30 together: 10 + 10 + 10 doesn't
                // count, 11 + 10 + 10 does. Slight noise is left out this way.
                changed += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 30 ? 1 : 0;
            }
        // More than 3 percent must change: of 10000 pixels at least 301. Being strict, the
        // comparison also fails for a tile that covers no pixels.
        EXPECT_GT(changed, total * 3 / 100) << all[i].name;
    }
}

// However many pictures there are, their tiles stay inside the panel, below its heading, apart.
TEST_F(GalleryScreenshotTest, EveryTileFitsThePanelBelowItsHeading) {
    world->Step(1.0 / 60.0);
    const Rect panel = Find("Gallery/Pictures").GetPlacement().WorldRect();
    const Rect heading = Find("Gallery/Pictures/Heading").GetPlacement().WorldRect();
    std::vector<Rect> tiles;
    for (const auto& entry : Pictures::All()) {
        const Rect tile = Find("Gallery/Pictures/Grid/" + entry.name).GetPlacement().WorldRect();
        EXPECT_GE(tile.x, panel.x) << entry.name;
        EXPECT_LE(tile.x + tile.width, panel.x + panel.width) << entry.name;
        EXPECT_GE(tile.y, panel.y) << entry.name;
        // Canvas y grows upwards, so the tile's top edge may reach the heading's bottom edge but
        // not pass it.
        EXPECT_LE(tile.y + tile.height, heading.y) << entry.name;
        // Rectangles overlap when they do so on both axes. The comparisons are strict, so tiles
        // that share an edge pass: one ending at 100 and one starting at 100 are apart. Checking
        // against the earlier tiles covers each pair once.
        for (const Rect& other : tiles)
            EXPECT_FALSE(tile.x < other.x + other.width && other.x < tile.x + tile.width &&
                         tile.y < other.y + other.height && other.y < tile.y + tile.height)
                << entry.name;
        tiles.push_back(tile);
    }
}

// The widgets show their own colours where they are placed.
TEST_F(GalleryScreenshotTest, WidgetsShowWhereTheyArePlaced) {
    Surface shot = Shot();
    ASSERT_TRUE(shot);
    ASSERT_EQ(shot->w, 1920);
    // A channel has to lead the others by a margin: (60, 180, 70) is green because 180 exceeds
    // both 110 and 110.
    const auto green = [](Pixel p) { return p.g > p.r + 50 && p.g > p.b + 40; };
    const auto purple = [](Pixel p) { return p.b > p.g + 60 && p.r > p.g + 20; };
    const auto gold = [](Pixel p) { return p.r > 200 && p.g > 150 && p.b < 130; };
    const auto light = [](Pixel p) { return Brightness(p) > 3 * 220; };

    // The samples lie near the left and right ends, away from the label in the middle.
    const Object& play = Find("Gallery/Widgets/PlayButton");
    EXPECT_TRUE(green(At(shot.get(), Point(play, 0.08f, 0.5f))));
    EXPECT_TRUE(green(At(shot.get(), Point(play, 0.92f, 0.4f))));
    EXPECT_TRUE(purple(At(shot.get(), Point(Find("Gallery/Widgets/StoreButton"), 0.1f, 0.5f))));
    EXPECT_TRUE(gold(At(shot.get(), Point(Find("Gallery/Widgets/CoinButton"), 0.9f, 0.3f))));
    // The white label on the green face.
    int white = 0;
    // About sixty samples cross the label and five light ones are enough, so the exact place of a
    // letter doesn't matter.
    for (float fx = 0.35f; fx < 0.65f; fx += 0.005f)
        white += light(At(shot.get(), Point(play, fx, 0.55f))) ? 1 : 0;
    EXPECT_GT(white, 4);

    // Slider at 0.6: green fill left of the knob, no fill on the right.
    const Object& slider = Find("Gallery/Widgets/VolumeSlider");
    EXPECT_TRUE(green(At(shot.get(), Point(slider, 0.2f, 0.5f))));
    EXPECT_FALSE(green(At(shot.get(), Point(slider, 0.9f, 0.5f))));
    EXPECT_TRUE(green(At(shot.get(), Point(Find("Gallery/Widgets/VolumeSlider/Handle"), 0.5f, 0.55f))));
    EXPECT_TRUE(light(At(shot.get(), Point(Find("Gallery/Widgets/SpeedDropdown"), 0.6f, 0.3f))));

    // The icon buttons: a light face around a dark symbol.
    const Object& pause = Find("Gallery/Widgets/IconButtons/PauseButton");
    EXPECT_TRUE(light(At(shot.get(), Point(pause, 0.15f, 0.55f))));
    EXPECT_LT(
        Brightness(At(shot.get(), Point(Find("Gallery/Widgets/IconButtons/PauseButton/Icon"), 0.35f, 0.5f))),
        3 * 150);
    // The title on the background: white letters with a dark outline.
    int titleWhite = 0, titleDark = 0;
    const Object& title = Find("Gallery/Title");
    // Some 150 samples run through the letters and meet both fill and outline, so light and dark
    // ones are counted in a single pass.
    for (float fx = 0.35f; fx < 0.65f; fx += 0.002f) {
        const int b = Brightness(At(shot.get(), Point(title, fx, 0.5f)));
        titleWhite += b > 3 * 235 ? 1 : 0;
        titleDark += b < 3 * 70 ? 1 : 0;
    }
    EXPECT_GT(titleWhite, 10);
    EXPECT_GT(titleDark, 10);
}

// The dialog dims everything beneath it and takes every tap until it is closed.
TEST_F(GalleryScreenshotTest, DialogDimsAndBlocksWhatLiesBeneath) {
    int plays = 0;
    auto* play = Find("Gallery/Widgets/PlayButton").GetComponent<Engine::Button>();
    // The handler counts in a local variable, which is also the subscription's key; both last
    // through the taps below.
    play->OnClick().Subscribe(&plays, [&plays] { ++plays; });
    // Near the top edge of the widgets panel; the same point is sampled before, during and after
    // the dialog.
    const Vec2 panelPoint = Point(Find("Gallery/Widgets"), 0.5f, 0.97f);
    const Pixel before = At(Shot().get(), panelPoint);

    Tap(Find("Gallery/Widgets/DialogButton"));
    ASSERT_TRUE(Find("Dialog").ActiveInHierarchy());
    Surface dimmed = Shot();
    ASSERT_TRUE(dimmed);
    EXPECT_LT(Brightness(At(dimmed.get(), panelPoint)), Brightness(before) / 2);
    // The dialog's own button and panel keep their full colours, so they are drawn above the
    // dimming.
    const Pixel close = At(dimmed.get(), Point(Find("Dialog/Panel/CloseButton"), 0.08f, 0.5f));
    EXPECT_GT(close.g, close.r + 50);
    EXPECT_GT(Brightness(At(dimmed.get(), Point(Find("Dialog/Panel"), 0.5f, 0.9f))), 3 * 220);

    Tap(Find("Gallery/Widgets/PlayButton"));
    EXPECT_EQ(plays, 0);
    Tap(Find("Dialog/Panel/CloseButton"));
    EXPECT_FALSE(Find("Dialog").ActiveInHierarchy());
    // The same tap now counts, which shows that the dialog alone had kept the first one from the
    // button.
    Tap(Find("Gallery/Widgets/PlayButton"));
    EXPECT_EQ(plays, 1);
    ExpectNear(At(Shot().get(), panelPoint), before);
}

} // namespace
} // namespace Quendal::Content
