#pragma once

namespace Engine {
class Scene;
}

namespace Quendal::Content {

struct MenuHandlers;

// The background themes of the game scene: the first one free, the others bought with coins.
class ThemesPage {
public:
    static constexpr int Prices[] = {0, 500, 1000, 2000};

    static void Build(Engine::Scene& scene, const MenuHandlers& handlers);
};

} // namespace Quendal::Content
