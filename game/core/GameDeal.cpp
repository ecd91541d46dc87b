/*
 * Keeps the current game's number and its two random sources in one program-wide value. Start
 * replaces all three together, and End puts back number 0 and the engine's shared generator.
 */
#include "game/core/GameDeal.h"

namespace Quendal::Code::Infrastructure::Generators {

namespace {

enum Stream : std::uint64_t { CardsStream = 1, BallsStream = 2 };

struct Deal {
    int number = 0;
    GameRandom cards;
    GameRandom balls;
};

Deal& Current() {
    static Deal deal;
    return deal;
}

} // namespace

void GameDeal::Start(int gameNumber) {
    const auto seed = static_cast<std::uint64_t>(gameNumber);
    // Both generators get the same seed but different streams, so drawing cards does not shift the
    // balls.
    Current() = {gameNumber, GameRandom(seed, CardsStream), GameRandom(seed, BallsStream)};
}

void GameDeal::End() {
    Current() = {};
}

int GameDeal::Number() {
    return Current().number;
}

// The copy shares its generator with the stored one, so successive cards continue the sequence
// instead of repeating it.
GameRandom GameDeal::Cards() {
    return Current().cards;
}

GameRandom GameDeal::Balls() {
    return Current().balls;
}

} // namespace Quendal::Code::Infrastructure::Generators
