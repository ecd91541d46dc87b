#include "content/game/CountIn.h"

#include "content/art/Palette.h"
#include "content/art/Pictures.h"
#include "content/art/WidgetKit.h"
#include "content/game/CountInPresenter.h"
#include "content/game/GameSounds.h"
#include "content/sound/VoiceClips.h"
#include "engine/audio/AudioSource.h"
#include "engine/objects/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ShownLater.h"
#include "game/gameflow/ReadySteadyGoView.h"

namespace Quendal::Content {

namespace {
// Across the cards, between the board and the tube.
constexpr Engine::Vec2 BandSize{1300, 300};
constexpr int WordFontSize = 190;

Engine::AudioSource& AddSound(Engine::Object& object, const Engine::AudioClip& clip) {
    auto& source = object.AddComponent<Engine::AudioSource>();
    source.SetClip(clip);
    return source;
}
} // namespace

Code::Scripts::ReadySteadyGoView& BuildCountIn(Engine::Object& parent) {
    Engine::Object& countIn = WidgetKit::Group(parent, "CountIn", WidgetKit::Place::Fill());
    auto& view = countIn.AddComponent<Code::Scripts::ReadySteadyGoView>();
    auto& fade = countIn.AddComponent<Engine::CanvasGroup>();

    // A soft band behind the word, so it reads over cards of any theme; taps pass through it.
    Engine::Image& band = WidgetKit::Picture(
        countIn, "Band", WidgetKit::Place::At({}, BandSize),
        Pictures::Panel({Palette::PanelDeep.WithAlpha(0.8f), Palette::PanelDeep.WithAlpha(0.9f),
                         Palette::Win.WithAlpha(0.9f), 60, 6, false}),
        Engine::Color::White(), false);
    band.SetRaycastTarget(false);

    WidgetKit::TextStyle style = WidgetKit::TitleText(WordFontSize);
    style.color = Palette::Win;
    style.outlineWidth = 12;
    style.outlineColor = Palette::PanelDeep;
    const WidgetKit::Place wordPlace = WidgetKit::Place::At({0, 8}, {1400, 260});
    auto& word = WidgetKit::Label(countIn, "Word", wordPlace, {}, style);
    // Each word pops in drawn from its one full-size text, which the hidden stand-in below has had
    // made while the word before it showed (the first while the cards are dealt).
    word.SetMadeAtOwnSize(true);
    Engine::Object& ahead = WidgetKit::Group(parent, "CountInAhead", WidgetKit::Place::Fill());
    auto& nextWord = WidgetKit::Label(ahead, "Word", wordPlace, CountInPresenter::Words[0], style);

    auto& presenter = countIn.AddComponent<CountInPresenter>();
    presenter._view = &view;
    presenter._word = &word;
    presenter._nextWord = &nextWord;
    presenter._ahead = &ahead.AddComponent<Engine::ShownLater>();
    presenter._band = &band.GetObject();
    presenter._fade = &fade;
    presenter._tick = &AddSound(countIn, GameSounds().CountInTick());
    presenter._goTick = &AddSound(countIn, GameSounds().GoTick());
    presenter._voice = {Code::Content::VoiceClips::Word("Ready"), Code::Content::VoiceClips::Word("Steady"),
                        Code::Content::VoiceClips::Word("Go")};
    // Hidden from the start, so that nothing of it plays before the cards are dealt.
    countIn.SetActive(false);
    ahead.SetActive(false);
    return view;
}

} // namespace Quendal::Content
