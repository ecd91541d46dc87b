/*
 * Checks which of the 13 lines a card finds for a given set of marks. Every case in the table runs
 * twice: once through a claim, which logs, counts and may win, and once through FindTotalBingos(),
 * which adds the lines to the game's total and leaves the stored counters alone. The expected log
 * is built from the case's list of lines, so both tests verify the order of examination as well as
 * the result.
 */
#include "engine/platform/Preferences.h"
#include "game/cards/CardFixture.h"
#include "game/progress/PrefsKeys.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace Quendal::Tests {
namespace {

using Code::Infrastructure::Views::BingoCardView;
using Code::Scripts::PrefsKeys;
using Cell = std::pair<int, int>;

// The 13 lines in the order a claim examines them.
enum Line { Row0, Row1, Row2, Row3, Row4, Col0, Col1, Col2, Col3, Col4, DownDiagonal, UpDiagonal, Corners };

std::vector<Cell> RowCells(int r) {
    return {{r, 0}, {r, 1}, {r, 2}, {r, 3}, {r, 4}};
}
std::vector<Cell> ColumnCells(int k) {
    return {{0, k}, {1, k}, {2, k}, {3, k}, {4, k}};
}
// Strings the parts together and keeps repeats: the two diagonals give ten entries for nine cells,
// with (2, 2) in twice.
std::vector<Cell> Join(std::vector<std::vector<Cell>> parts) {
    std::vector<Cell> all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}
// These shapes cross: the diagonals share the centre, and each corner also belongs to one
// diagonal. Marking both diagonals therefore completes the corners as well.
const std::vector<Cell> DownCells{{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}};
const std::vector<Cell> UpCells{{0, 4}, {1, 3}, {2, 2}, {3, 1}, {4, 0}};
const std::vector<Cell> CornerCells{{0, 0}, {4, 4}, {0, 4}, {4, 0}};
std::vector<Cell> AllCells() {
    std::vector<Cell> all;
    for (int r = 0; r < 5; ++r)
        for (int k = 0; k < 5; ++k)
            all.push_back({r, k});
    return all;
}

// One row of the table. The marks and the lines are written down independently, so the expected
// result is not computed by the same kind of search that is being tested.
struct LinesCase {
    std::string name;
    std::vector<Cell> marked;
    // The complete lines, in examination order.
    std::vector<Line> lines;
};

// Found by GoogleTest when it prints a parameter, so a failure shows the case name and not raw
// bytes.
void PrintTo(const LinesCase& c, std::ostream* os) {
    *os << c.name;
}

// What a claim on a fresh store writes: the stage lines with the sizes so far, and for each complete
// line its "@@@@@" line with the counter read back.
std::vector<std::string> ExpectedClaimLog(const std::vector<Line>& lines) {
    std::vector<std::string> log{"------ CheckForBingo RowsCount=5::columnCount=5"};
    // size runs on through all the stages, while the other counts follow the stored counters. For
    // both diagonals the stages log 0, 0, 1, 2 and 3, the diagonals are numbered 1 and 2 because
    // they share one counter, and the corners get 1.
    int size = 0, rows = 0, columns = 0, diagonals = 0, corners = 0;
    const auto has = [&](Line line) { return std::find(lines.begin(), lines.end(), line) != lines.end(); };
    const auto stage = [&](const char* name) {
        log.push_back(std::string("----- Check For Bingo after ") + name +
                      " check fullMarkedLines=" + std::to_string(size));
    };
    // Adding r to Row0 works because the enumerators are consecutive; the same goes for Col0
    // below. Reordering Line would break these casts and the ranges given to CountOf().
    for (int r = 0; r < 5; ++r)
        if (has(static_cast<Line>(Row0 + r))) {
            ++size;
            log.push_back("@@@@@ Row index bingo " + std::to_string(r) + "::" + std::to_string(++rows));
        }
    // A stage line is written even if the stage found nothing, so a card without lines still logs
    // all five.
    stage("rows");
    for (int k = 0; k < 5; ++k)
        if (has(static_cast<Line>(Col0 + k))) {
            ++size;
            log.push_back("@@@@@ columnIndex bingo " + std::to_string(k) + "::" + std::to_string(++columns));
        }
    stage("Columns");
    if (has(DownDiagonal)) {
        ++size;
        log.push_back("@@@@@ IsUpLeftToDownRightDiagonalMarked::" + std::to_string(++diagonals));
    }
    stage("IsUpLeftToDownRightDiagonalMarked");
    if (has(UpDiagonal)) {
        ++size;
        log.push_back("@@@@@ IsUpRightToDownLeftDiagonalMarked::" + std::to_string(++diagonals));
    }
    stage("IsUpRightToDownLeftDiagonalMarked");
    if (has(Corners)) {
        ++size;
        log.push_back("@@@@@ IsCornerNumbersMarked::" + std::to_string(++corners));
    }
    stage("IsCornerNumbersMarked");
    log.push_back("BIngo  cards View");
    return log;
}

// A key that was never written reads as 0, which is what a claim without that kind of line should
// leave.
int Counter(std::string_view key) {
    return Engine::Preferences::GetInt(key, 0);
}

// Counts the lines between two enumerators, both included. Row0 to Row4 gives the rows, and
// passing Corners twice counts that single line.
int CountOf(const std::vector<Line>& lines, Line from, Line to) {
    int n = 0;
    for (Line line : lines)
        n += line >= from && line <= to ? 1 : 0;
    return n;
}

class BingoCardViewLinesTest : public CardFixture, public ::testing::WithParamInterface<LinesCase> {
protected:
    // Takes the number of lines logged so far as the starting index and keeps the Info lines from
    // there on, so output from loading, dealing and marking stays out.
    std::vector<std::string> InfosSince(std::size_t first) const {
        std::vector<std::string> lines;
        for (std::size_t i = first; i < log.Lines().size(); ++i)
            if (log.Lines()[i].level == Engine::LogLevel::Info)
                lines.push_back(log.Lines()[i].text);
        return lines;
    }
};

TEST_P(BingoCardViewLinesTest, ClaimFindsTheCompleteLinesInOrderCountsThemAndWinsOnAny) {
    const LinesCase& c = GetParam();
    Load();
    BingoCardView& card = DealOne();
    Mark(card, c.marked);

    const std::size_t before = log.Lines().size();
    Claim(card);

    EXPECT_EQ(InfosSince(before), ExpectedClaimLog(c.lines));
    // All marked numbers are lit on the board here, so one complete line is enough to win.
    EXPECT_EQ(card.IsWinBingo(), !c.lines.empty());
    EXPECT_EQ(Counter(PrefsKeys::NumberOfRows), CountOf(c.lines, Row0, Row4));
    EXPECT_EQ(Counter(PrefsKeys::NumberOfColumns), CountOf(c.lines, Col0, Col4));
    EXPECT_EQ(Counter(PrefsKeys::Diagonal), CountOf(c.lines, DownDiagonal, UpDiagonal));
    EXPECT_EQ(Counter(PrefsKeys::CornerNumber), CountOf(c.lines, Corners, Corners));
}

TEST_P(BingoCardViewLinesTest, EndOfGameCountAddsEveryCompleteLineWithoutCounters) {
    const LinesCase& c = GetParam();
    Load();
    BingoCardView& card = DealOne();
    Mark(card, c.marked);
    // Starts above zero, so the check can tell adding to the total from overwriting it.
    gameManager->TotalBingos = 7;

    const std::size_t before = log.Lines().size();
    card.FindTotalBingos();

    EXPECT_EQ(gameManager->TotalBingos, 7 + static_cast<int>(c.lines.size()));
    std::vector<std::string> expected;
    for (const std::string& line : ExpectedClaimLog(c.lines))
        if (line.rfind("@@@@@", 0) != 0 && line != "BIngo  cards View")
            expected.push_back(line);
    EXPECT_EQ(InfosSince(before), expected);
    // HasKey() is stricter than reading 0: the keys must not even have been created.
    EXPECT_FALSE(Engine::Preferences::HasKey(PrefsKeys::NumberOfRows));
    EXPECT_FALSE(Engine::Preferences::HasKey(PrefsKeys::NumberOfColumns));
    EXPECT_FALSE(Engine::Preferences::HasKey(PrefsKeys::Diagonal));
    EXPECT_FALSE(Engine::Preferences::HasKey(PrefsKeys::CornerNumber));
}

// The case name becomes part of the test name, so it must be unique and made of letters and
// digits. When adding a case, list every line its marks complete: rows 0 and 4 together also fill
// the corners, and row 0, column 0 and the down diagonal with all corners still leave the up
// diagonal open at (1, 3) and (3, 1).
INSTANTIATE_TEST_SUITE_P(
    Lines, BingoCardViewLinesTest,
    ::testing::Values(
        LinesCase{"Nothing", {}, {}}, LinesCase{"Row0", RowCells(0), {Row0}},
        LinesCase{"Row1", RowCells(1), {Row1}}, LinesCase{"Row2", RowCells(2), {Row2}},
        LinesCase{"Row3", RowCells(3), {Row3}}, LinesCase{"Row4", RowCells(4), {Row4}},
        LinesCase{"Column0", ColumnCells(0), {Col0}}, LinesCase{"Column1", ColumnCells(1), {Col1}},
        LinesCase{"Column2", ColumnCells(2), {Col2}}, LinesCase{"Column3", ColumnCells(3), {Col3}},
        LinesCase{"Column4", ColumnCells(4), {Col4}}, LinesCase{"DownDiagonal", DownCells, {DownDiagonal}},
        LinesCase{"UpDiagonal", UpCells, {UpDiagonal}}, LinesCase{"Corners", CornerCells, {Corners}},
        // The centre is an ordinary number: without it neither diagonal, row 2 nor column 2 is complete.
        LinesCase{
            "BothDiagonalsButTheCentre",
            {{0, 0}, {1, 1}, {3, 3}, {4, 4}, {0, 4}, {1, 3}, {3, 1}, {4, 0}, {2, 0}, {2, 1}, {2, 3}, {2, 4}},
            {Corners}},
        LinesCase{"RowMissingOneCell", {{1, 0}, {1, 1}, {1, 2}, {1, 4}}, {}},
        LinesCase{"BothDiagonals", Join({DownCells, UpCells}), {DownDiagonal, UpDiagonal, Corners}},
        LinesCase{"FirstAndLastRows", Join({RowCells(0), RowCells(4)}), {Row0, Row4, Corners}},
        // The top-left corner counts in its row, its column, a diagonal and the corners.
        LinesCase{"CornerCellInFourLines",
                  Join({RowCells(0), ColumnCells(0), DownCells, {{4, 4}, {0, 4}, {4, 0}}}),
                  {Row0, Col0, DownDiagonal, Corners}},
        LinesCase{
            "AllCells",
            AllCells(),
            {Row0, Row1, Row2, Row3, Row4, Col0, Col1, Col2, Col3, Col4, DownDiagonal, UpDiagonal, Corners}}),
    [](const ::testing::TestParamInfo<LinesCase>& info) { return info.param.name; });

} // namespace
} // namespace Quendal::Tests
