#pragma once

#include "engine/objects/Component.h"
#include "engine/objects/Ref.h"
#include "engine/ui/Button.h"
#include "game/gameflow/BingoCardsLayout.h"
#include "game/gameflow/EventHandlers.h"

#include <string_view>

namespace Quendal::Code::Infrastructure::Views {

// The four buttons that choose how many cards to play. At its first showing it takes the count
// stored by the menu, when there is one, without waiting for a tap.
class SelectCardsCountDialogView : public Engine::Component {
public:
    static constexpr std::string_view DialogAppearanceAnimationTriggerName =
        "ShowSelectCardsCountDialogTrigger";

    SelectCardsCountDialogView();

    Events::Handlers::CountOfCardsToPlaySelectedEventHandler& CountOfCardsSeleced() {
        return _countOfCardsSeleced;
    }

    // Set by the scene.
    Engine::Ref<Engine::Button> _oneCardGameButton;
    Engine::Ref<Engine::Button> _twoCardGameButton;
    Engine::Ref<Engine::Button> _threeCardGameButton;
    Engine::Ref<Engine::Button> _fourCardGameButton;

    void Initialize();
    void Show();
    void Hide();
    void EnableInput();
    void DisableInput();

private:
    void OnOneCardGameButtonClick();
    void OnTwoCardGameButtonClick();
    void OnThreeCardGameButtonClick();
    void OnFourCardGameButtonClick();
    void OnCountOfCardsSelected(Layout::BingoCardsLayout layout);
    void SetInputEnabled(bool enabled);

    bool _storedCountLookedAt = false;

    Events::Handlers::CountOfCardsToPlaySelectedEventHandler _countOfCardsSeleced;
    bool _initialized = false;
};

} // namespace Quendal::Code::Infrastructure::Views
