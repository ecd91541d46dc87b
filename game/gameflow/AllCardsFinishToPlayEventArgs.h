/*
 * Event data holding one count of winning cards, stored as given at construction and only read
 * afterwards.
 */
#pragma once

#include "game/gameflow/EventArgs.h"

namespace Quendal::Code::Infrastructure::Events::Args {

class AllCardsFinishToPlayEventArgs : public EventArgs {
public:
    explicit AllCardsFinishToPlayEventArgs(int winCardsCount) : _winCardsCount(winCardsCount) {}

    int WinCardsCount() const { return _winCardsCount; }

private:
    int _winCardsCount;
};

} // namespace Quendal::Code::Infrastructure::Events::Args
