#include "content/game/DrawnGameSceneFixture.h"
#include "engine/objects/Object.h"
#include "engine/render/RenderFixture.h"
#include "engine/ui/Button.h"
#include "game/calling/GeneratedNumberView.h"
#include "game/calling/GeneratedNumbersManager.h"
#include "game/cards/BingoCardView.h"
#include "game/gameflow/GameManager.h"
#include "game/gameflow/PausePageHandler.h"

#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <string_view>
#include <vector>

namespace Quendal::Tests {
namespace {

using Code::Infrastructure::Core::GeneratedNumbersManager;
using Engine::Testing::Pixel;

// The drawn game scene: what the player sees of a call.
class GameSceneScreenTest : public DrawnGameSceneFixture {
protected:
    // A point of a board cell beside its digits, where only the face shows.
    Pixel CellFace(int number) {
        const auto& cell =
            *GeneratedNumbersManager::instance->GeneratedNumbers()[static_cast<std::size_t>(number - 1)];
        const Engine::Rect rect = cell.GetObject().GetPlacement().WorldRect();
        Draw();
        return At({rect.x + rect.width * 0.5f, rect.y + rect.height * 0.12f});
    }
    // The object at a path from the scene's roots, e.g. "Table/Tube".
    Engine::Object& Find(std::string_view path) const {
        const std::string_view root = path.substr(0, path.find('/'));
        for (const auto& object : world->CurrentScene()->Roots()) {
            if (Engine::Object* found =
                    object->Name() == root ? object->Find(path.substr(root.size() + 1)) : nullptr)
                return *found;
        }
        throw std::runtime_error("no object at " + std::string(path));
    }
    // Pixels of a canvas rectangle that differ from the same pixels of another frame.
    int Changed(SDL_Surface* before, SDL_Surface* after, Engine::Rect canvas) const {
        const Engine::Rect pixels = display->GetRenderer().Mapping().ToPixelRect(canvas).Normalized();
        int changed = 0;
        for (int y = static_cast<int>(pixels.y); y < static_cast<int>(pixels.y + pixels.height); ++y) {
            for (int x = static_cast<int>(pixels.x); x < static_cast<int>(pixels.x + pixels.width); ++x) {
                const Pixel a = Engine::Testing::PixelOf(before, x, y);
                const Pixel b = Engine::Testing::PixelOf(after, x, y);
                changed +=
                    std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}) > 12 ? 1 : 0;
            }
        }
        return changed;
    }
    static bool Red(Pixel p) { return p.r > 200 && p.g < 70 && p.b < 70; }
    static bool Light(Pixel p) { return p.r > 200 && p.g > 200 && p.b > 200; }
};

// Drawn in the very frame of the call, though the board is copied from a cached picture.
TEST_F(GameSceneScreenTest, ACalledNumberLightsRedOnTheBoardInTheFrameOfTheCall) {
    // The dialog takes the stored count at 1 s and the count-in lasts 3 s; the first ball is 1.1 s later.
    Step(1.05 + 3.0 + 1.0);
    const auto& called = GeneratedNumbersManager::instance->generatedNumbersFromBall;
    ASSERT_TRUE(called.empty());
    for (int i = 0; i < 30 && called.empty(); ++i) {
        world->Step(1.0 / 60.0);
        Draw();
    }
    ASSERT_EQ(called.size(), 1u);
    const int number = called[0];
    const int other = number == 75 ? 1 : number + 1;
    EXPECT_TRUE(Red(CellFace(number)));
    EXPECT_TRUE(Light(CellFace(other)));
}

// A ball drops in from under the head's rim and leaves under the foot's: nothing of it shows
// beyond the rims, and no straight cut shows on the rims or the background past the tube's ends.
TEST_F(GameSceneScreenTest, BallsComeAndGoUnderTheTubesRimsAndNothingOfThemShowsBeyond) {
    Step(1.05 + 3.0 + 1.0);
    const auto& called = GeneratedNumbersManager::instance->generatedNumbersFromBall;
    ASSERT_TRUE(called.empty());
    // Until every cached group has its texture (a few a frame): drawn directly, their edges differ.
    for (int frame = 0; frame < 12; ++frame) {
        Draw();
        world->Step(1.0 / 60.0);
    }
    Draw();
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> empty(ReadFrame(), SDL_FreeSurface);

    const Engine::Rect tube = Find("Table/Tube").GetPlacement().WorldRect();
    const Engine::Rect head = Find("Table/Tube/Rims/Head").GetPlacement().WorldRect();
    const Engine::Rect foot = Find("Table/Tube/Rims/Foot").GetPlacement().WorldRect();
    // From the head rim's lower edge up to just short of the balls-left panel, and from the foot
    // rim's upper edge down past the tube's end, a little wider than the tube on both sides.
    const Engine::Rect beyondHead{tube.x - 10, head.y, tube.width + 20, tube.y + tube.height + 8 - head.y};
    const Engine::Rect beyondFoot{tube.x - 10, tube.y - 10, tube.width + 20,
                                  foot.y + foot.height - tube.y + 10};
    const Engine::Rect underHead{tube.x, head.y - 40, tube.width, 40};

    while (called.empty())
        world->Step(1.0 / 60.0);
    // Until the announcement flies to the tube, which it passes over on purpose.
    int shown = 0;
    for (int frame = 0; frame < 18; ++frame) {
        Draw();
        std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> now(ReadFrame(), SDL_FreeSurface);
        shown = std::max(shown, Changed(empty.get(), now.get(), underHead));
        EXPECT_EQ(Changed(empty.get(), now.get(), beyondHead), 0) << "frame " << frame << " of the arrival";
        world->Step(1.0 / 60.0);
    }
    EXPECT_GT(shown, 1000) << "the ball comes into view under the head's rim";
    // The seventh ball sends the first out through the foot.
    while (called.size() < 7)
        world->Step(1.0 / 60.0);
    for (int frame = 0; frame < 45; ++frame) {
        Draw();
        std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> now(ReadFrame(), SDL_FreeSurface);
        EXPECT_EQ(Changed(empty.get(), now.get(), beyondFoot), 0) << "frame " << frame << " of the leave";
        world->Step(1.0 / 60.0);
    }
}

// Whatever lies over them, the pause page and the result page leave no part of a card as bright
// as it was: the panel covers the middle and the surround dims the rest, blinking numbers,
// glowing buttons and all, drawn over the cards' pictures though they are.
class PopUpScreenTest : public GameSceneScreenTest {
protected:
    void SetUp() override { BuildWithCards(4); }
    using Frame = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;
    Frame Drawn() {
        Draw();
        return Frame(ReadFrame(), SDL_FreeSurface);
    }
    // Light points inside each card's face that are still over 60% of white under the pop-up, outside
    // what it puts over them. Judged against white, not against the point before, because a called
    // number's blink may be in another phase in the two frames.
    int StillBright(SDL_Surface* before, SDL_Surface* after, std::vector<std::string_view> over) const {
        std::vector<Engine::Rect> covered;
        for (const std::string_view path : over)
            covered.push_back(Find(path).GetPlacement().WorldRect());
        int bright = 0;
        for (const Code::Infrastructure::Views::BingoCardView* card :
             Code::Scripts::GameManager::Instance->BingoCardViewList) {
            const Engine::Rect rect = card->GetObject().GetPlacement().WorldRect();
            for (float fx = 0.06f; fx < 0.95f; fx += 0.04f) {
                for (float fy = 0.06f; fy < 0.95f; fy += 0.04f) {
                    const Engine::Vec2 point{rect.x + rect.width * fx, rect.y + rect.height * fy};
                    const Engine::Vec2 pixel = display->GetRenderer().Mapping().ToPixel(point);
                    const Pixel was = Engine::Testing::PixelOf(before, static_cast<int>(pixel.x),
                                                               static_cast<int>(pixel.y));
                    const Pixel is =
                        Engine::Testing::PixelOf(after, static_cast<int>(pixel.x), static_cast<int>(pixel.y));
                    const int wasSum = was.r + was.g + was.b;
                    const bool under = std::any_of(covered.begin(), covered.end(),
                                                   [&](const Engine::Rect& r) { return r.Contains(point); });
                    if (under || wasSum < 500)
                        continue;
                    bright += (is.r + is.g + is.b) * 10 > 3 * 255 * 6 ? 1 : 0;
                }
            }
        }
        return bright;
    }
};

TEST_F(PopUpScreenTest, ThePausePageAndTheResultPageDimOrCoverEveryCard) {
    Step(1.05 + 3.0 + 1.2 + 3 * 3.0);
    ASSERT_EQ(Code::Scripts::GameManager::Instance->BingoCardViewList.size(), 4u);
    ASSERT_GE(GeneratedNumbersManager::instance->generatedNumbersFromBall.size(), 3u);
    const Frame playing = Drawn();

    Code::Scripts::PausePageHandler::Instance->OpenPausePage();
    Step(0.5);
    const Frame paused = Drawn();
    EXPECT_EQ(StillBright(playing.get(), paused.get(), {"Pages/PausePage/Panel"}), 0);

    Code::Scripts::PausePageHandler::Instance->ResumeClick();
    GeneratedNumbersManager::instance->ShowResultPage();
    Step(0.5);
    const Frame result = Drawn();
    EXPECT_EQ(StillBright(playing.get(), result.get(),
                          {"Pages/ResultPage/Page/Panel", "Pages/ResultPage/Page/Balance"}),
              0);
}

} // namespace
} // namespace Quendal::Tests
