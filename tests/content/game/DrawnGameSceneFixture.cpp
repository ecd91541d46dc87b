/*
 * Builds the drawn game scene for a chosen card count and advances it in fixed frames.
 */
#include "content/game/DrawnGameSceneFixture.h"

#include "content/game/GameScene.h"
#include "engine/platform/Preferences.h"

namespace Quendal::Tests {

void DrawnGameSceneFixture::BuildWithCards(int cards) {
    Engine::Preferences::SetInt("NumberOfCards", cards);
    Build(&Content::GameScene::Build);
}

void DrawnGameSceneFixture::Step(double seconds) {
    // 0.11 s is 6.6 frames, so 7 run.
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i)
        world->Step(1.0 / 60.0);
}

} // namespace Quendal::Tests
