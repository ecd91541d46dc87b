/*
 * Announces each called ball with one routine. OnCreate notes where the big ball rests, hides it
 * and subscribes to the ball caller; each event then fills in the picture and texts and starts the
 * routine afresh. The routine pops the ball in, holds it, flies it to the target and hides it,
 * using engine time, so its steps follow the frame rate.
 */
#include "game/calling/BallAnnouncementView.h"

#include "engine/anim/Ease.h"
#include "engine/objects/Object.h"
#include "engine/time/Time.h"
#include "game/core/BingoLetterCaster.h"
#include "game/gameflow/CoreGameObjectsLocator.h"
#include "game/gameflow/Required.h"

#include <algorithm>

namespace Quendal::Code::Infrastructure::Views {

using Core::CoreGameObjectsLocator;
using Core::Required;

namespace {

Engine::Vec2 Lerp(Engine::Vec2 from, Engine::Vec2 to, float t) {
    return {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t};
}

void SetUniformScale(Engine::Object& object, float scale) {
    object.GetPlacement().SetLocalScale({scale, scale, 1});
}

} // namespace

void BallAnnouncementView::OnCreate() {
    if (_ball) {
        // Read once, before any flight moves the ball, since every announcement starts from here.
        _home = _ball->GetPlacement().AnchoredPosition();
        _ball->SetActive(false);
    }
    auto& source = Required(CoreGameObjectsLocator::Default().BingoBallsSource(), "The ball caller");
    // Unsubscribing first keeps a second OnCreate from adding a second subscription, which would
    // show each ball twice.
    source.BingoBallGenerated().Unsubscribe(this, &BallAnnouncementView::OnBingoBallGenerated);
    source.BingoBallGenerated().Subscribe(this, &BallAnnouncementView::OnBingoBallGenerated);
}

void BallAnnouncementView::OnDisabled() {
    Hide();
}

void BallAnnouncementView::OnBingoBallGenerated(Events::Handlers::Sender,
                                                const Events::Args::BingoBallGeneratedEventArgs& e) {
    Show(e.Ball());
}

void BallAnnouncementView::Show(const Models::BingoBall& ball) {
    const int letter = Core::BingoLetterCaster::BingoLetterToInt(ball.Letter());
    // The index must be 0 to 4, and it picks both the character and the picture: index 0 with
    // number 7 announces "B7".
    const std::string letterText(1, "BINGO"[letter]);
    _announced = letterText + std::to_string(ball.Number());
    if (!_ball)
        return;
    if (_ballImage)
        _ballImage->SetSprite(_ballSprites.at(static_cast<std::size_t>(letter)));
    if (_letterText)
        _letterText->SetText(letterText);
    if (_numberText)
        _numberText->SetText(std::to_string(ball.Number()));
    // A ball called during the last one's flight cuts that flight short; two routines would pull
    // the same object about.
    if (!_routine.Empty())
        StopRoutine(_routine);
    _routine = StartRoutine(Announce());
}

void BallAnnouncementView::Hide() {
    _announced.clear();
    if (_ball)
        _ball->SetActive(false);
}

Engine::Routine BallAnnouncementView::Announce() {
    Engine::Object& ball = *_ball;
    Engine::Placement& placement = ball.GetPlacement();
    // The last flight left the ball at the target, shrunk and faded, so place, scale and alpha are
    // all reset before it is shown.
    placement.SetAnchoredPosition(_home);
    SetUniformScale(ball, 0.3f);
    if (_alpha)
        _alpha->SetAlpha(1);
    ball.SetActive(true);
    // World space, because the target need not share the ball's parent.
    const Engine::Vec2 from = placement.WorldPosition();

    float t = 0;
    while (t < PopSeconds) {
        co_await Engine::NextFrame{};
        t += Engine::Time::DeltaTime();
        const float eased = Engine::ApplyEase(Engine::Ease::OutBack, std::min(t / PopSeconds, 1.0f));
        // Grows from 0.3 to 1. OutBack overshoots before it settles, so the ball is briefly larger
        // than 1.
        SetUniformScale(ball, 0.3f + 0.7f * eased);
    }
    SetUniformScale(ball, 1);
    co_await Engine::Seconds{HoldSeconds};

    // Looked up after the hold, so a target that has moved is met where it is now. Without one the
    // ball shrinks and fades on the spot.
    const Engine::Vec2 to = _flyTarget ? _flyTarget->GetPlacement().WorldPosition() : from;
    t = 0;
    while (t < FlySeconds) {
        co_await Engine::NextFrame{};
        t += Engine::Time::DeltaTime();
        const float progress = std::min(t / FlySeconds, 1.0f);
        const float eased = Engine::ApplyEase(Engine::Ease::InQuad, progress);
        placement.SetWorldPosition(Lerp(from, to, eased));
        // InQuad starts slowly: at half time eased is 0.25, so with an end scale of 0.4 the ball
        // is still at 0.85, and its alpha is 0.75.
        SetUniformScale(ball, 1 + (_flyEndScale - 1) * eased);
        if (_alpha)
            _alpha->SetAlpha(1 - progress * progress);
    }
    Hide();
}

} // namespace Quendal::Code::Infrastructure::Views
