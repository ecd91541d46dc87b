/*
 * A request stores its callback, then shows the surface and the dialog; the view's selection event
 * later hides both and passes the chosen layout to that callback. One callback is held at a time,
 * so a second request replaces the first. OnCreate has to run before a request, because it
 * initializes the view and subscribes to it.
 */
#include "game/gameflow/DialogManager.h"

#include "engine/objects/Object.h"
#include "game/gameflow/Required.h"

namespace Quendal::Code::Infrastructure::Core {

void DialogManager::OnCreate() {
    Required(_dialogSurface.Get(), "The dialog surface").SetActive(false);
    auto& view = Required(_selectCardsCountDialogView.Get(), "The card-count dialog");
    view.Initialize();
    // Unsubscribing first keeps a single subscription if OnCreate runs again; two would report one
    // choice twice.
    view.CountOfCardsSeleced().Unsubscribe(this, &DialogManager::OnCountOfCardsSelected);
    view.CountOfCardsSeleced().Subscribe(this, &DialogManager::OnCountOfCardsSelected);
    view.Hide();
}

void DialogManager::ShowSelectCardsCountDialog(ResultCallback resultCallback) {
    _countOfCardsSelectedCallback = std::move(resultCallback);
    Required(_dialogSurface.Get(), "The dialog surface").SetActive(true);
    Required(_selectCardsCountDialogView.Get(), "The card-count dialog").Show();
}

void DialogManager::OnCountOfCardsSelected(Events::Handlers::Sender,
                                           const Events::Args::CountOfCardsToPlaySelectedEventArgs& e) {
    // Both are hidden before the callback runs, so a dialog requested from inside it stays
    // visible.
    Required(_selectCardsCountDialogView.Get(), "The card-count dialog").Hide();
    Required(_dialogSurface.Get(), "The dialog surface").SetActive(false);
    if (_countOfCardsSelectedCallback) {
        // A copy, so that a new request made from inside the callback cannot pull it from under us.
        const ResultCallback callback = _countOfCardsSelectedCallback;
        callback(e.CardsLayout());
    }
}

} // namespace Quendal::Code::Infrastructure::Core
