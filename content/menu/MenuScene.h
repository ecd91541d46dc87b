#pragma once

namespace Engine {
class Scene;
class Sprite;
} // namespace Engine

namespace Quendal::Content {

// Where the player starts and where every game returns: the main menu and its five pages.
struct MenuScene {
    static constexpr int Index = 0;
    static constexpr const char* Name = "MenuScene";
    static void Build(Engine::Scene& scene);
    // The picture behind the whole scene, and behind each page's dimmed surround.
    static Engine::Sprite Background();
};

} // namespace Quendal::Content
