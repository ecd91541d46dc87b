#include "game/cards/CardNumberView.h"

#include "engine/core/Log.h"
#include "engine/objects/Object.h"
#include "engine/time/Time.h"
#include "game/calling/GeneratedNumbersManager.h"
#include "game/core/InvalidOperationException.h"
#include "game/gameflow/GameController.h"
#include "game/gameflow/Required.h"

#include <algorithm>
#include <string>

namespace Quendal::Code::Infrastructure::Views {

using Core::GeneratedNumbersManager;
using Scripts::GameController;

namespace {

constexpr float WrongImageFadeSeconds = 3.0f;

bool GameIsOver() {
    return Core::Required(GameController::instance.Get(), "The game controller").gameOver;
}

bool WasCalled(int number) {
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
    GeneratedNumbersManager::spawnNumber.Unsubscribe(this, &CardNumberView::HighlightNumber);
    GeneratedNumbersManager::spawnNumber.Subscribe(this, &CardNumberView::HighlightNumber);
}

void CardNumberView::OnFirstFrame() {
    Engine::Object& self = GetObject();
    selectImageChild = &self.Child(0).GetPlacement();
    highLightText = &self.Child(1).GetPlacement();
    selectImageChild->Owner().SetActive(false);
    selectImage = selectImageChild->Owner().GetComponent<Engine::Image>();
}

// A card hides its numbers while it shows a claim's outcome; back in view, the cell picks up what it
// missed: the call it would have heard, or the blink that stopped with it.
void CardNumberView::OnEnabled() {
    if (!_initialized || _marked)
        return;
    if (_called) {
        if (!colorCoroutine.Running())
            colorCoroutine = StartRoutine(HighLightColor());
        return;
    }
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
}

void CardNumberView::Initialize(Models::BingoLetter columnLetter, int verticalIndex, int number) {
    if (_initialized)
        throw Core::InvalidOperationException("CardNumberView already initialzied");
    _columnLetter = columnLetter;
    _verticalIndex = verticalIndex;
    saveNumber = number;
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
        if (_button)
            _button->SetInteractable(false);
    }
    return _button.Get();
}

void CardNumberView::EnableInput() {
    if (_button)
        _button->SetInteractable(true);
}

void CardNumberView::DisableInput() {
    if (_button)
        _button->SetInteractable(false);
}

void CardNumberView::HighlightNumber(int number) {
    if (GameIsOver() || number != saveNumber)
        return;
    Engine::Log::Info("#### 2222 Higlight");
    Engine::Log::Info("^^^^^^^^^^^^^^ Inside this");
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
    colors.highlightedColor = colors.normalColor;
    _button->SetColors(colors);
}

Engine::Routine CardNumberView::HighLightColor() {
    const auto paint = [this](Engine::Color from, Engine::Color to, float t) {
        if (!highLightText)
            return;
        if (auto* text = highLightText->Owner().GetComponent<Engine::Text>())
            text->SetColor(Engine::Color::Lerp(from, to, t));
    };
    for (;;) {
        float t = 0;
        while (t < 1) {
            paint(Engine::Color::Black(), calledTextColor, t);
            t += Engine::Time::DeltaTime();
            co_await Engine::NextFrame{};
        }
        t = 0;
        while (t < 1) {
            paint(calledTextColor, Engine::Color::Black(), t);
            t += Engine::Time::DeltaTime();
            co_await Engine::NextFrame{};
        }
    }
}

void CardNumberView::Clicked() {
    if (!WasCalled(saveNumber)) {
        if (selectImageChild)
            selectImageChild->Owner().SetActive(true);
        if (!_wrongFade.Empty())
            StopRoutine(_wrongFade);
        _wrongFade = StartRoutine(LerpColor());
        Unmark();
        return;
    }
    if (!colorCoroutine.Empty())
        StopRoutine(colorCoroutine);
    // A cross still fading from an earlier wrong tap would paint over the mark.
    if (!_wrongFade.Empty())
        StopRoutine(_wrongFade);
    if (selectImageChild)
        selectImageChild->Owner().SetActive(true);
    if (selectImage) {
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
    Mark();
}

Engine::Routine CardNumberView::LerpColor() {
    float t = 0;
    do {
        t += Engine::Time::DeltaTime();
        if (selectImage) {
            selectImage->SetSprite(wrongImage);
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
    _marked = true;
    if (calledCue)
        calledCue->SetActive(false);
    OnMarked();
}

void CardNumberView::Unmark() {
    Engine::ColorBlock colors = _button->Colors();
    colors.normalColor = _normalColor;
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
