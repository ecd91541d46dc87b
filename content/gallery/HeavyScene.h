#pragma once

namespace Engine {
class Scene;
}

namespace Quendal::Content {

// A screen as busy as the game's busiest: four 5 x 5 cards, the board of all 75 numbers, seven
// balls in the tube and twenty texts, with a ball rolling and a cell blinking so that frames keep
// changing. The presentation benchmark measures it against the floor program.
struct HeavyScene {
    static constexpr int Index = 3;
    static constexpr const char* Name = "heavy";
    static void Build(Engine::Scene& scene);
};

} // namespace Quendal::Content
