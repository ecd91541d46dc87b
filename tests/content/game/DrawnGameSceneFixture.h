#pragma once

#include "engine/render/RenderFixture.h"

namespace Quendal::Tests {

// The game scene drawn on a headless display, dealt one card unless a test asks for more. Tests
// step the clock themselves.
class DrawnGameSceneFixture : public Engine::Testing::RenderFixture {
protected:
    void SetUp() override { BuildWithCards(1); }

    // Stores the card count, builds the scene and runs its first frame.
    void BuildWithCards(int cards);
    // Whole 1/60 s frames for as near `seconds` as they come.
    void Step(double seconds);
};

} // namespace Quendal::Tests
