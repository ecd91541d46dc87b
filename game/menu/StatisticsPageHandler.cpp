/*
 * Shows the stored statistics and lets the player clear them after a question. Open and
 * ResetConfirmed both end in Refresh, which fills the texts and charts. A reset takes two steps:
 * ResetAsk shows ResetConfirm, then ResetCancel puts it away or ResetConfirmed clears the values.
 */
#include "game/menu/StatisticsPageHandler.h"

#include "game/menu/MenuPageHandler.h"
#include "game/menu/PageLinks.h"
#include "game/progress/PlayerStatistics.h"

using Quendal::Code::Scripts::BarChartView;
using Quendal::Code::Scripts::PageLinks;
using Quendal::Code::Scripts::PlayerStatistics;

namespace {

void SetText(const Engine::Ref<Engine::Text>& text, const std::string& value) {
    if (Engine::Text* shown = text.Get())
        shown->SetText(value);
}

} // namespace

StatisticsPageHandler::StatisticsPageHandler() {
    Expose("Open", &StatisticsPageHandler::Open);
    Expose("Close", &StatisticsPageHandler::Close);
    Expose("BackBtnClick", &StatisticsPageHandler::BackBtnClick);
    Expose("ResetAsk", &StatisticsPageHandler::ResetAsk);
    Expose("ResetCancel", &StatisticsPageHandler::ResetCancel);
    Expose("ResetConfirmed", &StatisticsPageHandler::ResetConfirmed);
}

void StatisticsPageHandler::OnCreate() {
    Instance = this;
    Close();
}

void StatisticsPageHandler::Open() {
    PageLinks::SetPageShown(MainObj, true);
    // A question left open on an earlier visit must not greet the player.
    PageLinks::SetShown(ResetConfirm, false);
    Refresh();
}

void StatisticsPageHandler::Close() {
    PageLinks::SetShown(ResetConfirm, false);
    PageLinks::SetPageShown(MainObj, false);
}

void StatisticsPageHandler::BackBtnClick() {
    auto& next = PageLinks::Require(MenuPageHandler::Instance, "MenuPageHandler");
    Close();
    next.Open();
}

void StatisticsPageHandler::ResetAsk() {
    // Without its question in the scene the page clears nothing: a reset is never made unasked.
    PageLinks::SetShown(ResetConfirm, true);
}

void StatisticsPageHandler::ResetCancel() {
    PageLinks::SetShown(ResetConfirm, false);
}

void StatisticsPageHandler::ResetConfirmed() {
    PlayerStatistics::Reset();
    PageLinks::SetShown(ResetConfirm, false);
    // The page stays open after a reset, so the old numbers have to be redrawn.
    Refresh();
}

bool StatisticsPageHandler::Asking() const {
    return ResetConfirm && ResetConfirm->ActiveInHierarchy();
}

void StatisticsPageHandler::Refresh() {
    // Read once, so that all texts and both charts come from the same values.
    const PlayerStatistics::Values stats = PlayerStatistics::Read();
    SetText(gamesPlayedText, std::to_string(stats.gamesPlayed));
    SetText(gamesWithLineText, std::to_string(stats.gamesWithLine));
    SetText(lineShareText, LineShareText(stats.gamesWithLine, stats.gamesPlayed));
    SetText(bestLinesText, std::to_string(stats.bestLines));
    SetText(longestRunText, std::to_string(stats.longestRun));
    SetText(fastestClaimText, FastestClaimText(stats.fastestClaim));
    SetText(gamesPlayedUnit, Units(stats.gamesPlayed, "GAME"));
    SetText(bestLinesUnit, Units(stats.bestLines, "LINE"));
    SetText(longestRunUnit, Units(stats.longestRun, "GAME", " IN A ROW"));
    // The chart gets bare numbers, so this order alone tells which bar is which.
    if (BarChartView* chart = linesChart.Get())
        chart->Show({stats.lines.rows, stats.lines.columns, stats.lines.diagonals, stats.lines.corners});
    if (BarChartView* chart = coinsChart.Get())
        chart->Show({stats.coinsWon, stats.coinsStaked});
}

std::string StatisticsPageHandler::FastestClaimText(int balls) {
    // Without a claim there is no ball count to show: 0 gives a dash.
    return balls > 0 ? std::to_string(balls) : "-";
}

std::string StatisticsPageHandler::LineShareText(int gamesWithLine, int gamesPlayed) {
    // Also keeps the division below from dividing by zero.
    if (gamesPlayed <= 0)
        return "NO GAMES YET";
    // Adding half the divisor rounds to the nearest percent: 2 of 3 games give (200 + 1) / 3 = 67,
    // where plain division gives 66. 100LL makes the product long long, so a large count cannot
    // overflow an int.
    const long long percent = (100LL * gamesWithLine + gamesPlayed / 2) / gamesPlayed;
    return std::to_string(percent) + " % OF GAMES";
}

std::string StatisticsPageHandler::Units(int count, const std::string& one, const std::string& rest) {
    // Only 1 is singular: a run of 0 reads "GAMES IN A ROW", a run of 1 "GAME IN A ROW".
    return one + (count == 1 ? "" : "S") + rest;
}
