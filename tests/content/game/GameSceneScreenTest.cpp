#include "content/game/GameScene.h"
#include "engine/objects/Object.h"
#include "engine/platform/Preferences.h"
#include "engine/render/RenderFixture.h"
#include "engine/ui/Button.h"
#include "game/calling/GeneratedNumberView.h"
#include "game/calling/GeneratedNumbersManager.h"

#include <gtest/gtest.h>
#include <memory>

namespace Quendal::Tests {
namespace {

using Code::Infrastructure::Core::GeneratedNumbersManager;
using Engine::Testing::Pixel;

// The drawn game scene: what the player sees of a call.
class GameSceneScreenTest : public Engine::Testing::RenderFixture {
protected:
    void SetUp() override {
        Engine::Preferences::SetInt("NumberOfCards", 1);
        Build(&Content::GameScene::Build);
    }
    void Step(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i)
            world->Step(1.0 / 60.0);
    }
    // A point of a board cell beside its digits, where only the face shows.
    Pixel CellFace(int number) {
        const auto& cell =
            *GeneratedNumbersManager::instance->GeneratedNumbers()[static_cast<std::size_t>(number - 1)];
        const Engine::Rect rect = cell.GetObject().GetPlacement().WorldRect();
        Draw();
        return At({rect.x + rect.width * 0.5f, rect.y + rect.height * 0.12f});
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

} // namespace
} // namespace Quendal::Tests
