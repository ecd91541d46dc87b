#pragma once

namespace Engine {
class Scene;
}

namespace Quendal::Content {

struct MenuHandlers;

// Game setup: how many cards, the stake level on a slider, and PLAY.
class SetupPage {
public:
    // Stake per card of each level, level 0 first.
    static constexpr int StakePerCard[] = {100, 200, 300, 500};

    static void Build(Engine::Scene& scene, const MenuHandlers& handlers);
};

} // namespace Quendal::Content
