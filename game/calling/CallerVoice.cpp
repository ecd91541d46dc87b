/*
 * Plays the clip that belongs to each called ball, and the win clip on request. Both go through
 * Say, so the check for a missing clip and for the player's Voice setting is made in one place, at
 * the moment of speaking.
 */
#include "game/calling/CallerVoice.h"

#include "engine/audio/Audio.h"
#include "game/gameflow/CoreGameObjectsLocator.h"
#include "game/gameflow/Required.h"
#include "game/progress/PlayerSettings.h"

namespace Quendal::Code::Infrastructure::Views {

using Core::CoreGameObjectsLocator;
using Core::Required;

void CallerVoice::OnCreate() {
    instance = this;
    auto& source = Required(CoreGameObjectsLocator::Default().BingoBallsSource(), "The ball caller");
    // Unsubscribing first keeps a ball from being spoken twice if OnCreate runs again.
    source.BingoBallGenerated().Unsubscribe(this, &CallerVoice::OnBingoBallGenerated);
    source.BingoBallGenerated().Subscribe(this, &CallerVoice::OnBingoBallGenerated);
}

void CallerVoice::Say(const Engine::AudioClip& clip) {
    if (clip && Scripts::PlayerSettings::Voice())
        Engine::Audio::PlayClip(clip, 1, Engine::AudioChannel::Voice);
}

void CallerVoice::SayBingo() {
    Say(_bingoClip);
}

void CallerVoice::OnBingoBallGenerated(Events::Handlers::Sender,
                                       const Events::Args::BingoBallGeneratedEventArgs& e) {
    // Ball 1 uses clip 0. A number of 0 becomes -1 and wraps to a huge index, so the single test
    // below rejects both ends.
    const auto index = static_cast<std::size_t>(e.Ball().Number() - 1);
    if (index < _ballClips.size())
        Say(_ballClips[index]);
}

} // namespace Quendal::Code::Infrastructure::Views
