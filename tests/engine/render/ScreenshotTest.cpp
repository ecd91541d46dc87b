/*
 * Builds a small scene with a red square and a dark label on a light backdrop, has a frame
 * presenter save a frame of it as a PNG, and checks the file by loading it back. The successful
 * cases share one path: request the picture, present, load it, then sample pixels by canvas
 * position. The failing cases present with a path that cannot be written, or in a child process
 * with a file size limit, and check that failure is reported and no file remains.
 */
#include "engine/objects/Object.h"
#include "engine/platform/FramePresenter.h"
#include "engine/platform/TempDirectory.h"
#include "engine/render/RenderFixture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <SDL_image.h>
#include <csignal>
#include <filesystem>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace Engine::Testing {
namespace {

// Fills its whole view box, so even samples near the sprite's corners land on opaque white, which
// a tint turns into exactly the tint colour.
const char* WhiteSquare =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">
<rect x="0" y="0" width="64" height="64" fill="#ffffff"/></svg>)";

class ScreenshotTest : public RenderFixture {
protected:
    void SetUp() override {
        Build([](Scene& scene) {
            AddBackdrop(scene, {0.95f, 0.95f, 0.9f, 1});

            Object& picture = scene.AddRoot("Picture");
            picture.GetPlacement().SetAnchoredPosition({-500, 0});
            picture.GetPlacement().SetSize({200, 200});
            auto& image = picture.AddComponent<Image>();
            image.SetSprite(Sprite::FromSvg("white", WhiteSquare, 64, 64));
            image.SetColor(Color::Red());

            Object& label = scene.AddRoot("Label");
            label.GetPlacement().SetAnchoredPosition({300, 0});
            label.GetPlacement().SetSize({700, 200});
            auto& text = label.AddComponent<Text>();
            text.SetText("BINGO 75");
            text.SetFontSize(120);
            text.SetColor({0.1f, 0.1f, 0.2f, 1});
        });
    }

    // The request has to precede the present, which writes the file. The caller owns the returned
    // surface and frees it. EXPECT is used because ASSERT cannot return from a non-void function,
    // so null can come back and each test asserts on it first.
    SDL_Surface* Shot() {
        FramePresenter presenter(*display);
        presenter.RequestScreenshot(directory.File("shot.png"));
        EXPECT_TRUE(presenter.PresentIfChanged(*world));
        EXPECT_TRUE(presenter.LastScreenshotSaved());
        SDL_Surface* shot = IMG_Load(directory.File("shot.png").c_str());
        EXPECT_NE(shot, nullptr) << IMG_GetError();
        return shot;
    }
    Pixel ShotAt(SDL_Surface* shot, Vec2 canvas) {
        const Vec2 pixel = display->GetRenderer().Mapping().ToPixel(canvas);
        return PixelOf(shot, static_cast<int>(pixel.x), static_cast<int>(pixel.y));
    }
    // Pixels darker than the light background inside a canvas rectangle.
    int DarkPixels(SDL_Surface* shot, Rect canvas) {
        // A canvas rectangle is given by its lowest x and y, with y growing upwards; the mapping
        // turns it into pixel rows and columns.
        const Rect r = display->GetRenderer().Mapping().ToPixelRect(canvas);
        int dark = 0;
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y)
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x) {
                const Pixel p = PixelOf(shot, x, y);
                // The channel sum separates the text, about 26 + 26 + 51 = 103, from the backdrop
                // at 242 + 242 + 230 = 714 and from the red square at 255.
                dark += (p.r + p.g + p.b) < 200 ? 1 : 0;
            }
        return dark;
    }

    TempDirectory directory;
};

TEST_F(ScreenshotTest, SavesAFullSizePicture) {
    SDL_Surface* shot = Shot();
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->w, 1920);
    EXPECT_EQ(shot->h, 1080);
    SDL_FreeSurface(shot);
}

TEST_F(ScreenshotTest, RedTintedWhiteSpriteShowsRed) {
    SDL_Surface* shot = Shot();
    ASSERT_NE(shot, nullptr);
    ExpectNear(ShotAt(shot, {-500, 0}), {255, 0, 0});
    // The square reaches 100 units from its centre, so this point lies 5 units inside two edges.
    ExpectNear(ShotAt(shot, {-500 + 95, 95}), {255, 0, 0});
    // Just outside the picture the background shows.
    ExpectNear(ShotAt(shot, {-500 + 110, 0}), {242, 242, 230});
    SDL_FreeSurface(shot);
}

TEST_F(ScreenshotTest, TextIsDrawnInsideItsRectOnly) {
    SDL_Surface* shot = Shot();
    ASSERT_NE(shot, nullptr);
    const int inside = DarkPixels(shot, {300 - 350, -100, 700, 200});
    EXPECT_GT(inside, 5000);
    // Centred both ways: nothing dark well above, below or beside it.
    EXPECT_EQ(DarkPixels(shot, {300 - 350, 120, 700, 200}), 0);
    EXPECT_EQ(DarkPixels(shot, {300 - 350, -320, 700, 200}), 0);
    // The label ends at 300 + 350 = 650, so this area starts 50 units to its right.
    EXPECT_EQ(DarkPixels(shot, {700, -100, 200, 200}), 0);
    SDL_FreeSurface(shot);
}

TEST_F(ScreenshotTest, UnwritableFileIsReportedAsFailure) {
    FramePresenter presenter(*display);
    presenter.RequestScreenshot(directory.File("missing-folder/shot.png"));
    presenter.PresentNow(*world);
    EXPECT_FALSE(presenter.LastScreenshotSaved());
    EXPECT_FALSE(std::filesystem::exists(directory.File("missing-folder/shot.png")));
}

TEST_F(ScreenshotTest, ADiskThatFillsUpMidwayIsAFailureAndLeavesNoHalfPicture) {
    const std::string path = directory.File("shot.png");
    // In a child whose files cannot grow past 20 kB, as on a disk with that much room left.
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // By default SIGXFSZ kills the process; ignored, it lets the oversized write fail with an
        // error that the saving code can report.
        signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        // Reading the limits first keeps the hard limit as it was; only the soft one is lowered.
        getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = 20000;
        setrlimit(RLIMIT_FSIZE, &limit);
        FramePresenter presenter(*display);
        presenter.RequestScreenshot(path);
        presenter.PresentNow(*world);
        // Exit code 0 means the failure was reported. _exit skips destructors and exit handlers,
        // so the child neither cleans up the fixture it shares with the parent nor runs on into
        // the remaining tests.
        _exit(presenter.LastScreenshotSaved() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // WIFEXITED also rejects a child ended by a signal.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "reported as saved";
    EXPECT_TRUE(std::filesystem::is_empty(directory.Path())) << "a truncated picture was left";
}

} // namespace
} // namespace Engine::Testing
