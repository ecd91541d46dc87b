#pragma once

namespace Engine {
class Scene;
}

namespace Quendal::Content {

struct MenuHandlers;

// The coin store: four packs of coins, all free (the game takes no payment).
class StorePage {
public:
    static constexpr int Packs[] = {500, 1200, 2500, 6000};

    static void Build(Engine::Scene& scene, const MenuHandlers& handlers);
};

} // namespace Quendal::Content
