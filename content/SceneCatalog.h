#pragma once

namespace Engine {
class World;
}

namespace Quendal::Content {

// Registers every scene of the game with the world under its index and name.
void RegisterScenes(Engine::World& world);

} // namespace Quendal::Content
