#pragma once

namespace Engine {
class Scene;
}

namespace Quendal::Content {

// Where the player starts and where every game returns: the main menu and its five pages.
struct MenuScene {
    static constexpr int Index = 0;
    static constexpr const char* Name = "MenuScene";
    static void Build(Engine::Scene& scene);
};

} // namespace Quendal::Content
