/*
 * Runs one number cell from its call to its mark. The board's spawnNumber event reaches
 * HighlightNumber, which starts the blink; a tap or Daub reaches Clicked, which asks the board
 * whether the number was called and then either marks the cell or shows a fading cross. Initialize
 * must come before any tap, because Mark and Unmark use the button and text it looks up. The cross
 * and the stamp share one image, so a correct tap stops the fade first, and OnDisabled tidies up
 * what either leaves half done.
 */
#include "game/cards/CardNumberView.h"

#include "engine/anim/Ease.h"
#include "engine/anim/Tween.h"
#include "engine/core/Log.h"
#include "engine/objects/Object.h"
#include "engine/objects/World.h"
#include "engine/time/Time.h"
#include "game/calling/GeneratedNumbersManager.h"
#include "game/cards/CardHaptics.h"
#include "game/core/InvalidOperationException.h"
#include "game/gameflow/GameController.h"
#include "game/gameflow/Required.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

namespace Quendal::Code::Infrastructure::Views {

using Core::GeneratedNumbersManager;
using Scripts::GameController;

namespace {

constexpr float WrongImageFadeSeconds = 3.0f;
constexpr float StampFromScale = 1.7f;
constexpr float SplashToScale = 1.5f;
constexpr Engine::Tween::ShakeArgs WrongTapShake{9, CardNumberView::ShakeSeconds, 3};

void Play(const Engine::Ref<Engine::AudioSource>& sound) {
    if (sound)
        sound->Play();
}

void SetScale(Engine::Object& object, float scale) {
    object.GetPlacement().SetLocalScale({scale, scale, 1});
}
// Steps of a called number's blink.
constexpr float BlinkStepsPerSecond = 5.0f;

bool GameIsOver() {
    return Core::Required(GameController::instance.Get(), "The game controller").gameOver;
}

bool WasCalled(int number) {
    // The board's own list decides, not what the cell has heard, so a call made while the cell was
    // hidden still counts.
    const auto& called = Core::Required(GeneratedNumbersManager::instance.Get(), "The called-numbers board")
                             .generatedNumbersFromBall;
    return std::find(called.begin(), called.end(), number) != called.end();
}

} // namespace

CardNumberView::CardNumberView() {
    Expose("EnableInput", &CardNumberView::EnableInput);
    Expose("DisableInput", &CardNumberView::DisableInput);
}

void CardNumberView::OnCreate() {
    // Unsubscribing first leaves one subscription even if the cell was already listening.
    GeneratedNumbersManager::spawnNumber.Unsubscribe(this, &CardNumberView::HighlightNumber);
    GeneratedNumbersManager::spawnNumber.Subscribe(this, &CardNumberView::HighlightNumber);
}

void CardNumberView::OnFirstFrame() {
    Engine::Object& self = GetObject();
    // The order of the children is fixed: the first holds the mark or cross, the second the text
    // that blinks.
    selectImageChild = &self.Child(0).GetPlacement();
    highLightText = &self.Child(1).GetPlacement();
    selectImageChild->Owner().SetActive(false);
    selectImage = selectImageChild->Owner().GetComponent<Engine::Image>();
    if (daubSplash)
        daubSplash->SetActive(false);
    if (oneToGoMarker)
        oneToGoMarker->SetActive(false);
}

// A card hides its numbers while it shows a claim's outcome; back in view, the cell picks up what it
// missed: the call it would have heard, or the blink that stopped with it.
void CardNumberView::OnEnabled() {
    // A cell without its number has nothing to catch up on, and a marked one no longer blinks.
    if (!_initialized || _marked)
        return;
    if (_called) {
        // A second blink beside a running one would paint the same text twice.
        if (!colorCoroutine.Running())
            colorCoroutine = StartRoutine(HighLightColor());
        return;
    }
    // Subscribing comes before the catch-up: HighlightNumber unsubscribes once it accepts the
    // number, and in the other order the cell would go on listening after its call.
    GeneratedNumbersManager::spawnNumber.Unsubscribe(this, &CardNumberView::HighlightNumber);
    GeneratedNumbersManager::spawnNumber.Subscribe(this, &CardNumberView::HighlightNumber);
    if (GeneratedNumbersManager::instance && WasCalled(saveNumber))
        HighlightNumber(saveNumber);
}

void CardNumberView::OnDisabled() {
    GeneratedNumbersManager::spawnNumber.Unsubscribe(this, &CardNumberView::HighlightNumber);
    // The fade has stopped with the cell: a cross left half-faded would stay for good.
    if (!_marked && !_wrongFade.Empty() && selectImageChild)
        selectImageChild->Owner().SetActive(false);
    _wrongFade.Clear();
    // A stamp or a shake cut short must not leave the mark oversized or the cell out of its place.
    if (!_stamp.Empty()) {
        // The stamp scales the mark down from 1.7, so a break halfway would leave it too large.
        if (selectImageChild)
            SetScale(selectImageChild->Owner(), 1);
        if (daubSplash)
            daubSplash->SetActive(false);
        _stamp.Clear();
    }
}

void CardNumberView::SetOneToGo(bool shown) {
    // A marked cell turns the request down, whatever the caller asks.
    _oneToGo = shown && !_marked;
    if (oneToGoMarker)
        oneToGoMarker->SetActive(_oneToGo);
}

void CardNumberView::Initialize(Models::BingoLetter columnLetter, int verticalIndex, int number) {
    if (_initialized)
        throw Core::InvalidOperationException("CardNumberView already initialzied");
    _columnLetter = columnLetter;
    _verticalIndex = verticalIndex;
    saveNumber = number;
    // The text and face colours are read before anything repaints them, as Unmark goes back to
    // these values.
    _defaultTextColot = GetText()->GetColor();
    _highlightedTextColor = Engine::Color::White();
    _normalColor = GetButton()->Colors().normalColor;
    GetButton()->OnClick().Unsubscribe(this, &CardNumberView::Clicked);
    GetButton()->OnClick().Subscribe(this, &CardNumberView::Clicked);
    GetText()->SetText(std::to_string(saveNumber));
    _initialized = true;
}

Engine::Text* CardNumberView::GetText() {
    if (!_text)
        _text = GetObject().GetComponentInChildren<Engine::Text>();
    return _text.Get();
}

Engine::Button* CardNumberView::GetButton() {
    if (!_button) {
        _button = GetObject().GetComponent<Engine::Button>();
        // The first lookup also switches the button off, so a cell takes no taps until EnableInput
        // is called.
        if (_button)
            _button->SetInteractable(false);
    }
    return _button.Get();
}

void CardNumberView::EnableInput() {
    // This tests the stored button and does not look it up, so before Initialize the call has no
    // effect.
    if (_button)
        _button->SetInteractable(true);
}

void CardNumberView::DisableInput() {
    if (_button)
        _button->SetInteractable(false);
}

bool CardNumberView::Daub() {
    if (!TakesInput())
        return false;
    Clicked();
    // True means that the tap was taken, not that the number was right: an uncalled number shows
    // the cross and still returns true.
    return true;
}

void CardNumberView::HighlightNumber(int number) {
    if (GameIsOver() || number != saveNumber)
        return;
    Engine::Log::Info("#### 2222 Higlight");
    Engine::Log::Info("^^^^^^^^^^^^^^ Inside this");
    // A cell needs its call only once; from here on _called lets OnEnabled resume the blink
    // without the event.
    GeneratedNumbersManager::spawnNumber.Unsubscribe(this, &CardNumberView::HighlightNumber);
    _called = true;
    ShowCalled(true);
    colorCoroutine = StartRoutine(HighLightColor());
}

void CardNumberView::ShowCalled(bool shown) {
    if (calledCue)
        calledCue->SetActive(shown);
    if (!_button || _marked)
        return;
    Engine::ColorBlock colors = _button->Colors();
    colors.normalColor = shown ? calledFaceColor : _normalColor;
    // Both states share one colour, so the called face does not change while the button is
    // highlighted.
    colors.highlightedColor = colors.normalColor;
    _button->SetColors(colors);
}

// The loop has no end of its own: it runs until Clicked stops it or the cell is disabled.
Engine::Routine CardNumberView::HighLightColor() {
    const auto paint = [this](Engine::Color from, Engine::Color to, float t) {
        if (!highLightText)
            return;
        if (auto* text = highLightText->Owner().GetComponent<Engine::Text>())
            text->SetColor(Engine::Color::Lerp(from, to, t));
    };
    // Black to the called colour over a second and back, in steps on a grid of game time that
    // every blinking cell shares, so that they change in the same frames: a continuous fade would
    // redraw the cards in every frame of the game. The clock's own double time keeps the grid
    // exact in a long session.
    const auto now = [] { return Engine::World::Current().GetClock().Time(); };
    constexpr int StepsPerLeg = static_cast<int>(BlinkStepsPerSecond);
    // The blink starts on the grid point just passed: black now, the next step on the next point.
    const double first = std::floor(now() * BlinkStepsPerSecond) / BlinkStepsPerSecond;
    paint(Engine::Color::Black(), calledTextColor, 0);
    for (int step = 1;; ++step) {
        // Each time is worked out from the first point, so late frames do not add up to a drift. A
        // step already overdue is painted without a wait.
        const double at = first + step / static_cast<double>(BlinkStepsPerSecond);
        if (at > now())
            co_await Engine::Seconds{static_cast<float>(at - now())};
        // A full cycle has ten steps. Step 3 is 0.6 of the way to the called colour, step 7 is 0.4
        // of the way back, and step 10 wraps to 0, which is black again.
        const int inCycle = step % (2 * StepsPerLeg);
        if (inCycle <= StepsPerLeg)
            paint(Engine::Color::Black(), calledTextColor, static_cast<float>(inCycle) / StepsPerLeg);
        else
            paint(calledTextColor, Engine::Color::Black(),
                  static_cast<float>(inCycle - StepsPerLeg) / StepsPerLeg);
    }
}

void CardNumberView::Clicked() {
    if (!WasCalled(saveNumber)) {
        if (selectImageChild)
            selectImageChild->Owner().SetActive(true);
        // A new wrong tap restarts the fade; two fades at once would both write the image's alpha.
        if (!_wrongFade.Empty())
            StopRoutine(_wrongFade);
        _wrongFade = StartRoutine(LerpColor());
        Play(wrongSound);
        Engine::Tween::Shake(GetObject(), WrongTapShake);
        // This raises Unmarked even if the cell was not marked, so listeners have to accept that.
        Unmark();
        return;
    }
    // A blink left running would go on recolouring the text after the mark.
    if (!colorCoroutine.Empty())
        StopRoutine(colorCoroutine);
    // A cross still fading from an earlier wrong tap would paint over the mark.
    if (!_wrongFade.Empty())
        StopRoutine(_wrongFade);
    if (selectImageChild)
        selectImageChild->Owner().SetActive(true);
    if (selectImage) {
        // White also brings back full alpha, which a fade that was cut short may have lowered.
        selectImage->SetColor(Engine::Color::White());
        selectImage->SetSprite(correctImage);
    }
    if (highLightText) {
        if (auto* text = highLightText->Owner().GetComponent<Engine::Text>())
            text->SetColor(Engine::Color::Black());
    }
    Engine::Log::Info("#### Save number is " + std::to_string(saveNumber));
    if (highLightText)
        highLightText->Owner().SetActive(false);
    // Read before Mark sets the flag: a further tap on a marked cell raises Marked again, but
    // without sound, vibration or stamp.
    const bool wasMarked = _marked;
    Mark();
    if (!wasMarked) {
        Play(daubSound);
        CardHaptics::Daub();
        if (!_stamp.Empty())
            StopRoutine(_stamp);
        _stamp = StartRoutine(Stamp());
    }
}

// The mark comes down from above the card and a ring of ink bursts from under it.
Engine::Routine CardNumberView::Stamp() {
    Engine::Object* mark = selectImageChild ? &selectImageChild->Owner() : nullptr;
    Engine::Image* splash = daubSplash ? daubSplash->GetComponent<Engine::Image>() : nullptr;
    if (daubSplash)
        daubSplash->SetActive(true);
    // Alpha starts from 1 because an earlier burst has left the splash transparent.
    const Engine::Color splashColor = splash ? splash->GetColor().WithAlpha(1) : Engine::Color::White();
    float t = 0;
    for (;;) {
        const float progress = std::min(t / StampSeconds, 1.0f);
        const float eased = Engine::ApplyEase(Engine::Ease::OutCubic, progress);
        // The mark shrinks from 1.7 to 1 while the splash grows from 1 to 1.5: with eased at 0.5
        // they stand at 1.35 and 1.25.
        if (mark)
            SetScale(*mark, StampFromScale + (1 - StampFromScale) * eased);
        if (daubSplash)
            SetScale(*daubSplash, 1 + (SplashToScale - 1) * eased);
        // The ink stays solid for the first quarter, then fades evenly: at progress 0.625 its
        // alpha is 1 - 0.375 / 0.75 = 0.5.
        if (splash)
            splash->SetColor(splashColor.WithAlpha(progress < 0.25f ? 1 : 1 - (progress - 0.25f) / 0.75f));
        // The test follows the drawing, so the last pass sets the mark to exactly its normal size.
        if (progress >= 1)
            break;
        co_await Engine::NextFrame{};
        t += Engine::Time::DeltaTime();
    }
    if (daubSplash)
        daubSplash->SetActive(false);
    // An empty handle tells OnDisabled and Clicked that no stamp needs cutting short.
    _stamp.Clear();
}

Engine::Routine CardNumberView::LerpColor() {
    float t = 0;
    do {
        t += Engine::Time::DeltaTime();
        if (selectImage) {
            selectImage->SetSprite(wrongImage);
            // Halfway, at 1.5 seconds, alpha is 0.5. The last step usually overshoots 3 seconds,
            // and the lower bound keeps its alpha at 0.
            selectImage->SetColor(
                selectImage->GetColor().WithAlpha(std::max(0.0f, 1 - t / WrongImageFadeSeconds)));
        }
        co_await Engine::NextFrame{};
    } while (t < WrongImageFadeSeconds);
}

void CardNumberView::Mark() {
    Engine::ColorBlock colors = _button->Colors();
    colors.normalColor = colors.pressedColor;
    colors.highlightedColor = colors.pressedColor;
    _button->SetColors(colors);
    _text->SetColor(_highlightedTextColor);
    // The flag is set before the event goes out, so listeners that ask IsMarked already get the
    // new state.
    _marked = true;
    if (calledCue)
        calledCue->SetActive(false);
    SetOneToGo(false);
    OnMarked();
}

void CardNumberView::Unmark() {
    Engine::ColorBlock colors = _button->Colors();
    colors.normalColor = _normalColor;
    // The face goes back to the colour stored by Initialize, not to the called one.
    colors.highlightedColor = _normalColor;
    _button->SetColors(colors);
    _text->SetColor(_defaultTextColot);
    _marked = false;
    OnUnmarked();
}

void CardNumberView::OnMarked() {
    if (!_markedEvent.HasSubscribers())
        return;
    _markedEvent.Raise(this,
                       Events::Args::CardNumberMarkedEventArgs(_columnLetter, _verticalIndex, saveNumber));
}

void CardNumberView::OnUnmarked() {
    if (!_unmarkedEvent.HasSubscribers())
        return;
    _unmarkedEvent.Raise(this, Events::Args::CardNumberUnmarkedEventArgs(_columnLetter, _verticalIndex));
}

} // namespace Quendal::Code::Infrastructure::Views
