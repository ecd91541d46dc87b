/*
 * Feeds the tube's queue from the ball caller's event. OnCreate builds the queue and gives it the
 * five letter sprites; after that, each event becomes one Enqueue.
 */
#include "game/calling/BingoBallsTubeView.h"

#include "engine/objects/Object.h"
#include "game/gameflow/CoreGameObjectsLocator.h"
#include "game/gameflow/Required.h"

namespace Quendal::Code::Infrastructure::Views {

using Core::CoreGameObjectsLocator;
using Core::Required;

void BingoBallsTubeView::OnCreate() {
    const Engine::Vec2 appearance = Required(_bingoBallAppearancePosition.Get(), "The ball appearance marker")
                                        .GetPlacement()
                                        .AnchoredPosition();
    // Seven pooled objects give a tube of six balls and one spare.
    _bingoBallViewsQueue = std::make_unique<BingoBallViewsQueue>(
        GetObject(), _bingoBallPrefab, PooledBallsCount, Engine::Vec3{appearance.x, appearance.y, 0});
    _bingoBallViewsQueue->SetBBallSprite(_bBallSprite);
    _bingoBallViewsQueue->SetIBallSprite(_iBallSprite);
    _bingoBallViewsQueue->SetNBallSprite(_nBallSprite);
    _bingoBallViewsQueue->SetGBallSprite(_gBallSprite);
    _bingoBallViewsQueue->SetOBallSprite(_oBallSprite);

    // Subscribing comes last because the handler uses the queue without checking that it exists.
    auto& source = Required(CoreGameObjectsLocator::Default().BingoBallsSource(), "The ball caller");
    // Dropping an earlier subscription first keeps a ball from being queued twice if OnCreate runs
    // again.
    source.BingoBallGenerated().Unsubscribe(this, &BingoBallsTubeView::OnBingoBallGenerated);
    source.BingoBallGenerated().Subscribe(this, &BingoBallsTubeView::OnBingoBallGenerated);
}

void BingoBallsTubeView::OnBingoBallGenerated(Events::Handlers::Sender,
                                              const Events::Args::BingoBallGeneratedEventArgs& e) {
    _bingoBallViewsQueue->Enqueue(e.Ball().Letter(), e.Ball().Number());
}

} // namespace Quendal::Code::Infrastructure::Views
