#pragma once

namespace Engine {
class Scene;
}

namespace Quendal::Content {

// Every widget of the kit and every picture, laid out on one page: for looking at the art and
// for tests that check what the kit draws.
struct GalleryScene {
    static constexpr int Index = 2;
    static constexpr const char* Name = "gallery";
    static void Build(Engine::Scene& scene);
};

} // namespace Quendal::Content
