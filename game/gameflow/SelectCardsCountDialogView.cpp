/*
 * Reports how many cards to play through one event, whether the answer comes from a button or from
 * the stored preference. Initialize ties each button to a handler that names its layout, and these
 * handlers and Show all meet in OnCountOfCardsSelected. Subscribers to CountOfCardsSeleced have to
 * be in place before the first Show, which may raise the event at once and return without
 * activating the dialog.
 */
#include "game/gameflow/SelectCardsCountDialogView.h"

#include "engine/objects/Object.h"
#include "engine/platform/Preferences.h"
#include "game/gameflow/CountOfCardsToPlaySelectedEventArgs.h"
#include "game/gameflow/Required.h"
#include "game/progress/PrefsKeys.h"

namespace Quendal::Code::Infrastructure::Views {

using Core::Required;
using Events::Args::CountOfCardsToPlaySelectedEventArgs;
using Layout::BingoCardsLayout;

SelectCardsCountDialogView::SelectCardsCountDialogView() {
    Expose("Initialize", &SelectCardsCountDialogView::Initialize);
    Expose("Show", &SelectCardsCountDialogView::Show);
    Expose("Hide", &SelectCardsCountDialogView::Hide);
    Expose("EnableInput", &SelectCardsCountDialogView::EnableInput);
    Expose("DisableInput", &SelectCardsCountDialogView::DisableInput);
}

// The flag makes repeated calls harmless: the buttons are subscribed once. A missing button throws
// before the flag is set.
void SelectCardsCountDialogView::Initialize() {
    if (_initialized)
        return;
    using View = SelectCardsCountDialogView;
    Required(_oneCardGameButton.Get(), "The 1 card button")
        .OnClick()
        .Subscribe(this, &View::OnOneCardGameButtonClick);
    Required(_twoCardGameButton.Get(), "The 2 cards button")
        .OnClick()
        .Subscribe(this, &View::OnTwoCardGameButtonClick);
    Required(_threeCardGameButton.Get(), "The 3 cards button")
        .OnClick()
        .Subscribe(this, &View::OnThreeCardGameButtonClick);
    Required(_fourCardGameButton.Get(), "The 4 cards button")
        .OnClick()
        .Subscribe(this, &View::OnFourCardGameButtonClick);
    _initialized = true;
}

void SelectCardsCountDialogView::Show() {
    // The stored count is answered before the dialog is activated, so that not even one frame of
    // it is drawn.
    if (!_storedCountLookedAt) {
        // Set before the event is raised, so a subscriber that calls Show again from its handler
        // gets the dialog and not the same answer again. Later showings skip the preference and
        // wait for a tap.
        _storedCountLookedAt = true;
        // A stored 3 raises ThreeCards and leaves the dialog inactive. A missing key reads as 0
        // and, like any number outside 1 to 4, falls through to activation.
        switch (Engine::Preferences::GetInt(Scripts::PrefsKeys::NumberOfCards, 0)) {
        case 1:
            OnCountOfCardsSelected(BingoCardsLayout::SingleCard);
            return;
        case 2:
            OnCountOfCardsSelected(BingoCardsLayout::TwoCards);
            return;
        case 3:
            OnCountOfCardsSelected(BingoCardsLayout::ThreeCards);
            return;
        case 4:
            OnCountOfCardsSelected(BingoCardsLayout::FourCards);
            return;
        default:
            break; // the dialog waits for a tap
        }
    }
    GetObject().SetActive(true);
}

void SelectCardsCountDialogView::Hide() {
    GetObject().SetActive(false);
}

void SelectCardsCountDialogView::EnableInput() {
    SetInputEnabled(true);
}

void SelectCardsCountDialogView::DisableInput() {
    SetInputEnabled(false);
}

// Changes only whether the buttons can be pressed. The stored count in Show is still reported
// while input is disabled. All four buttons must exist, since Required throws at the first missing
// one.
void SelectCardsCountDialogView::SetInputEnabled(bool enabled) {
    for (const auto* button :
         {&_oneCardGameButton, &_twoCardGameButton, &_threeCardGameButton, &_fourCardGameButton})
        Required(button->Get(), "A card count button").SetInteractable(enabled);
}

void SelectCardsCountDialogView::OnOneCardGameButtonClick() {
    OnCountOfCardsSelected(BingoCardsLayout::SingleCard);
}

void SelectCardsCountDialogView::OnTwoCardGameButtonClick() {
    OnCountOfCardsSelected(BingoCardsLayout::TwoCards);
}

void SelectCardsCountDialogView::OnThreeCardGameButtonClick() {
    OnCountOfCardsSelected(BingoCardsLayout::ThreeCards);
}

void SelectCardsCountDialogView::OnFourCardGameButtonClick() {
    OnCountOfCardsSelected(BingoCardsLayout::FourCards);
}

// The sender is this view and the layout travels in the arguments; without subscribers the choice
// goes nowhere.
void SelectCardsCountDialogView::OnCountOfCardsSelected(BingoCardsLayout layout) {
    if (_countOfCardsSeleced.HasSubscribers())
        _countOfCardsSeleced.Raise(this, CountOfCardsToPlaySelectedEventArgs(layout));
}

} // namespace Quendal::Code::Infrastructure::Views
