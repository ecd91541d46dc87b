/*
 * Lets a collection enable or disable a card and learn how it ended, through two events and two
 * queries, without depending on the card's concrete class.
 */
#pragma once

#include "game/gameflow/EventHandlers.h"

namespace Quendal::Code::Infrastructure::Views::Interfaces {

// A card as the cards collection sees it.
class IBingoCardViewController {
public:
    virtual ~IBingoCardViewController() = default;
    virtual Events::Handlers::EventHandler& BadBingoStated() = 0;
    virtual Events::Handlers::EventHandler& WinBingoStated() = 0;
    virtual bool Finished() const = 0;
    virtual bool IsWinBingo() const = 0;
    virtual void DisableCard() = 0;
    virtual void EnableCard() = 0;
};

} // namespace Quendal::Code::Infrastructure::Views::Interfaces
