#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/objects/Component.h"
#include "engine/objects/Ref.h"
#include "engine/time/Routine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ShownLater.h"
#include "engine/ui/Text.h"
#include "game/gameflow/ReadySteadyGoView.h"

#include <array>
#include <cstddef>

namespace Quendal::Content {

// Plays the count-in when its object is shown: "READY", "STEADY", "GO!" a second each, each word
// popping in with a tick, then tells the count-in view that it is over. On scaled time, so a pause
// holds it; it ends the count-in once, however often it is shown.
class CountInPresenter : public Engine::Component {
public:
    static constexpr float WordTime = 1.0f;
    static constexpr float FadeTime = 0.35f;
    static constexpr std::array<const char*, 3> Words{"READY", "STEADY", "GO!"};

    // Set by the scene.
    Engine::Ref<Code::Scripts::ReadySteadyGoView> _view;
    Engine::Ref<Engine::Text> _word;
    // A hidden text like the word that holds the next one, so it is made before it shows.
    Engine::Ref<Engine::Text> _nextWord;
    Engine::Ref<Engine::ShownLater> _ahead;
    Engine::ObjectRef _band;
    Engine::Ref<Engine::CanvasGroup> _fade;
    Engine::Ref<Engine::AudioSource> _tick;
    Engine::Ref<Engine::AudioSource> _goTick;
    // The caller's voice for each word.
    std::array<Engine::AudioClip, 3> _voice;

    bool Finished() const { return _finished; }

    void OnEnabled() override;

private:
    Engine::Routine Run();
    // Has the hidden stand-in hold the word at `index` a while after the one before it showed.
    Engine::Routine HoldNextWord(std::size_t index);
    void ShowWord(std::size_t index, Engine::AudioSource* sound);

    bool _finished = false;
};

} // namespace Quendal::Content
