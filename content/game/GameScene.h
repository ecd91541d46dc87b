#pragma once

namespace Engine {
class Scene;
}

namespace Quendal::Content {

// The game scene: the called-numbers board, the cards, the tube of recent balls with the balls-left
// counter, the pause button and the call history, the count-in, the card-count dialog, the pause page and the
// result page, over the background of the chosen theme.
struct GameScene {
    static constexpr int Index = 1;
    static constexpr const char* Name = "QuendalScene";

    // The game's ball allowance and the seconds between balls for each difficulty.
    static constexpr int Moves = 40;
    static constexpr float EasySpeed = 4.0f;
    static constexpr float MediumSpeed = 3.0f;
    static constexpr float ExpertSpeed = 2.0f;

    static void Build(Engine::Scene& scene);
};

} // namespace Quendal::Content
