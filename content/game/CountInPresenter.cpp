/*
 * One routine steps through the words on a timer and fades the last one out, while a second
 * prepares each coming word in the hidden text. ShowWord starts that second routine, so preparing
 * runs alongside the wait in Run. The count-in ends by hiding its parts and calling OnGo on the
 * view.
 */
#include "content/game/CountInPresenter.h"

#include "engine/anim/Ease.h"
#include "engine/anim/ScaleFromTween.h"
#include "engine/objects/Object.h"
#include "engine/time/Time.h"
#include "game/calling/CallerVoice.h"

#include <algorithm>

namespace Quendal::Content {

void CountInPresenter::OnEnabled() {
    if (!_finished)
        StartRoutine(Run());
}

Engine::Routine CountInPresenter::HoldNextWord(std::size_t index) {
    // Half a word's time in: the frames just after a word pops in are the count-in's busiest, and
    // the next word is made well before it shows.
    co_await Engine::Seconds{WordTime / 2};
    if (_nextWord)
        _nextWord->SetText(Words[index]);
    if (_ahead)
        _ahead->Renew();
}

void CountInPresenter::ShowWord(std::size_t index, Engine::AudioSource* sound) {
    // Showing word 0 prepares word 1 and showing word 1 prepares word 2; after that the hidden
    // text is no longer expected.
    if (index + 1 < Words.size())
        StartRoutine(HoldNextWord(index + 1));
    else if (_ahead)
        _ahead->SetExpected(false);
    if (Engine::Text* text = _word.Get()) {
        text->SetText(Words[index]);
        Engine::Object& object = text->GetObject();
        // The first word adds the tween and later words restart the same one.
        auto* tween = object.GetComponent<Engine::ScaleFromTween>();
        if (!tween)
            tween = &object.AddComponent<Engine::ScaleFromTween>();
        tween->Start({0.35f, 0.35f, 1}, {1, 1, 1}, 0.4f, Engine::Ease::OutBack);
    }
    if (_fade)
        _fade->SetAlpha(1);
    if (sound)
        sound->Play();
    Code::Infrastructure::Views::CallerVoice::Say(_voice[index]);
}

Engine::Routine CountInPresenter::Run() {
    ShowWord(0, _tick.Get());
    co_await Engine::Seconds{WordTime};
    ShowWord(1, _tick.Get());
    co_await Engine::Seconds{WordTime};
    ShowWord(2, _goTick.Get());
    // GO! holds for 1.0 - 0.35 = 0.65 seconds, so that hold and fade together fill one word's
    // time.
    co_await Engine::Seconds{WordTime - FadeTime};
    for (float faded = 0; faded < FadeTime;) {
        co_await Engine::NextFrame{};
        faded += Engine::Time::DeltaTime();
        // The cap keeps alpha from going below 0 when the last frame overshoots, as at 0.40 of
        // 0.35 seconds.
        if (_fade)
            _fade->SetAlpha(1 - std::min(1.0f, faded / FadeTime));
    }
    // A run that arrives after another has finished stops here, so OnGo is called once.
    if (_finished)
        co_return;
    _finished = true;
    // Nothing of the count-in stays on the table to be drawn.
    if (_word)
        _word->GetObject().SetActive(false);
    if (_band)
        _band->SetActive(false);
    if (auto* view = _view.Get())
        view->OnGo();
}

} // namespace Quendal::Content
