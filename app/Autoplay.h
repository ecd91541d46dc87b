#pragma once

#include "engine/objects/Ref.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace Engine {
class Object;
class World;
} // namespace Engine

namespace Quendal::Code::Infrastructure::Core {
class GeneratedNumbersManager;
}
namespace Quendal::Code::Infrastructure::Views {
class BingoCardView;
}

namespace Quendal::App {

// The bot of --autoplay. In the game scene it taps every called number on every card a little
// after the call, and claims a card as soon as it has a complete line it has not claimed yet. It
// plays through the input system like a player: it taps only what a tap would reach.
class Autoplay {
public:
    // Well within the half second a player is given.
    static constexpr double TapDelaySeconds = 0.25;
    static constexpr int LinesCount = 13;

    explicit Autoplay(Engine::World& world) : _world(world) {}

    // Once a frame, in the input phase.
    void Tick();

private:
    struct CardState {
        Engine::Ref<Code::Infrastructure::Views::BingoCardView> card;
        std::array<bool, LinesCount> claimed{};
    };

    void MarkCalledNumbers(Code::Infrastructure::Views::BingoCardView& card, double now);
    void ClaimNewLines(Code::Infrastructure::Views::BingoCardView& card);
    CardState& StateOf(Code::Infrastructure::Views::BingoCardView& card);
    static std::array<bool, LinesCount> CompleteLines(const Code::Infrastructure::Views::BingoCardView& card);
    // Taps the object's centre when a tap there would reach it; true when it tapped.
    static bool TapIfReachable(const Engine::Object& object);

    Engine::World& _world;
    Engine::Ref<Code::Infrastructure::Core::GeneratedNumbersManager> _board;
    // When each called number was first seen, in calling order.
    std::vector<double> _calledAt;
    std::vector<CardState> _cards;
    // The cards' views, looked up again only when components came or went (every frame, a look
    // over every component cost more than the bot's play).
    std::vector<Engine::Ref<Code::Infrastructure::Views::BingoCardView>> _views;
    std::optional<std::uint64_t> _viewsSerial;
};

} // namespace Quendal::App
