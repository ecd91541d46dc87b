/*
 * Carries the chosen card layout from the card-count dialog to the event's subscribers; it is
 * fixed at construction and can only be read afterwards.
 */
#pragma once

#include "game/gameflow/BingoCardsLayout.h"
#include "game/gameflow/EventArgs.h"

namespace Quendal::Code::Infrastructure::Events::Args {

class CountOfCardsToPlaySelectedEventArgs : public EventArgs {
public:
    explicit CountOfCardsToPlaySelectedEventArgs(Layout::BingoCardsLayout cardsLayout)
        : _cardsLayout(cardsLayout) {}

    Layout::BingoCardsLayout CardsLayout() const { return _cardsLayout; }

private:
    Layout::BingoCardsLayout _cardsLayout;
};

} // namespace Quendal::Code::Infrastructure::Events::Args
