#pragma once

#include "game/core/GameRandom.h"

namespace Quendal::Code::Infrastructure::Generators {

// The game in play's number and its two generators: one deals the cards, one calls the balls, so a
// game number gives the same cards and the same calls however many cards are played. Without a
// game started, draws come from the engine's shared generator.
class GameDeal {
public:
    static constexpr int MinNumber = 1;
    static constexpr int MaxNumber = 99'999'999;

    static void Start(int gameNumber);
    static void End();
    // 0 when no game was started.
    static int Number();
    static GameRandom Cards();
    static GameRandom Balls();
};

} // namespace Quendal::Code::Infrastructure::Generators
