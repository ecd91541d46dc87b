/*
 * Runs one 5x5 card from deal to claim. Cell events write into a grid of marks, where a negative
 * value means unmarked, and each change refreshes the one-to-go hints, the button's glow and the
 * strokes expected next. A press of the button locks the card, collects the complete lines, and
 * wins if the numbers of at least one were all called; a delayed reset then unlocks it. Thirteen
 * line indices (rows, columns, two diagonals, corners) tie the line table, the counters and the
 * strokes together, so their order must match everywhere.
 */
#include "game/cards/BingoCardView.h"

#include "engine/anim/Tween.h"
#include "engine/core/Log.h"
#include "engine/objects/Object.h"
#include "engine/platform/Preferences.h"
#include "engine/time/Time.h"
#include "engine/ui/ShownLater.h"
#include "game/calling/CallerVoice.h"
#include "game/calling/GeneratedNumbersManager.h"
#include "game/cards/CardHaptics.h"
#include "game/core/BingoCardNumbersGenerator.h"
#include "game/core/BingoLetterCaster.h"
#include "game/core/InvalidOperationException.h"
#include "game/gameflow/CoreGameObjectsLocator.h"
#include "game/gameflow/GameManager.h"
#include "game/gameflow/Required.h"
#include "game/progress/PlayerSettings.h"
#include "game/progress/PrefsKeys.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

namespace Quendal::Code::Infrastructure::Views {

using Core::BingoLetterCaster;
using Core::CoreGameObjectsLocator;
using Core::Required;
using Scripts::PrefsKeys;

namespace {

using CellFieldPointer = Engine::Ref<CardNumberView> BingoCardView::*;
// Row by row, so entry r * 5 + k is `_cardNumberView_<r+1><k+1>`.
constexpr std::array<CellFieldPointer, 25> CellFields{
    &BingoCardView::_cardNumberView_11, &BingoCardView::_cardNumberView_12,
    &BingoCardView::_cardNumberView_13, &BingoCardView::_cardNumberView_14,
    &BingoCardView::_cardNumberView_15, &BingoCardView::_cardNumberView_21,
    &BingoCardView::_cardNumberView_22, &BingoCardView::_cardNumberView_23,
    &BingoCardView::_cardNumberView_24, &BingoCardView::_cardNumberView_25,
    &BingoCardView::_cardNumberView_31, &BingoCardView::_cardNumberView_32,
    &BingoCardView::_cardNumberView_33, &BingoCardView::_cardNumberView_34,
    &BingoCardView::_cardNumberView_35, &BingoCardView::_cardNumberView_41,
    &BingoCardView::_cardNumberView_42, &BingoCardView::_cardNumberView_43,
    &BingoCardView::_cardNumberView_44, &BingoCardView::_cardNumberView_45,
    &BingoCardView::_cardNumberView_51, &BingoCardView::_cardNumberView_52,
    &BingoCardView::_cardNumberView_53, &BingoCardView::_cardNumberView_54,
    &BingoCardView::_cardNumberView_55,
};

// Longer than the panel's half-second growth, so the verdict stands at full size for about another
// half second before the numbers come back.
constexpr float ResetDelaySeconds = 1.0f;
// From nothing to full size in half a second, with the tween's own easing.
constexpr Engine::Tween::ScaleFromArgs PanelScaleUp{{0, 0, 0}, 0.5f};

// Line indices in the order the claim examines them.
constexpr int FirstColumnLine = 5;
// Rows take indices 0-4 and columns 5-9, so the diagonals start at 10. These values must follow
// the order in which MakeLines adds its lines.
constexpr int UpLeftDiagonalLine = 10;
constexpr int UpRightDiagonalLine = 11;
constexpr int CornersLine = 12;

using CellIndex = BingoCardView::CellIndex;
using LineCells = std::array<CellIndex, 5>;

// The cells of each line in the order the claim examines them; the corners line has four.
std::vector<LineCells> MakeLines() {
    // The position in this vector is the line's index in _countedLines, _struckLines and
    // _winLineStrikes. Reordering the pushes would strike or count the wrong line.
    std::vector<LineCells> lines;
    for (int r = 0; r < 5; ++r)
        lines.push_back({{{r, 0}, {r, 1}, {r, 2}, {r, 3}, {r, 4}}});
    for (int k = 0; k < 5; ++k)
        lines.push_back({{{0, k}, {1, k}, {2, k}, {3, k}, {4, k}}});
    lines.push_back({{{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}}});
    lines.push_back({{{0, 4}, {1, 3}, {2, 2}, {3, 1}, {4, 0}}});
    // The fifth slot only fills the fixed-size array by repeating the first corner. CellsIn keeps
    // loops from reading it; otherwise an unmarked top-left corner would count as two missing
    // marks.
    lines.push_back({{{0, 0}, {4, 4}, {0, 4}, {4, 0}, {0, 0}}});
    return lines;
}

// Built once on first use and unchanged afterwards, so OneToGoCells can hold pointers to its cells
// while it searches.
const std::vector<LineCells>& Lines() {
    static const std::vector<LineCells> lines = MakeLines();
    return lines;
}

// Loops over a line's cells take their bound from here, not from the array's size, which is 5 for
// the corners too.
constexpr std::size_t CellsIn(std::size_t line) {
    return line == CornersLine ? 4 : 5;
}

// Length of one full swell and return of the glow.
constexpr float GlowPulseSeconds = 0.9f;
constexpr Engine::Tween::ShakeArgs BadClaimShake{16, BingoCardView::BadClaimShakeSeconds, 4};

// An unset object is skipped, which lets callers pass panels and strokes that the scene leaves
// out.
void SetShown(const Engine::ObjectRef& object, bool shown) {
    if (object)
        object->SetActive(shown);
}

// The size is the running total over all stages so far, not the number of lines the named stage
// found.
void LogStage(const char* stage, std::size_t size) {
    Engine::Log::Info(std::string("----- Check For Bingo after ") + stage +
                      " check fullMarkedLines=" + std::to_string(size));
}

} // namespace

// Registers the methods under string names. The two reset names are the same strings that the
// delayed Invoke calls pass, so keep them in step when renaming.
BingoCardView::BingoCardView() {
    Expose("DisableCard", &BingoCardView::DisableCard);
    Expose("EnableCard", &BingoCardView::EnableCard);
    Expose("DisableCardNumbersInput", &BingoCardView::DisableCardNumbersInput);
    Expose("EnableCardNumbersInput", &BingoCardView::EnableCardNumbersInput);
    Expose("ResetBingo", &BingoCardView::ResetBingo);
    Expose("ResetBadBingo", &BingoCardView::ResetBadBingo);
    Expose("ShowResult", &BingoCardView::ShowResult);
    Expose("FindTotalBingos", &BingoCardView::FindTotalBingos);
}

// Puts the card into its starting state: marks, counted lines and strokes are cleared, and new
// numbers are dealt. The cells must be bound beforehand, because their references are copied into
// the map here and later changes to the fields would not reach it.
void BingoCardView::OnCreate() {
    _finished = false;
    SetShown(_winBingoPanel, false);
    SetShown(_badBingoPanel, false);
    SetShown(_bingoButtonGlow, false);
    if (_bingoButton) {
        // Removing the handler before adding it keeps a single subscription if this runs again;
        // two would judge each press twice.
        _bingoButton->OnClick().Unsubscribe(this, &BingoCardView::OnBingoButtonPressed);
        _bingoButton->OnClick().Subscribe(this, &BingoCardView::OnBingoButtonPressed);
    }
    for (auto& row : _markedNumbersMap)
        row.fill(UnmarkedNumber);
    _countedLines.fill(false);
    _struckLines.fill(false);
    for (const auto& strike : _winLineStrikes)
        SetShown(strike, false);
    // Reads both the marks and the struck lines, so it has to come after they are cleared.
    ExpectStrikes();
    _cardNumberViewsMap = {{
        {_cardNumberView_11, _cardNumberView_12, _cardNumberView_13, _cardNumberView_14, _cardNumberView_15},
        {_cardNumberView_21, _cardNumberView_22, _cardNumberView_23, _cardNumberView_24, _cardNumberView_25},
        {_cardNumberView_31, _cardNumberView_32, _cardNumberView_33, _cardNumberView_34, _cardNumberView_35},
        {_cardNumberView_41, _cardNumberView_42, _cardNumberView_43, _cardNumberView_44, _cardNumberView_45},
        {_cardNumberView_51, _cardNumberView_52, _cardNumberView_53, _cardNumberView_54, _cardNumberView_55},
    }};
    // The numbers must be dealt before InitializeCardNumbersMap hands them to the cells. The card
    // joins the collection last, once its cells are filled and wired.
    _numbersOnCard = RetrieveRandomNumbersForCard();
    InitializeCardNumbersMap();
    CoreGameObjectsLocator::Default().CardsCollection()->AddCard(this);
}

Engine::Ref<CardNumberView>& BingoCardView::CellField(int row, int column) {
    // Rejects a bad index before it can read past the table. A valid pair maps row by row: [2, 3]
    // gives entry 2 * 5 + 3 = 13, which is _cardNumberView_34.
    if (row < 0 || row >= RowsCount || column < 0 || column >= ColumnsCount)
        throw Core::InvalidOperationException("No cell [" + std::to_string(row) + ", " +
                                              std::to_string(column) + "] on a 5x5 card");
    return this->*CellFields[static_cast<std::size_t>(row * ColumnsCount + column)];
}

void BingoCardView::OnFirstFrame() {
    Required(Scripts::GameManager::Instance.Get(), "The game state").BingoCardViewList.push_back(this);
}

Models::BingoCardNumbers BingoCardView::RetrieveRandomNumbersForCard() {
    return Generators::BingoCardNumbersGenerator().GenerateRandomBingoCardNumbers();
}

void BingoCardView::InitializeCardNumbersMap() {
    for (int r = 0; r < RowsCount; ++r) {
        for (int k = 0; k < ColumnsCount; ++k) {
            // Dereferenced without a null test, so all 25 cells must be bound, although later
            // loops over the cells skip empty ones.
            CardNumberView& cell = *_cardNumberViewsMap[r][k];
            // The cell learns its column as a letter and its row as an index. Its events bring
            // both back, and the mark handlers turn the letter into a column again.
            cell.Initialize(BingoLetterCaster::IntToBingoLetter(k), r, _numbersOnCard[r][k]);
            cell.Marked().Unsubscribe(this, &BingoCardView::OnNumberMarked);
            cell.Marked().Subscribe(this, &BingoCardView::OnNumberMarked);
            cell.Unmarked().Unsubscribe(this, &BingoCardView::OnNumberUnmarked);
            cell.Unmarked().Subscribe(this, &BingoCardView::OnNumberUnmarked);
        }
    }
}

void BingoCardView::OnNumberMarked(Events::Handlers::Sender,
                                   const Events::Args::CardNumberMarkedEventArgs& e) {
    Engine::Log::Info("----- OnNumberMarked");
    // Stores the number itself rather than a flag, so a claim can later compare the marked numbers
    // with the called ones. Whether the number was called is not checked here.
    _markedNumbersMap[e.NumberVerticalIndex()][BingoLetterCaster::BingoLetterToInt(e.NumberColumnLetter())] =
        e.Number();
    RefreshHints();
}

void BingoCardView::OnNumberUnmarked(Events::Handlers::Sender,
                                     const Events::Args::CardNumberUnmarkedEventArgs& e) {
    Engine::Log::Info("----- OnNumberUnmarked");
    // Only the mark is withdrawn. A line already counted or struck stays so, even if this leaves
    // it incomplete.
    _markedNumbersMap[e.NumberVerticalIndex()][BingoLetterCaster::BingoLetterToInt(e.NumberColumnLetter())] =
        UnmarkedNumber;
    RefreshHints();
}

// Looks for lines with exactly one unmarked cell. With row 0 marked except [0, 4], that cell is
// returned; with two cells missing, the row adds nothing.
std::vector<BingoCardView::CellIndex> BingoCardView::OneToGoCells() const {
    std::vector<CellIndex> cells;
    for (std::size_t line = 0; line < Lines().size(); ++line) {
        const CellIndex* missing = nullptr;
        int unmarked = 0;
        for (std::size_t i = 0; i < CellsIn(line); ++i) {
            const CellIndex& cell = Lines()[line][i];
            if (_markedNumbersMap[cell[0]][cell[1]] < 0) {
                ++unmarked;
                missing = &cell;
            }
        }
        // One cell can finish several lines, such as the centre with row 2 and column 2 otherwise
        // full, so it is added only if absent. The count test comes first because missing is null
        // when a line is complete.
        if (unmarked == 1 && std::find(cells.begin(), cells.end(), *missing) == cells.end())
            cells.push_back(*missing);
    }
    // Orders the cells by row, then by column, instead of by the line that found them.
    std::sort(cells.begin(), cells.end());
    return cells;
}

bool BingoCardView::IsLineComplete(std::size_t line) const {
    for (std::size_t i = 0; i < CellsIn(line); ++i)
        if (_markedNumbersMap[Lines()[line][i][0]][Lines()[line][i][1]] < 0)
            return false;
    return true;
}

// A claim counts every complete line it finds, even when it loses, so such a line no longer lights
// the button.
bool BingoCardView::HasUnclaimedLine() const {
    for (std::size_t line = 0; line < Lines().size(); ++line)
        if (!_countedLines[line] && IsLineComplete(line))
            return true;
    return false;
}

std::vector<int> BingoCardView::StruckLines() const {
    std::vector<int> lines;
    for (std::size_t line = 0; line < _struckLines.size(); ++line)
        if (_struckLines[line])
            lines.push_back(static_cast<int>(line));
    return lines;
}

// Called after a winning claim, and checks each line on its own, since one good line wins for the
// whole card. If row 0 was fully called but a complete column 2 holds an uncalled number, only row
// 0 is struck.
void BingoCardView::StrikeWinningLines() {
    for (std::size_t line = 0; line < Lines().size(); ++line) {
        if (_struckLines[line] || !IsLineComplete(line))
            continue;
        Line numbers;
        for (std::size_t i = 0; i < CellsIn(line); ++i)
            numbers.push_back(_markedNumbersMap[Lines()[line][i][0]][Lines()[line][i][1]]);
        if (!AllNumbersInLineWereGenerated(numbers))
            continue;
        _struckLines[line] = true;
        SetShown(_winLineStrikes[line], true);
    }
}

void BingoCardView::ExpectStrikes() {
    // A stroke is expected while its line is complete and not yet struck. Unmarking a cell of that
    // line withdraws the expectation at the next refresh.
    for (std::size_t line = 0; line < _winLineStrikes.size(); ++line)
        if (_winLineStrikes[line])
            if (auto* later = _winLineStrikes[line]->GetComponent<Engine::ShownLater>())
                later->SetExpected(!_struckLines[line] && IsLineComplete(line));
}

// Runs after each mark, unmark and claim. With hints off the list is empty, so the loop also
// clears highlights left from when they were on.
void BingoCardView::RefreshHints() {
    ExpectStrikes();
    const bool hints = Scripts::PlayerSettings::Hints();
    const std::vector<CellIndex> oneToGo = hints ? OneToGoCells() : std::vector<CellIndex>{};
    for (int r = 0; r < RowsCount; ++r)
        for (int k = 0; k < ColumnsCount; ++k)
            if (CardNumberView* cell = CellAt(r, k))
                cell->SetOneToGo(std::find(oneToGo.begin(), oneToGo.end(), CellIndex{r, k}) != oneToGo.end());
    const bool glowing = hints && HasUnclaimedLine();
    // Leaves a running pulse alone when nothing changed; otherwise each new mark would restart the
    // breathing from its smallest size.
    if (glowing == _glowing)
        return;
    _glowing = glowing;
    // The old routine is stopped before another may start, so two never scale the same object.
    if (!_glowPulse.Empty())
        StopRoutine(_glowPulse);
    if (_bingoButtonGlow)
        _bingoButtonGlow->SetActive(glowing);
    if (glowing && _bingoButtonGlow)
        _glowPulse = StartRoutine(PulseGlow());
}

// A slow breathing of the glow, so the button calls for a tap without flashing.
Engine::Routine BingoCardView::PulseGlow() {
    // Held by reference for the whole endless loop, so the glow must be set before the start and
    // stay alive until the routine is stopped.
    Engine::Object& glow = *_bingoButtonGlow;
    float t = 0;
    for (;;) {
        // The wave runs from 0 to 1 and back: at t = 0 the scale is 1, at 0.45 s it peaks at 1.06,
        // and at 0.9 s it is 1 again. Starting at 1 avoids a jump.
        const float wave = 0.5f - 0.5f * std::cos(t / GlowPulseSeconds * 2 * std::numbers::pi_v<float>);
        const float scale = 1 + 0.06f * wave;
        glow.GetPlacement().SetLocalScale({scale, scale, 1});
        co_await Engine::NextFrame{};
        t += Engine::Time::DeltaTime();
    }
}

void BingoCardView::ForEachNumber(const std::function<void(CardNumberView&)>& action) {
    for (const auto& row : _cardNumberViewsMap)
        for (const auto& cell : row)
            if (cell)
                action(*cell);
}

// Blocks both claiming and marking. A claim relies on this to keep the marks from changing by taps
// while the result panel covers them.
void BingoCardView::DisableCard() {
    if (_bingoButton)
        _bingoButton->SetInteractable(false);
    DisableCardNumbersInput();
}

void BingoCardView::EnableCard() {
    if (_bingoButton)
        _bingoButton->SetInteractable(true);
    EnableCardNumbersInput();
}

void BingoCardView::DisableCardNumbersInput() {
    ForEachNumber([](CardNumberView& cell) { cell.DisableInput(); });
}

void BingoCardView::EnableCardNumbersInput() {
    ForEachNumber([](CardNumberView& cell) { cell.EnableInput(); });
}

void BingoCardView::OnBingoButtonPressed() {
    // Locked before judging and unlocked only by the delayed reset, so repeated presses during the
    // verdict do not start another claim.
    DisableCard();
    _isWinBingo = CheckForBingo();
    // Must follow CheckForBingo, which marks the complete lines as counted; refreshing earlier
    // would leave the button glowing for lines just judged.
    RefreshHints();
    if (_isWinBingo) {
        RecordFirstWin();
        StrikeWinningLines();
        TurnToCardWinBingoView();
        PlayWinBingoSound();
        if (_winBurst)
            _winBurst->Play();
        if (CallerVoice* voice = CallerVoice::instance.Get())
            voice->SayBingo();
        // Raised last, so subscribers find IsWinBingo, the ball count and the strokes already up
        // to date.
        OnWinBingoStated();
    } else {
        TurnToCardBadBingoView();
        PlayBadBingoSound();
        Engine::Tween::Shake(GetObject(), BadClaimShake);
        OnBadBingoStated();
    }
}

void BingoCardView::RecordFirstWin() {
    Scripts::GameManager* state = Scripts::GameManager::Instance.Get();
    const auto* board = Core::GeneratedNumbersManager::instance.Get();
    // Zero stands for no win yet. The field lives in the shared game state, so the first win among
    // all cards fixes it and later wins leave it alone.
    if (state && board && state->FirstClaimBalls == 0)
        state->FirstClaimBalls = static_cast<int>(board->generatedNumbersFromBall.size());
}

void BingoCardView::PlayWinBingoSound() {
    if (_winBingoAudioSource)
        _winBingoAudioSource->Play();
    // Outside the audio check, so the haptic call is made even on a card with no win sound.
    CardHaptics::Win();
}

void BingoCardView::PlayBadBingoSound() {
    if (_badBingoAudioSource)
        _badBingoAudioSource->Play();
}

void BingoCardView::TurnToCardWinBingoView() {
    SetShown(_numbersPanel, false);
    SetShown(_winBingoPanel, true);
    SetShown(_badBingoPanel, false);
    // The panel is made active first, then grown from zero size.
    if (_winBingoPanel)
        Engine::Tween::ScaleFrom(*_winBingoPanel, PanelScaleUp);
    // This delayed call is what ends the lock set at the press; without it the card would stay
    // disabled behind the panel.
    Invoke("ResetBingo", ResetDelaySeconds, [this] { ResetBingo(); });
}

void BingoCardView::TurnToCardBadBingoView() {
    SetShown(_numbersPanel, false);
    SetShown(_winBingoPanel, false);
    SetShown(_badBingoPanel, true);
    if (_badBingoPanel)
        Engine::Tween::ScaleFrom(*_badBingoPanel, PanelScaleUp);
    Invoke("ResetBadBingo", ResetDelaySeconds, [this] { ResetBadBingo(); });
}

void BingoCardView::ResetBingo() {
    EnableCard();
    _finished = false;
    SetShown(_badBingoPanel, false);
    SetShown(_winBingoPanel, false);
    SetShown(_numbersPanel, true);
}

void BingoCardView::ResetBadBingo() {
    EnableCard();
    _finished = false;
    SetShown(_winBingoPanel, false);
    SetShown(_badBingoPanel, false);
    SetShown(_numbersPanel, true);
}

void BingoCardView::OnWinBingoStated() {
    if (_winBingoStated.HasSubscribers())
        _winBingoStated.Raise(this, Events::Args::EventArgs::Empty);
}

void BingoCardView::OnBadBingoStated() {
    if (_badBingoStated.HasSubscribers())
        _badBingoStated.Raise(this, Events::Args::EventArgs::Empty);
}

void BingoCardView::ShowResult() {
    Required(Core::GeneratedNumbersManager::instance.Get(), "The called-numbers board").ShowResultPage();
}

// Collecting comes before the check against called numbers, so the lifetime counters move for all
// complete lines, whatever the verdict. Several lines may be complete, and the first fully called
// one decides the win.
bool BingoCardView::CheckForBingo() {
    const std::vector<Line> fullMarkedLines = CollectFullMarkedLines(true);
    Engine::Log::Info("BIngo  cards View");
    for (const Line& line : fullMarkedLines)
        if (AllNumbersInLineWereGenerated(line))
            return true;
    return false;
}

void BingoCardView::FindTotalBingos() {
    // Passing false leaves the lifetime counters alone. Both totals below are added to, so a
    // second call in the same game would count this card's lines twice.
    const std::vector<Line> fullMarkedLines = CollectFullMarkedLines(false);
    Scripts::GameManager& state = Required(Scripts::GameManager::Instance.Get(), "The game state");
    state.TotalBingos += static_cast<int>(fullMarkedLines.size());
    state.GameLines += CompleteLines();
}

Scripts::PlayerStatistics::Lines BingoCardView::CompleteLines() const {
    Scripts::PlayerStatistics::Lines lines;
    for (int line = 0; line < LinesCount; ++line) {
        if (!IsLineComplete(static_cast<std::size_t>(line)))
            continue;
        // The tests rely on rising indices: 0-4 are rows, 5-9 columns, 10-11 diagonals, and what
        // remains is 12, the corners.
        if (line < FirstColumnLine)
            ++lines.rows;
        else if (line < UpLeftDiagonalLine)
            ++lines.columns;
        else if (line < CornersLine)
            ++lines.diagonals;
        else
            ++lines.corners;
    }
    return lines;
}

// Returns the numbers of the complete lines, not their indices, in the same order as MakeLines.
// Whether they were called is left to the caller.
std::vector<BingoCardView::Line> BingoCardView::CollectFullMarkedLines(bool claim) {
    Engine::Log::Info("------ CheckForBingo RowsCount=" + std::to_string(RowsCount) +
                      "::columnCount=" + std::to_string(ColumnsCount));
    std::vector<Line> fullMarkedLines;
    for (int rowIndex = 0; rowIndex < RowsCount; ++rowIndex) {
        if (!IsLineMarkedInRow(rowIndex))
            continue;
        fullMarkedLines.push_back(GetLineFromRow(rowIndex));
        // CountLine is called while the log text is built, and it moves the counter. Removing the
        // message would also stop the counting.
        if (claim)
            Engine::Log::Info("@@@@@ Row index bingo " + std::to_string(rowIndex) +
                              "::" + std::to_string(CountLine(rowIndex, PrefsKeys::NumberOfRows)));
    }
    LogStage("rows", fullMarkedLines.size());
    for (int columnIndex = 0; columnIndex < ColumnsCount; ++columnIndex) {
        if (!IsLineMarkedInColumn(columnIndex))
            continue;
        fullMarkedLines.push_back(GetLineFromColumn(columnIndex));
        if (claim)
            Engine::Log::Info(
                "@@@@@ columnIndex bingo " + std::to_string(columnIndex) +
                "::" + std::to_string(CountLine(FirstColumnLine + columnIndex, PrefsKeys::NumberOfColumns)));
    }
    LogStage("Columns", fullMarkedLines.size());
    if (IsUpLeftToDownRightDiagonalMarked()) {
        fullMarkedLines.push_back(GetUpLeftToDownRightDiagonal());
        if (claim)
            Engine::Log::Info("@@@@@ IsUpLeftToDownRightDiagonalMarked::" +
                              std::to_string(CountLine(UpLeftDiagonalLine, PrefsKeys::Diagonal)));
    }
    LogStage("IsUpLeftToDownRightDiagonalMarked", fullMarkedLines.size());
    // Both diagonals move the same stored counter but have separate line indices, so completing
    // both adds two.
    if (IsUpRightToDownLeftDiagonalMarked()) {
        fullMarkedLines.push_back(GetUpRightToDownLeftDiagonal());
        if (claim)
            Engine::Log::Info("@@@@@ IsUpRightToDownLeftDiagonalMarked::" +
                              std::to_string(CountLine(UpRightDiagonalLine, PrefsKeys::Diagonal)));
    }
    LogStage("IsUpRightToDownLeftDiagonalMarked", fullMarkedLines.size());
    if (IsCornerNumbersMarked()) {
        fullMarkedLines.push_back(GetCornerNumbers());
        if (claim)
            Engine::Log::Info("@@@@@ IsCornerNumbersMarked::" +
                              std::to_string(CountLine(CornersLine, PrefsKeys::CornerNumber)));
    }
    LogStage("IsCornerNumbersMarked", fullMarkedLines.size());
    return fullMarkedLines;
}

int BingoCardView::CountLine(int lineIndex, std::string_view key) {
    auto& counted = _countedLines[static_cast<std::size_t>(lineIndex)];
    // The flag limits each line to one step per card and game. If row 0 is claimed twice, the
    // stored rows counter rises once; row 3 has its own flag and can raise it again.
    if (!counted) {
        Engine::Preferences::SetInt(key, Engine::Preferences::GetInt(key, 0) + 1);
        counted = true;
    }
    return Engine::Preferences::GetInt(key, 0);
}

bool BingoCardView::IsLineMarkedInRow(int rowIndex) const {
    for (int k = 0; k < ColumnsCount; ++k)
        if (_markedNumbersMap[rowIndex][k] < 0)
            return false;
    return true;
}

// Asked of every card in every frame (what the badges show), so it builds no lines.
int BingoCardView::MarksToGo() const {
    const std::vector<LineCells>& lines = Lines();
    // No line needs more than five marks, so this is a valid upper limit. An empty card still
    // answers 4, because the corners line has only four cells.
    int fewest = RowsCount;
    for (std::size_t line = 0; line < lines.size(); ++line) {
        int unmarked = 0;
        for (std::size_t i = 0; i < CellsIn(line); ++i)
            unmarked += _markedNumbersMap[lines[line][i][0]][lines[line][i][1]] < 0 ? 1 : 0;
        fewest = std::min(fewest, unmarked);
    }
    return fewest;
}

BingoCardView::Line BingoCardView::GetLineFromRow(int rowIndex) const {
    Line line;
    for (int k = 0; k < ColumnsCount; ++k)
        line.push_back(_markedNumbersMap[rowIndex][k]);
    return line;
}

bool BingoCardView::IsLineMarkedInColumn(int columnIndex) const {
    for (int r = 0; r < RowsCount; ++r)
        if (_markedNumbersMap[r][columnIndex] < 0)
            return false;
    return true;
}

BingoCardView::Line BingoCardView::GetLineFromColumn(int columnIndex) const {
    Line line;
    for (int r = 0; r < RowsCount; ++r)
        line.push_back(_markedNumbersMap[r][columnIndex]);
    return line;
}

bool BingoCardView::IsUpLeftToDownRightDiagonalMarked() const {
    for (int i = 0; i < RowsCount; ++i)
        if (_markedNumbersMap[i][i] < 0)
            return false;
    return true;
}

BingoCardView::Line BingoCardView::GetUpLeftToDownRightDiagonal() const {
    Line line;
    for (int i = 0; i < RowsCount; ++i)
        line.push_back(_markedNumbersMap[i][i]);
    return line;
}

bool BingoCardView::IsUpRightToDownLeftDiagonalMarked() const {
    // Row r pairs with column 4 - r, so row 1 uses column 3. The walk goes upward here and
    // downward in the getter, which makes no difference to whether all five are marked.
    for (int r = RowsCount - 1; r >= 0; --r)
        if (_markedNumbersMap[r][ColumnsCount - 1 - r] < 0)
            return false;
    return true;
}

BingoCardView::Line BingoCardView::GetUpRightToDownLeftDiagonal() const {
    Line line;
    for (int r = 0; r < RowsCount; ++r)
        line.push_back(_markedNumbersMap[r][ColumnsCount - 1 - r]);
    return line;
}

bool BingoCardView::IsCornerNumbersMarked() const {
    for (const int number : GetCornerNumbers())
        if (number < 0)
            return false;
    return true;
}

BingoCardView::Line BingoCardView::GetCornerNumbers() const {
    constexpr int last = RowsCount - 1;
    // Same order as the corners entry in MakeLines: top left, bottom right, top right, bottom
    // left. Unmarked corners come back as negative values, which IsCornerNumbersMarked tests for.
    return {_markedNumbersMap[0][0], _markedNumbersMap[last][last], _markedNumbersMap[0][last],
            _markedNumbersMap[last][0]};
}

// One uncalled number fails the line. Callers pass complete lines only, so the unmarked value is
// never looked up on the board.
bool BingoCardView::AllNumbersInLineWereGenerated(const Line& lineNumbers) const {
    auto& board =
        Required(CoreGameObjectsLocator::Default().GeneratedNumbersManager(), "The called-numbers board");
    for (const int number : lineNumbers)
        if (!board.CheckIfNumberWasGenerated(number))
            return false;
    return true;
}

} // namespace Quendal::Code::Infrastructure::Views
