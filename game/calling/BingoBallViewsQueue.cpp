/*
 * Shows called balls passing through the tube by reusing a fixed set of ball objects. The pool
 * makes them at the start, disabled, and hands out the first disabled one on request. Enqueue
 * retires the oldest ball when the tube is full, moves the others on, then fills in a free ball
 * and brings it into view. A ball's own disabled state decides whether it can be reused; the queue
 * keeps no other record of that.
 */
#include "game/calling/BingoBallViewsQueue.h"

#include "engine/objects/World.h"
#include "game/core/BingoBall.h"
#include "game/core/GameException.h"
#include "game/gameflow/Required.h"

#include <string>

namespace Quendal::Code::Infrastructure::Views {

using Core::GameException;
using Core::Required;
using Models::BingoLetter;

BingoBallViewsQueue::BingoBallObjectPool::BingoBallObjectPool(Engine::Object& bingoBallViewParentTransform,
                                                              Engine::Template bingoBallPrefab,
                                                              int prefabInstancesCount)
    : _bingoBallPrefab(std::move(bingoBallPrefab)),
      _bingoBallViewParentTransform(bingoBallViewParentTransform),
      _prefabInstancesCount(prefabInstancesCount) {
    InitializePool();
}

void BingoBallViewsQueue::BingoBallObjectPool::InitializePool() {
    // Checked before the reserve below, where a negative count would turn into a huge size.
    if (_prefabInstancesCount < 1)
        throw GameException("Can't initialize objects pool. Instances count should be greater than zero");
    Engine::Object& parent = *_bingoBallViewParentTransform;
    const Engine::Vec2 parentPosition = parent.GetPlacement().WorldPosition();
    _bingoBallsPool.reserve(static_cast<std::size_t>(_prefabInstancesCount));
    for (int i = 0; i < _prefabInstancesCount; ++i) {
        Engine::Object& clone =
            parent.GetWorld().Instantiate(_bingoBallPrefab, {parentPosition.x, parentPosition.y, 0});
        clone.SetName("BingoBallView_" + std::to_string(i));
        clone.SetParent(&parent, true);
        // Comes after the parenting, so the ball ends with a local scale of 1 whatever SetParent
        // did to it.
        clone.GetPlacement().SetLocalScale({1, 1, 1});
        auto& view = Required(clone.GetComponent<BingoBallView>(), "The ball template's view");
        // Being disabled marks the ball as free; left active, it would be passed over by
        // GetBingoBallView.
        view.Disable();
        _bingoBallsPool.emplace_back(view);
    }
}

BingoBallView* BingoBallViewsQueue::BingoBallObjectPool::GetBingoBallView() const {
    for (const auto& ball : _bingoBallsPool)
        if (BingoBallView* view = ball.Get(); view && view->IsDisabled())
            return view;
    return nullptr;
}

// The queue holds one ball fewer than the pool: with 7 objects, 6 are queued and one is spare. The
// spare lets a new ball come in while the one just told to leave may still be active.
BingoBallViewsQueue::BingoBallViewsQueue(Engine::Object& parentTransform, Engine::Template bingoBallPrefab,
                                         int ballsCount, Engine::Vec3 generatedBallAppearancePosition)
    : _bingoBallObjectPool(parentTransform, std::move(bingoBallPrefab), ballsCount),
      _maxBallsInQueue(ballsCount - 1), _generatedBallAppearancePosition(generatedBallAppearancePosition) {}

void BingoBallViewsQueue::SetBBallSprite(const Engine::Sprite& sprite) {
    SetSpriteForLetter(BingoLetter::B, sprite);
}

void BingoBallViewsQueue::SetIBallSprite(const Engine::Sprite& sprite) {
    SetSpriteForLetter(BingoLetter::I, sprite);
}

void BingoBallViewsQueue::SetNBallSprite(const Engine::Sprite& sprite) {
    SetSpriteForLetter(BingoLetter::N, sprite);
}

void BingoBallViewsQueue::SetGBallSprite(const Engine::Sprite& sprite) {
    SetSpriteForLetter(BingoLetter::G, sprite);
}

void BingoBallViewsQueue::SetOBallSprite(const Engine::Sprite& sprite) {
    SetSpriteForLetter(BingoLetter::O, sprite);
}

void BingoBallViewsQueue::SetSpriteForLetter(BingoLetter letter, const Engine::Sprite& sprite) {
    _bingoLetterToSprite[letter] = sprite;
}

// The order matters: the leaving ball goes first so that it is not also moved on, and the new ball
// comes last so that it keeps its entry place until the next call.
void BingoBallViewsQueue::Enqueue(BingoLetter letter, int number) {
    DequeueLastBallIfExists();
    PromoteExistingBalls();
    EnqueueNewBall(letter, number);
}

void BingoBallViewsQueue::DequeueLastBallIfExists() {
    if (static_cast<int>(_ballsQueue.size()) < _maxBallsInQueue)
        return;
    // A copy, not a reference, because pop_front destroys the element it is read from.
    const Engine::Ref<BingoBallView> oldest = _ballsQueue.front();
    _ballsQueue.pop_front();
    if (oldest)
        oldest->Disappear();
}

void BingoBallViewsQueue::PromoteExistingBalls() {
    for (const auto& ball : _ballsQueue)
        if (ball)
            ball->MoveToNextPosition();
}

void BingoBallViewsQueue::EnqueueNewBall(BingoLetter letter, int number) {
    BingoBallView* view = _bingoBallObjectPool.GetBingoBallView();
    if (!view)
        throw GameException("there are not enough polled objects");
    const Models::BingoBall ball(letter, number);
    view->ApplyBingoBallModel(&ball);
    const auto sprite = _bingoLetterToSprite.find(letter);
    // A letter with no sprite set is passed on as an empty one, which ApplyBallSprite refuses by
    // throwing. The new ball is not in the queue at that point, but the older ones have already
    // moved.
    view->ApplyBallSprite(sprite == _bingoLetterToSprite.end() ? Engine::Sprite() : sprite->second);
    _ballsQueue.emplace_back(view);
    view->Appear(_generatedBallAppearancePosition);
}

} // namespace Quendal::Code::Infrastructure::Views
