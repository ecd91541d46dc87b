#pragma once

#include "engine/objects/Component.h"
#include "engine/objects/Ref.h"
#include "game/gameflow/CountOfCardsToPlaySelectedEventArgs.h"
#include "game/gameflow/EventHandlers.h"
#include "game/gameflow/IDialogManager.h"
#include "game/gameflow/SelectCardsCountDialogView.h"

namespace Quendal::Code::Infrastructure::Core {

// Shows the card-count dialog over its dimming surface and hands the choice to whoever asked.
class DialogManager : public Engine::Component, public Interfaces::IDialogManager {
public:
    // Set by the scene.
    Engine::ObjectRef _dialogSurface;
    Engine::Ref<Views::SelectCardsCountDialogView> _selectCardsCountDialogView;

    void ShowSelectCardsCountDialog(ResultCallback resultCallback) override;

    void OnCreate() override;

private:
    void OnCountOfCardsSelected(Events::Handlers::Sender sender,
                                const Events::Args::CountOfCardsToPlaySelectedEventArgs& e);

    ResultCallback _countOfCardsSelectedCallback;
};

} // namespace Quendal::Code::Infrastructure::Core
