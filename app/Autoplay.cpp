/*
 * Plays the cards without a person, one round of looking and tapping per Tick. A Tick first brings
 * its memory up to date: which board is in play, when the called numbers were first seen and which
 * card views exist. Then it goes over the cards, tapping called cells that have waited long enough
 * and pressing the bingo button for a line not yet claimed. A target that cannot be reached is not
 * remembered as done, so a later Tick tries it again.
 */
#include "app/Autoplay.h"

#include "app/GameSnapshot.h"
#include "engine/objects/Object.h"
#include "engine/objects/World.h"
#include "engine/ui/InputSystem.h"
#include "game/calling/GeneratedNumbersManager.h"
#include "game/cards/BingoCardView.h"

#include <algorithm>

namespace Quendal::App {

using Code::Infrastructure::Core::GeneratedNumbersManager;
using Code::Infrastructure::Views::BingoCardView;

void Autoplay::Tick() {
    GeneratedNumbersManager* board = GeneratedNumbersManager::instance.Get();
    if (!board) {
        _board.Reset();
        return;
    }
    // A different board means another game: the times and claims of the last one must not carry
    // over to it.
    if (_board.Get() != board) {
        _board = board;
        _calledAt.clear();
        _cards.clear();
    }
    const double now = _world.GetClock().Time();
    // Keeps _calledAt index for index with the called numbers, which MarkCalledNumbers relies on.
    // Numbers that arrive between two ticks share one time.
    while (_calledAt.size() < board->generatedNumbersFromBall.size())
        _calledAt.push_back(now);
    if (_viewsSerial != _world.ComponentsSerial()) {
        _views.clear();
        for (BingoCardView* card : GameSnapshot::Cards(_world))
            _views.emplace_back(card);
        _viewsSerial = _world.ComponentsSerial();
    }
    for (const auto& view : _views) {
        BingoCardView* card = view.Get();
        // Destruction waits for the end of the frame; until then a card going away is left alone.
        if (!card || !card->GetObject().Alive() || card->GetObject().DestroyRequested())
            continue;
        MarkCalledNumbers(*card, now);
        ClaimNewLines(*card);
    }
}

void Autoplay::MarkCalledNumbers(BingoCardView& card, double now) {
    const auto& called = _board->generatedNumbersFromBall;
    for (int row = 0; row < BingoCardView::RowsCount; ++row) {
        for (int column = 0; column < BingoCardView::ColumnsCount; ++column) {
            const auto* cell = card.CellAt(row, column);
            if (!cell || cell->IsMarked())
                continue;
            const auto at = std::find(called.begin(), called.end(), cell->saveNumber);
            if (at == called.end())
                continue;
            // A number first seen at 10.0 s is tapped from 10.25 s on.
            if (now - _calledAt[static_cast<std::size_t>(at - called.begin())] >= TapDelaySeconds)
                TapIfReachable(cell->GetObject());
        }
    }
}

void Autoplay::ClaimNewLines(BingoCardView& card) {
    CardState& state = StateOf(card);
    const auto complete = CompleteLines(card);
    bool unclaimed = false;
    for (int line = 0; line < LinesCount; ++line)
        unclaimed = unclaimed || (complete[line] && !state.claimed[line]);
    const auto* button = card._bingoButton.Get();
    // The tap stands last in the condition, so it is sent only for an unclaimed line and a usable
    // button, and no line is recorded as claimed unless it went out.
    if (!unclaimed || !button || !button->Interactable() || !TapIfReachable(button->GetObject()))
        return;
    for (int line = 0; line < LinesCount; ++line)
        state.claimed[line] = state.claimed[line] || complete[line];
}

Autoplay::CardState& Autoplay::StateOf(BingoCardView& card) {
    for (CardState& state : _cards)
        if (state.card.Get() == &card)
            return state;
    _cards.push_back({&card, {}});
    return _cards.back();
}

// Slots 0 to 4 are the rows, 5 to 9 the columns, 10 and 11 the diagonals and 12 the four corners.
// The fixed slots 10 to 12 fit a side of five.
std::array<bool, Autoplay::LinesCount> Autoplay::CompleteLines(const BingoCardView& card) {
    const auto& marked = card.MarkedNumbersMap();
    const auto at = [&marked](int row, int column) {
        return marked[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] !=
               BingoCardView::UnmarkedNumber;
    };
    std::array<bool, LinesCount> lines{};
    constexpr int side = BingoCardView::RowsCount;
    for (int i = 0; i < side; ++i) {
        lines[i] = lines[side + i] = true;
        for (int j = 0; j < side; ++j) {
            lines[i] = lines[i] && at(i, j);
            lines[side + i] = lines[side + i] && at(j, i);
        }
    }
    lines[10] = lines[11] = true;
    for (int i = 0; i < side; ++i) {
        lines[10] = lines[10] && at(i, i);
        lines[11] = lines[11] && at(i, side - 1 - i);
    }
    lines[12] = at(0, 0) && at(0, side - 1) && at(side - 1, 0) && at(side - 1, side - 1);
    return lines;
}

bool Autoplay::TapIfReachable(const Engine::Object& object) {
    if (!object.ActiveInHierarchy())
        return false;
    const Engine::Vec2 centre = object.GetPlacement().WorldRect().Center();
    // The hit may be a child of the object, so its parents are searched too. If none of them is
    // the object, a tap here would land elsewhere.
    for (const Engine::Object* hit = Engine::InputSystem::HitTest(centre); hit; hit = hit->Parent()) {
        if (hit == &object) {
            Engine::InputSystem::Tap(centre);
            return true;
        }
    }
    return false;
}

} // namespace Quendal::App
