#pragma once

#include "engine/objects/Component.h"
#include "engine/objects/Ref.h"
#include "game/gameflow/AllCardsFinishToPlayEventArgs.h"
#include "game/gameflow/BingoCardsLayout.h"
#include "game/gameflow/EventHandlers.h"
#include "game/gameflow/ReadySteadyGoView.h"

namespace Quendal::Code::Scripts {

// Runs one game: asks for the card count, deals, counts in, then starts the caller.
class GameController : public Engine::Component {
public:
    static inline Engine::Ref<GameController> instance;

    GameController();

    // Seconds between two balls; set from the difficulty by SetGameMode.
    float _ballGenerationFrequency = 3.0f;
    // Set by the scene.
    Engine::Ref<ReadySteadyGoView> _readySteadyGoView;
    // Nothing in the game sets it; while true a card cell does not highlight.
    bool gameOver = false;

    void SetGameMode();

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnDestroyed() override;

private:
    void ShowDialog();
    void OnCountOfCardsSelected(Infrastructure::Layout::BingoCardsLayout layout);
    void OnGo(Infrastructure::Events::Handlers::Sender sender,
              const Infrastructure::Events::Args::EventArgs& e);
    void OnAllCardsFinishToPlay(Infrastructure::Events::Handlers::Sender sender,
                                const Infrastructure::Events::Args::AllCardsFinishToPlayEventArgs& e);
    void Call_LC_With_Delay();
};

} // namespace Quendal::Code::Scripts
