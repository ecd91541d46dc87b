#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/objects/Component.h"
#include "engine/objects/Ref.h"
#include "game/gameflow/BingoBallGeneratedEventArgs.h"
#include "game/gameflow/EventHandlers.h"

#include <string>
#include <vector>

namespace Quendal::Code::Infrastructure::Views {

// The spoken caller: each ball is called out by its letter and number, and a winning claim by
// "Bingo!". It speaks only with the player's Voice option on.
class CallerVoice : public Engine::Component {
public:
    static inline Engine::Ref<CallerVoice> instance;

    // Set by the scene: a clip for each number 1-75 in order (each named after its ball, like
    // "B7"), and the win's.
    std::vector<Engine::AudioClip> _ballClips;
    Engine::AudioClip _bingoClip;

    // Speaks a clip on the voice channel, if the player wants the voice.
    static void Say(const Engine::AudioClip& clip);
    void SayBingo();

    void OnCreate() override;

private:
    void OnBingoBallGenerated(Events::Handlers::Sender sender,
                              const Events::Args::BingoBallGeneratedEventArgs& e);
};

} // namespace Quendal::Code::Infrastructure::Views
