#pragma once

#include "engine/objects/Component.h"
#include "engine/objects/Ref.h"
#include "engine/objects/Template.h"
#include "engine/render/Sprite.h"
#include "game/calling/BingoBallViewsQueue.h"
#include "game/gameflow/BingoBallGeneratedEventArgs.h"
#include "game/gameflow/EventHandlers.h"

#include <memory>

namespace Quendal::Code::Infrastructure::Views {

// The tube of the most recent balls.
class BingoBallsTubeView : public Engine::Component {
public:
    static constexpr int PooledBallsCount = 7;

    // Set by the scene.
    Engine::Template _bingoBallPrefab;
    Engine::Sprite _bBallSprite;
    Engine::Sprite _iBallSprite;
    Engine::Sprite _nBallSprite;
    Engine::Sprite _gBallSprite;
    Engine::Sprite _oBallSprite;
    // Its anchored position is where a new ball comes into view.
    Engine::ObjectRef _bingoBallAppearancePosition;

    const BingoBallViewsQueue* Queue() const { return _bingoBallViewsQueue.get(); }

    void OnCreate() override;

private:
    void OnBingoBallGenerated(Events::Handlers::Sender sender,
                              const Events::Args::BingoBallGeneratedEventArgs& e);

    std::unique_ptr<BingoBallViewsQueue> _bingoBallViewsQueue;
};

} // namespace Quendal::Code::Infrastructure::Views
