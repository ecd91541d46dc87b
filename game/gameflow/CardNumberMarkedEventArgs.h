/*
 * Event data for a marked number: its column letter, its vertical index and the number itself, all
 * fixed at construction.
 */
#pragma once

#include "game/core/BingoLetter.h"
#include "game/gameflow/EventArgs.h"

namespace Quendal::Code::Infrastructure::Events::Args {

class CardNumberMarkedEventArgs : public EventArgs {
public:
    // The values are stored unchecked; nothing here ties the number to its column or limits the
    // index.
    CardNumberMarkedEventArgs(Models::BingoLetter numberColumnLetter, int numberVerticalIndex, int number)
        : _numberColumnLetter(numberColumnLetter), _numberVerticalIndex(numberVerticalIndex),
          _number(number) {}

    Models::BingoLetter NumberColumnLetter() const { return _numberColumnLetter; }
    int NumberVerticalIndex() const { return _numberVerticalIndex; }
    int Number() const { return _number; }

private:
    Models::BingoLetter _numberColumnLetter;
    int _numberVerticalIndex;
    int _number;
};

} // namespace Quendal::Code::Infrastructure::Events::Args
