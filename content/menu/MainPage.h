#pragma once

namespace Engine {
class Scene;
}

namespace Quendal::Content {

struct MenuHandlers;

// The title, the coin balance, one large PLAY button, the four smaller ones and a card that
// shows the winning patterns one after another.
class MainPage {
public:
    static void Build(Engine::Scene& scene, const MenuHandlers& handlers);
};

} // namespace Quendal::Content
