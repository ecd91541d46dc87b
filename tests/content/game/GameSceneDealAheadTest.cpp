#include "content/game/DrawnGameSceneFixture.h"
#include "engine/objects/ComponentCast.h"
#include "game/cards/BingoCardView.h"

#include <gtest/gtest.h>

namespace Quendal::Tests {
namespace {

using Code::Infrastructure::Views::BingoCardView;

class GameSceneDealAheadTest : public DrawnGameSceneFixture {
protected:
    bool Dealt() const {
        for (Engine::Component* component : world->Components())
            if (Engine::ComponentCast<BingoCardView>(component))
                return true;
        return false;
    }
    // The texts the frame that shows the dealt cards makes itself, the frames before drawn.
    std::uint64_t DealFrameTexts() {
        for (int frame = 0; frame < 600 && !Dealt(); ++frame) {
            Draw();
            world->Step(1.0 / 60.0);
        }
        EXPECT_TRUE(Dealt());
        const std::uint64_t before = display->GetRenderer().Texts().Rasterizations();
        display->Draw(*world);
        return display->GetRenderer().Texts().Rasterizations() - before;
    }
};

// The cards' 75 numbers and letters are made while the deal's dialog waits, at the size the stored
// count's layout gives them: the deal's frame had made every one of the four cards' numbers.
TEST_F(GameSceneDealAheadTest, TheDealsFrameFindsTheCardsTextsMade) {
    BuildWithCards(4);
    EXPECT_LE(DealFrameTexts(), 5u);
}

} // namespace
} // namespace Quendal::Tests
