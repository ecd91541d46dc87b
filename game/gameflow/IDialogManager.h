/*
 * Asks for a card layout without waiting: the answer arrives later through the callback.
 */
#pragma once

#include "game/gameflow/BingoCardsLayout.h"

#include <functional>

namespace Quendal::Code::Infrastructure::Core::Interfaces {

class IDialogManager {
public:
    using ResultCallback = std::function<void(Layout::BingoCardsLayout)>;

    virtual ~IDialogManager() = default;
    // The callback takes the layout chosen by the player.
    virtual void ShowSelectCardsCountDialog(ResultCallback resultCallback) = 0;
};

} // namespace Quendal::Code::Infrastructure::Core::Interfaces
