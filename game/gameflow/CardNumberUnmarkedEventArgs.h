/*
 * Event data for an unmarked number, giving only its column letter and vertical index. A handler
 * that needs the number itself must find it from that position.
 */
#pragma once

#include "game/core/BingoLetter.h"
#include "game/gameflow/EventArgs.h"

namespace Quendal::Code::Infrastructure::Events::Args {

class CardNumberUnmarkedEventArgs : public EventArgs {
public:
    // Both values are stored as given, without a range check.
    CardNumberUnmarkedEventArgs(Models::BingoLetter numberColumnLetter, int numberVerticalIndex)
        : _numberColumnLetter(numberColumnLetter), _numberVerticalIndex(numberVerticalIndex) {}

    Models::BingoLetter NumberColumnLetter() const { return _numberColumnLetter; }
    int NumberVerticalIndex() const { return _numberVerticalIndex; }

private:
    Models::BingoLetter _numberColumnLetter;
    int _numberVerticalIndex;
};

} // namespace Quendal::Code::Infrastructure::Events::Args
