#include "game/cards/AutoDauber.h"

#include "engine/objects/World.h"
#include "engine/time/Time.h"
#include "game/calling/GeneratedNumbersManager.h"
#include "game/cards/BingoCardView.h"
#include "game/gameflow/GameController.h"
#include "game/gameflow/GameManager.h"
#include "game/progress/PlayerSettings.h"

#include <algorithm>

namespace Quendal::Code::Infrastructure::Views {

using Core::GeneratedNumbersManager;
using Scripts::GameController;
using Scripts::GameManager;
using Scripts::PlayerSettings;

void AutoDauber::OnFrame() {
    const GeneratedNumbersManager* board = GeneratedNumbersManager::instance.Get();
    if (!board)
        return;
    NoteNewCalls(board->generatedNumbersFromBall);
    const GameController* controller = GameController::instance.Get();
    if (_pending.empty() || (controller && controller->gameOver) || !PlayerSettings::AutoDaub()) {
        _pending.clear();
        return;
    }
    const float now = Engine::Time::GameTime();
    const std::size_t waiting = _pending.size();
    std::erase_if(_pending, [now](const Pending& pending) {
        return pending.due <= now && DaubEverywhere(pending.number);
    });
    // A window that has nothing else to show sleeps; it must wake for the next mark, and once more
    // after a mark so that what counts marks shows it. A card that took no taps just now is tried
    // again in the next frame.
    if (_pending.size() < waiting)
        GetObject().GetWorld().WakeAt(now);
    if (!_pending.empty()) {
        const auto next = std::min_element(_pending.begin(), _pending.end(),
                                           [](const Pending& a, const Pending& b) { return a.due < b.due; });
        GetObject().GetWorld().WakeAt(std::max(next->due, now));
    }
}

void AutoDauber::NoteNewCalls(const std::vector<int>& called) {
    // A new game's board starts an empty list.
    if (called.size() < _seen)
        _seen = 0;
    const float due = Engine::Time::GameTime() + DelaySeconds;
    for (; _seen < called.size(); ++_seen)
        _pending.push_back({called[_seen], due});
}

bool AutoDauber::DaubEverywhere(int number) {
    const GameManager* state = GameManager::Instance.Get();
    if (!state)
        return true;
    bool done = true;
    for (BingoCardView* card : state->BingoCardViewList)
        for (int row = 0; row < BingoCardView::RowsCount; ++row)
            for (int column = 0; column < BingoCardView::ColumnsCount; ++column) {
                CardNumberView* cell = card->CellAt(row, column);
                if (cell && cell->saveNumber == number && !cell->IsMarked() && !cell->Daub())
                    done = false;
            }
    return done;
}

} // namespace Quendal::Code::Infrastructure::Views
