#include "engine/objects/Object.h"
#include "engine/render/RenderFixture.h"
#include "engine/ui/Image.h"
#include "engine/ui/ShownLater.h"
#include "engine/ui/Text.h"

#include <chrono>
#include <cstring>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <thread>

namespace Engine::Testing {
namespace {

const std::string Badge =
    "<svg xmlns='http://www.w3.org/2000/svg' width='120' height='80' viewBox='0 0 120 80'>"
    "<rect x='4' y='4' width='112' height='72' rx='18' fill='#2f7bea' stroke='#ffffff' "
    "stroke-width='5'/><circle cx='60' cy='40' r='22' fill='#ffc83d'/></svg>";

// A menu with a page that opens later: a dimmed panel with a picture and a heading. With `ahead`
// the page is marked to be made while hidden; without it, the frame that opens it makes it.
void BuildMenu(Scene& scene, bool ahead) {
    AddBackdrop(scene, {0.1f, 0.2f, 0.3f, 1});
    Object& page = scene.AddRoot("Page");
    page.GetPlacement().SetSize({1200, 700});
    if (ahead)
        page.AddComponent<ShownLater>();
    page.AddComponent<Image>().SetColor({0.9f, 0.85f, 0.8f, 1});
    Object& badge = page.AddChild("Badge");
    badge.GetPlacement().SetSize({480, 320});
    badge.AddComponent<Image>().SetSprite(Sprite::FromSvg("badge", Badge, 120, 80));
    Object& heading = page.AddChild("Heading");
    heading.GetPlacement().SetSize({1000, 160});
    heading.GetPlacement().SetLocalPosition({0, 250, 0});
    Text& text = heading.AddComponent<Text>();
    text.SetText("GAME SETUP");
    text.SetFontSize(90);
    text.SetOutline(3, Color::Black());
    page.SetActive(false);
}

Object& PageOf(const World& world) {
    for (const auto& root : world.CurrentScene()->Roots())
        if (root->Name() == "Page")
            return *root;
    throw std::logic_error("no page");
}

class PreparedAheadTest : public RenderFixture {
protected:
    Renderer& Drawing() { return display->GetRenderer(); }
    std::uint64_t MadeInFrames() {
        return Drawing().Sprites().Rasterizations() + Drawing().Texts().Rasterizations();
    }
    void OpenPage() {
        PageOf(*world).SetActive(true);
        world->Step(1.0 / 60);
        display->Draw(*world);
    }
    // The menu's frames while nothing changes: only the preparing goes on, a frame's worth at a time.
    void Idle() {
        for (int frame = 0; frame < 1000 && Drawing().PreparingAhead(); ++frame) {
            Drawing().PrepareAhead(0.004);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_FALSE(Drawing().PreparingAhead());
    }
    // The page as the frame that opens it draws it when it made everything itself.
    std::vector<unsigned char> DrawnOnDemand() {
        Display other(Display::Mode::Headless, 960, 540);
        World otherWorld;
        other.RefreshOutputSize();
        otherWorld.RegisterScene(0, "menu", [](Scene& scene) { BuildMenu(scene, false); });
        EXPECT_TRUE(otherWorld.LoadSceneNow(0));
        otherWorld.Step(1.0 / 60);
        other.Draw(otherWorld);
        PageOf(otherWorld).SetActive(true);
        otherWorld.Step(1.0 / 60);
        other.Draw(otherWorld);
        EXPECT_GT(other.GetRenderer().Sprites().Rasterizations(), 0u) << "made in the frame that opened it";
        // A first drawing may be coarse, refined after it was shown: the page as it then stays.
        if (other.GetRenderer().FinishRefining())
            other.Draw(otherWorld);
        return Pixels(other.GetRenderer());
    }
    static std::vector<unsigned char> Pixels(Renderer& renderer) {
        SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, 960, 540, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_RenderReadPixels(renderer.Target(), nullptr, SDL_PIXELFORMAT_ARGB8888, frame->pixels,
                             frame->pitch);
        std::vector<unsigned char> bytes(static_cast<std::size_t>(frame->pitch) * 540);
        std::memcpy(bytes.data(), frame->pixels, bytes.size());
        SDL_FreeSurface(frame);
        return bytes;
    }

    void SetUp() override {
        Open(960, 540);
        Build([](Scene& scene) { BuildMenu(scene, true); });
    }
};

// The menu's first frame meets the hidden page; the frames after it prepare the page, and the frame
// that opens it makes nothing, whether the player waited for the preparing to end or opened the
// page while it was still going on (that frame waits for it). Either way the page shows exactly as
// one made in its own frame.
TEST_F(PreparedAheadTest, APageOpenedLaterIsMadeAheadAndDrawsAsOneMadeInItsFrame) {
    for (const bool waited : {true, false}) {
        SCOPED_TRACE(waited ? "opened after the menu idled" : "opened while it was being made");
        TearDown();
        SetUp();
        display->Draw(*world);
        EXPECT_TRUE(Drawing().PreparingAhead()) << "noted, not made in the first frame";
        EXPECT_EQ(Drawing().Sprites().PreparedAhead() + Drawing().Texts().PreparedAhead(), 0u);
        if (waited)
            Idle();
        else
            Drawing().PrepareAhead(0); // started, and at once asked for
        const std::uint64_t made = MadeInFrames();
        OpenPage();
        EXPECT_EQ(MadeInFrames(), made) << "the frame that opened the page made a picture or text";
        EXPECT_EQ(Drawing().Sprites().PreparedAhead(), 1u);
        EXPECT_EQ(Drawing().Texts().PreparedAhead(), 1u);
        EXPECT_TRUE(Pixels(Drawing()) == DrawnOnDemand()) << "the page differs from one made on demand";
    }
}

// A frame that made a text of its own (a score shown) while a page became due leaves the page's
// making to the frames after it: the first call after it starts nothing, so a page opened then is
// made by the frame that opens it; one call later it is made ahead and that frame makes nothing.
TEST_F(PreparedAheadTest, AFrameThatMadeItsOwnTextsStartsNothingAheadRightAfterIt) {
    for (const int calls : {1, 2}) {
        SCOPED_TRACE(calls);
        TearDown();
        SetUp();
        ShownLater& later = *PageOf(*world).GetComponent<ShownLater>();
        later.SetExpected(false);
        display->Draw(*world);
        Idle();
        later.SetExpected(true);
        Text& score = world->Spawn("Score").AddComponent<Text>();
        score.SetText("SCORE 120");
        score.SetFontSize(60);
        world->Step(1.0 / 60);
        const std::uint64_t texts = Drawing().Texts().Rasterizations();
        display->Draw(*world);
        ASSERT_EQ(Drawing().Texts().Rasterizations(), texts + 1) << "the score made in its frame";
        for (int call = 0; call < calls; ++call)
            Drawing().PrepareAhead(0);
        const std::uint64_t made = MadeInFrames();
        OpenPage();
        if (calls == 1)
            EXPECT_EQ(MadeInFrames(), made + 2) << "the page's picture and heading made as it opened";
        else
            EXPECT_EQ(MadeInFrames(), made) << "the frame that opened the page made a picture or text";
    }
}

// What the page shows changed while it waited (a new heading): the new text is made by the frame
// that needs it, never an old one shown.
TEST_F(PreparedAheadTest, ATextChangedAfterItWasPreparedIsMadeAgain) {
    display->Draw(*world);
    Idle();
    PageOf(*world).Find("Heading")->GetComponent<Text>()->SetText("STORE");
    const std::uint64_t texts = Drawing().Texts().Rasterizations();
    OpenPage();
    EXPECT_EQ(Drawing().Texts().Rasterizations(), texts + 1);
}

} // namespace
} // namespace Engine::Testing
