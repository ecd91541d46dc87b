#pragma once

namespace Engine {
class Scene;
}

namespace Quendal::Content {

struct MenuHandlers;

// The lifetime line counters against their goals, each with a coin reward and a video button
// that become pressable when the goal is reached.
class AchievementsPage {
public:
    // Coins each reward button passes, in the page's order of achievements.
    static constexpr int Rewards[] = {200, 200, 300, 500, 500};

    static void Build(Engine::Scene& scene, const MenuHandlers& handlers);
};

} // namespace Quendal::Content
