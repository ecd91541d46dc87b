#pragma once

#include "engine/objects/Component.h"
#include "engine/objects/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "game/progress/PlayerStatistics.h"

#include <cstdint>
#include <vector>

namespace Quendal::Code::Infrastructure::Views {
class BingoCardView;
}

namespace Quendal::Code::Scripts {

// The state of the current game that the game scene's parts share.
class GameManager : public Engine::Component {
public:
    enum class GameModes : std::int32_t { Easy = 0, Medium = 1, Expert = 2 };

    static inline Engine::Ref<GameManager> Instance;

    GameManager();

    int Moves = 0;
    std::vector<Infrastructure::Views::BingoCardView*> BingoCardViewList;
    int TotalBingos = 0;
    std::vector<float> GameModeSpeeds;
    Engine::Ref<Engine::Image> bgImage;
    std::vector<Engine::Sprite> bgThemes;
    GameModes CurrentGameMode = GameModes::Medium;
    // The number of the game in play: its seed for the cards and the balls.
    int GameNumber = 0;
    // The complete lines of the game's cards by kind, counted with TotalBingos at the end.
    PlayerStatistics::Lines GameLines;
    // Balls called when the game's first claim won; 0 until one does.
    int FirstClaimBalls = 0;

    int TotalMoves() const { return Moves; }
    void SetTotalMoves(int value) { Moves = value; }

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnDestroyed() override;

private:
    // A theme without a picture shows theme 0 (and says so in the log).
    void ApplyBackground(int theme);
};

} // namespace Quendal::Code::Scripts
