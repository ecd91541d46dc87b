#pragma once

#include "engine/core/Vec3.h"
#include "engine/objects/Object.h"
#include "engine/objects/Ref.h"
#include "engine/objects/Template.h"
#include "engine/render/Sprite.h"
#include "game/calling/BingoBallView.h"
#include "game/core/BingoLetter.h"

#include <deque>
#include <map>
#include <vector>

namespace Quendal::Code::Infrastructure::Views {

// The balls in the tube, oldest first. A new ball pushes the others one place on; when the tube
// is full the oldest leaves first.
class BingoBallViewsQueue {
public:
    // The ball objects, made once and reused: a ball is free while its object is inactive.
    class BingoBallObjectPool {
    public:
        BingoBallObjectPool(Engine::Object& bingoBallViewParentTransform, Engine::Template bingoBallPrefab,
                            int prefabInstancesCount);

        // The first free ball in order of making, or nullptr.
        BingoBallView* GetBingoBallView() const;
        const std::vector<Engine::Ref<BingoBallView>>& Balls() const { return _bingoBallsPool; }

    private:
        void InitializePool();

        Engine::Template _bingoBallPrefab;
        Engine::ObjectRef _bingoBallViewParentTransform;
        int _prefabInstancesCount;
        std::vector<Engine::Ref<BingoBallView>> _bingoBallsPool;
    };

    BingoBallViewsQueue(Engine::Object& parentTransform, Engine::Template bingoBallPrefab, int ballsCount,
                        Engine::Vec3 generatedBallAppearancePosition);

    void SetBBallSprite(const Engine::Sprite& sprite);
    void SetIBallSprite(const Engine::Sprite& sprite);
    void SetNBallSprite(const Engine::Sprite& sprite);
    void SetGBallSprite(const Engine::Sprite& sprite);
    void SetOBallSprite(const Engine::Sprite& sprite);

    // Throws GameException("there are not enough polled objects") when no ball is free.
    void Enqueue(Models::BingoLetter letter, int number);

    const BingoBallObjectPool& Pool() const { return _bingoBallObjectPool; }
    const std::deque<Engine::Ref<BingoBallView>>& Balls() const { return _ballsQueue; }

private:
    void SetSpriteForLetter(Models::BingoLetter letter, const Engine::Sprite& sprite);
    void DequeueLastBallIfExists();
    void PromoteExistingBalls();
    void EnqueueNewBall(Models::BingoLetter letter, int number);

    BingoBallObjectPool _bingoBallObjectPool;
    int _maxBallsInQueue;
    std::map<Models::BingoLetter, Engine::Sprite> _bingoLetterToSprite;
    Engine::Vec3 _generatedBallAppearancePosition;
    std::deque<Engine::Ref<BingoBallView>> _ballsQueue;
};

} // namespace Quendal::Code::Infrastructure::Views
