/*
 * Shows one called ball and drives its animator. The ball is given its letter, number and picture,
 * then Appear places it and sets the step to 0; from there an integer parameter tells the animator
 * which step to play. Four methods are exposed by name so that they can be called without a C++
 * reference to them.
 */
#include "game/calling/BingoBallView.h"

#include "engine/objects/Object.h"
#include "game/core/ArgumentNullException.h"
#include "game/core/BingoLetterCaster.h"
#include "game/gameflow/Required.h"

#include <string>

namespace Quendal::Code::Infrastructure::Views {

using Core::Required;

BingoBallView::BingoBallView() {
    Expose("PlayBallArivedSound", &BingoBallView::PlayBallArivedSound);
    Expose("MoveToNextPosition", &BingoBallView::MoveToNextPosition);
    Expose("Disappear", &BingoBallView::Disappear);
    Expose("Disable", &BingoBallView::Disable);
}

void BingoBallView::OnCreate() {
    Engine::Object& object = GetObject();
    _ballImage = object.GetComponent<Engine::Image>();
    // Appear uses this pointer unchecked, so OnCreate must have run before it.
    _rectTransform = &object.GetPlacement();
    _animator = object.GetComponent<Engine::Animator>();
    _audioSource = object.GetComponent<Engine::AudioSource>();
    _currentBallPosition = 0;
}

void BingoBallView::ApplyBingoBallModel(const Models::BingoBall* ball) {
    if (!ball)
        throw Core::ArgumentNullException("ball");
    Required(_letterText.Get(), "The ball's letter text")
        .SetText(Core::BingoLetterCaster::BingoLetterToString(ball->Letter()));
    Required(_numberText.Get(), "The ball's number text").SetText(std::to_string(ball->Number()));
}

void BingoBallView::ApplyBallSprite(const Engine::Sprite& sprite) {
    if (!sprite)
        throw Core::ArgumentNullException("sprite");
    Required(_ballImage.Get(), "The ball's image").SetSprite(sprite);
}

void BingoBallView::Appear(Engine::Vec3 position) {
    // Starting the count over lets the same ball object be shown again for a later call.
    _currentBallPosition = 0;
    _rectTransform->SetAnchoredPosition({position.x, position.y});
    GetObject().SetActive(true);
    SetAnimatorPosition(0);
}

void BingoBallView::MoveToNextPosition() {
    ++_currentBallPosition;
    SetAnimatorPosition(_currentBallPosition);
}

void BingoBallView::Disappear() {
    // Sends the value past the steps straight to the animator and leaves the step count as it was;
    // Appear resets both.
    SetAnimatorPosition(MaxBallsCount);
}

void BingoBallView::Disable() {
    GetObject().SetActive(false);
}

void BingoBallView::PlayBallArivedSound() {
    Required(_audioSource.Get(), "The ball's sound").Play();
}

bool BingoBallView::IsDisabled() const {
    // Also true when the ball itself is on but a parent is switched off.
    return !GetObject().ActiveInHierarchy();
}

void BingoBallView::SetAnimatorPosition(int value) {
    Required(_animator.Get(), "The ball's animator")
        .SetInteger(MoveToNextPositionAnimationParameterName, value);
}

} // namespace Quendal::Code::Infrastructure::Views
