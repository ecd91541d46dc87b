/*
 * Counts the result page up in a routine that recomputes the texts and coin positions from the
 * elapsed time in each frame. Play puts up the starting texts, hides what belongs to the end and
 * starts Count. Both the routine's own end and Skip go through Finish, so the page ends in the
 * same state either way. OnCreate has to run before Play, because it records where the coins land.
 */
#include "game/gameflow/ResultCountUp.h"

#include "engine/anim/Ease.h"
#include "engine/objects/Object.h"
#include "engine/time/Time.h"
#include "game/gameflow/LevelCompletePageHandler.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Quendal::Code::Scripts {

namespace {

// The clamp lets callers pass shares outside 0 to 1 for phases not yet begun or already over.
// Halves round away from zero: 5 at 0.5 gives 3.
int Share(int value, float share) {
    return static_cast<int>(std::lround(static_cast<double>(value) * std::clamp(share, 0.0f, 1.0f)));
}

void SetText(const Engine::Ref<Engine::Text>& text, const std::string& value) {
    if (text)
        text->SetText(value);
}

void SetShown(const Engine::ObjectRef& object, bool shown) {
    if (object)
        object->SetActive(shown);
}

} // namespace

ResultCountUp::ResultCountUp() {
    Expose("Skip", &ResultCountUp::Skip);
}

void ResultCountUp::OnCreate() {
    _coinEnds.clear();
    for (const auto& coin : flyingCoins) {
        // The coins rest at their landing places, so these are read before any flight moves them.
        // A missing coin still gets an entry, which keeps _coinEnds index for index with
        // flyingCoins.
        _coinEnds.push_back(coin ? coin->GetPlacement().AnchoredPosition() : Engine::Vec2{});
        SetShown(coin, false);
    }
    SetShown(skipSurface, false);
}

void ResultCountUp::ShowStart(const Result& result) {
    _result = result;
    SetText(titleText, result.lines > 0 ? winTitle : consolingTitle);
    Show(0, 0, 0);
}

void ResultCountUp::Play(const Result& result) {
    ShowStart(result);
    for (const auto& object : shownAtEnd)
        SetShown(object, false);
    SetShown(skipSurface, true);
    if (!_routine.Empty())
        StopRoutine(_routine);
    _routine = StartRoutine(Count());
}

void ResultCountUp::Skip() {
    if (_routine.Empty())
        return;
    // Stopped before Finish, otherwise Count would write its partial numbers over the final ones
    // in the next frame.
    StopRoutine(_routine);
    Finish();
}

void ResultCountUp::Show(float linesShare, float stakeShare, float totalShare) {
    SetText(bingosText, LevelCompletePageHandler::BingosLine(Share(_result.lines, linesShare)));
    SetText(coinsText, LevelCompletePageHandler::CoinsLine(Share(_result.stake, stakeShare)));
    SetText(totalText, LevelCompletePageHandler::TotalLine(Share(_result.total, totalShare)));
    // Scaled from the change in balance, not from the total: 500 to 620 at half share shows 560,
    // and at full share exactly balanceAfter.
    const int gained = _result.balanceAfter - _result.balanceBefore;
    SetText(balanceText, std::to_string(_result.balanceBefore + Share(gained, totalShare)));
}

// On unscaled time: the page opens over a game that is over, whatever the time scale says.
Engine::Routine ResultCountUp::Count() {
    const Engine::Vec2 start = coinsStart ? coinsStart->GetPlacement().AnchoredPosition() : Engine::Vec2{};
    float t = 0;
    for (;;) {
        const float lines = t / LinesSeconds;
        const float stake = (t - LinesSeconds) / StakeSeconds;
        // At t = 0.725 the lines are done, the stake is at 0.5 and this is still negative, which
        // counts as 0.
        const float total = (t - LinesSeconds - StakeSeconds) / TotalSeconds;
        Show(lines, stake, total);
        // Each coin leaves a little after the one before it.
        for (std::size_t i = 0; i < flyingCoins.size(); ++i) {
            Engine::Object* coin = flyingCoins[i].Get();
            if (!coin)
                continue;
            const float lag = static_cast<float>(i) * 0.08f;
            // Coin 2 has a lag of 0.16: it takes off when total passes 0.16 and lands at about
            // 0.97, just before the count ends.
            const float flight = std::clamp((total - lag) / (1 - lag * 1.2f), 0.0f, 1.0f);
            coin->SetActive(flight > 0 && flight < 1);
            const float eased = Engine::ApplyEase(Engine::Ease::InOutQuad, flight);
            coin->GetPlacement().SetAnchoredPosition({start.x + (_coinEnds[i].x - start.x) * eased,
                                                      start.y + (_coinEnds[i].y - start.y) * eased +
                                                          120 * std::sin(eased * std::numbers::pi_v<float>)});
        }
        if (t >= CountSeconds)
            break;
        co_await Engine::NextFrame{};
        t += Engine::Time::UnscaledDeltaTime();
    }
    Finish();
}

void ResultCountUp::Finish() {
    // Cleared first, so that Counting is false and a late Skip does nothing.
    _routine.Clear();
    Show(1, 1, 1);
    for (const auto& coin : flyingCoins)
        SetShown(coin, false);
    for (const auto& object : shownAtEnd)
        SetShown(object, true);
    SetShown(skipSurface, false);
}

} // namespace Quendal::Code::Scripts
