#pragma once

#include <nlohmann/json.hpp>
#include <vector>

namespace Engine {
class World;
}

namespace Quendal::Code::Infrastructure::Views {
class BingoCardView;
}
namespace Quendal::Code::Infrastructure::Layout {
class CardsLayoutManager;
}

namespace Quendal::App {

// The game scene's part of the snapshot; null outside the game scene.
class GameSnapshot {
public:
    static nlohmann::json Take(const Engine::World& world);
    // The cards of the loaded scene in the order they were made.
    static std::vector<Code::Infrastructure::Views::BingoCardView*> Cards(const Engine::World& world);

private:
    static nlohmann::json Card(const Code::Infrastructure::Views::BingoCardView& card,
                               const Code::Infrastructure::Layout::CardsLayoutManager* layout);
    static nlohmann::json Tube(const Engine::World& world);
};

} // namespace Quendal::App
