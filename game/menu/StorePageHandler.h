#pragma once

#include "engine/objects/Component.h"
#include "engine/objects/Ref.h"
#include "engine/platform/PreferenceChanges.h"
#include "engine/ui/Text.h"

#include <vector>

// The coin store; it also owns every coin text of the menu scene, wherever it sits.
class StorePageHandler : public Engine::Component {
public:
    static inline Engine::Ref<StorePageHandler> Instance;

    StorePageHandler();

    // Set by the scene.
    Engine::ObjectRef MainObj;
    std::vector<Engine::Ref<Engine::Text>> coinsText;

    void Open();
    void Close();
    void BackBtnClick();
    void UpdateCoins();
    void InAppCoins(int coins);
    void PruchaseByCoins(int coins);
    // Takes the coins and writes what they pay for in one commit, then redraws the coin texts.
    // False when the store could not keep it: then nothing was taken and nothing granted.
    bool PayCoins(int coins, Engine::PreferenceChanges paidFor);

    void OnCreate() override;
};
