#pragma once

namespace Engine {
class Scene;
}

namespace Quendal::Content {

struct MenuHandlers;

// The sound switch and the privacy policy.
class SettingsPage {
public:
    static void Build(Engine::Scene& scene, const MenuHandlers& handlers);
};

} // namespace Quendal::Content
