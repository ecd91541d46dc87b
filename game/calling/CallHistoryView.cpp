/*
 * Lays out the board's list of called numbers in five columns on a panel. The list stays with the
 * board and is read afresh for each redraw; the view keeps just the count it last drew. Opening
 * redraws before the panel appears, and while it is open a change in that count redraws it again.
 */
#include "game/calling/CallHistoryView.h"

#include "engine/objects/Object.h"
#include "game/calling/GeneratedNumbersManager.h"
#include "game/core/BingoNumbersRanges.h"
#include "game/gameflow/Required.h"

#include <string>

namespace Quendal::Code::Infrastructure::Views {

using Core::GeneratedNumbersManager;
using Core::Required;

namespace {

// Returns a reference, so the empty list is static and outlives the call when there is no board.
const std::vector<int>& Called() {
    static const std::vector<int> none;
    const GeneratedNumbersManager* board = GeneratedNumbersManager::instance.Get();
    return board ? board->generatedNumbersFromBall : none;
}

// 1-15 is B, 16-30 I, and so on; nothing for a number off the board.
int ColumnOf(int number) {
    using Models::BingoNumbersRanges;
    // 15 gives 14 / 15 = 0 and 16 gives 15 / 15 = 1. The range test is needed because division
    // truncates toward zero: 0 would give -1 / 15 = 0 and land in B.
    return number >= BingoNumbersRanges::FromB && number <= BingoNumbersRanges::ToO ? (number - 1) / 15 : -1;
}

void SetText(const Engine::Ref<Engine::Text>& text, const std::string& value) {
    if (Engine::Text* shown = text.Get())
        shown->SetText(value);
}

} // namespace

CallHistoryView::CallHistoryView() {
    Expose("Open", &CallHistoryView::Open);
    Expose("Close", &CallHistoryView::Close);
    Expose("Toggle", &CallHistoryView::Toggle);
}

void CallHistoryView::OnCreate() {
    Required(_panel.Get(), "The call history panel").SetActive(false);
}

bool CallHistoryView::IsOpen() const {
    const Engine::Object* panel = _panel.Get();
    return panel && panel->ActiveSelf();
}

void CallHistoryView::Open() {
    Refresh();
    Required(_panel.Get(), "The call history panel").SetActive(true);
    PlaySound();
}

void CallHistoryView::Close() {
    Required(_panel.Get(), "The call history panel").SetActive(false);
    PlaySound();
}

void CallHistoryView::Toggle() {
    if (IsOpen())
        Close();
    else
        Open();
}

void CallHistoryView::OnFrame() {
    // A closed panel is left stale, since Open refreshes it anyway.
    if (IsOpen() && Called().size() != _shown)
        Refresh();
}

void CallHistoryView::Refresh() {
    const std::vector<int>& called = Called();
    std::array<std::size_t, Models::BingoLettersCount> filled{};
    for (std::size_t i = 0; i < called.size(); ++i) {
        const int column = ColumnOf(called[i]);
        if (column < 0)
            continue;
        auto& entries = _columns[static_cast<std::size_t>(column)];
        // The counter rises even when the column has no entry left for the ball, so it may end
        // above the number of entries; the hiding loop below then has nothing to do for that
        // column.
        const std::size_t row = filled[static_cast<std::size_t>(column)]++;
        if (row >= entries.size())
            continue;
        SetText(entries[row].number, std::to_string(called[i]));
        // The order counts across all letters: if 42 is the third call, it goes to column 41 / 15
        // = 2 and shows "3", even as the first ball there.
        SetText(entries[row].order, std::to_string(i + 1));
        if (Engine::Object* root = entries[row].root.Get())
            root->SetActive(true);
    }
    // Entries past the filled ones are hidden, which clears leftovers when a new board starts with
    // a shorter list.
    for (std::size_t column = 0; column < _columns.size(); ++column)
        for (std::size_t row = filled[column]; row < _columns[column].size(); ++row)
            if (Engine::Object* root = _columns[column][row].root.Get())
                root->SetActive(false);
    SetText(_countText, std::to_string(called.size()) + " CALLED");
    _shown = called.size();
}

void CallHistoryView::PlaySound() const {
    if (Engine::AudioSource* sound = _sound.Get())
        sound->Play();
}

} // namespace Quendal::Code::Infrastructure::Views
