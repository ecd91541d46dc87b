/*
 * Creates the cards for a chosen layout and places them in a single call.
 */
#pragma once

#include "game/gameflow/BingoCardsLayout.h"

namespace Quendal::Code::Infrastructure::Core::Interfaces {

class IBingoCardsFactory {
public:
    virtual ~IBingoCardsFactory() = default;
    virtual void CreateAndLayout(Layout::BingoCardsLayout layout) = 0;
};

} // namespace Quendal::Code::Infrastructure::Core::Interfaces
