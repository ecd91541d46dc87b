/*
 * Groups a game's cards so they can be enabled or disabled together, and reports through one event
 * that they have finished, with the number of winning cards in its record.
 */
#pragma once

#include "game/gameflow/EventHandlers.h"
#include "game/gameflow/IBingoCardViewController.h"

namespace Quendal::Code::Infrastructure::Collections::Interfaces {

class IBingoCardsCollection {
public:
    virtual ~IBingoCardsCollection() = default;
    virtual void AddCard(Views::Interfaces::IBingoCardViewController* cardView) = 0;
    virtual void ClearCollection() = 0;
    virtual void DisableAllCards() = 0;
    virtual void EnableAllCards() = 0;
    virtual Events::Handlers::AllCardsFinishToPlayEventHandler& AllCardsFinishToPlay() = 0;
};

} // namespace Quendal::Code::Infrastructure::Collections::Interfaces
