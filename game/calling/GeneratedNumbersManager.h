#pragma once

#include "engine/events/Event.h"
#include "engine/objects/Component.h"
#include "engine/objects/Ref.h"
#include "engine/objects/Template.h"
#include "engine/time/Routine.h"
#include "game/core/BingoBall.h"
#include "game/gameflow/IGeneratedNumbersManager.h"

#include <vector>

namespace Quendal::Code::Infrastructure::Views {
class GeneratedNumberView;
}

namespace Quendal::Code::Infrastructure::Core {

// The board of all 75 numbers and the record of what has been called.
class GeneratedNumbersManager : public Engine::Component, public Interfaces::IGeneratedNumbersManager {
public:
    // Announces each called number to the card cells, in a frame after the ball.
    using SpawnNumber = Engine::Event<int>;

    // The board of the loaded game scene; reads empty once that scene is gone.
    static inline Engine::Ref<GeneratedNumbersManager> instance;
    static inline SpawnNumber spawnNumber;

    GeneratedNumbersManager();

    void OnBingoBallGeneratedNew(const Models::BingoBall& ball);
    bool CheckIfNumberWasGenerated(int number) const override;
    void ShowResultPage();

    // The numbers called so far, in order.
    std::vector<int> generatedNumbersFromBall;

    // Set by the scene.
    Engine::ObjectRef _bColumn;
    Engine::ObjectRef _iColumn;
    Engine::ObjectRef _nColumn;
    Engine::ObjectRef _gColumn;
    Engine::ObjectRef _oColumn;
    Engine::Template _generatedNumberPrefab;
    // Optional: a ring that stands on the cell of the latest call and pops as it moves there.
    Engine::ObjectRef _latestNumberRing;

    const std::vector<Views::GeneratedNumberView*>& GeneratedNumbers() const { return _generatedNumbers; }

    void OnCreate() override;

private:
    void GenerateNumbers();
    Views::GeneratedNumberView* InstantiateNumber(Engine::Object& column);
    Engine::Object* GetTransformForNumber(int number) const;
    Engine::Routine CheckNumber(int checkNumber);
    void RingLatest(int number);

    std::vector<Views::GeneratedNumberView*> _generatedNumbers;
};

} // namespace Quendal::Code::Infrastructure::Core
