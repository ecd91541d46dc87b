/*
 * Works out a finished game's payout, shows it and stores it. ExpectOpen may run beforehand to
 * prepare the page with provisional figures; Open then uses the final line count, fills the texts,
 * commits the coins and statistics together and starts the count-up. Both take their figures from
 * Prospect, which reads the stored balance, so it has to run before the payment is committed.
 * Close, Continue and SameGame all leave for the menu scene and differ in what they store first.
 */
#include "game/gameflow/LevelCompletePageHandler.h"

#include "engine/objects/Object.h"
#include "engine/objects/World.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/ShownLater.h"
#include "game/cards/BingoCardView.h"
#include "game/gameflow/GameManager.h"
#include "game/gameflow/Required.h"
#include "game/progress/GameData.h"
#include "game/progress/GameNumbers.h"
#include "game/progress/PlayerStatistics.h"
#include "game/progress/PrefsKeys.h"
#include "game/progress/SaturatingMath.h"

#include <string>

using Quendal::Code::Infrastructure::Core::Required;
using Quendal::Code::Scripts::GameData;
using Quendal::Code::Scripts::GameManager;
using Quendal::Code::Scripts::GameNumbers;
using Quendal::Code::Scripts::PlayerStatistics;
using Quendal::Code::Scripts::PrefsKeys;
using Quendal::Code::Scripts::ResultCountUp;
using Quendal::Code::Scripts::SaturatingMath;

namespace {

// BingosLine spells out this 100 in its text, so the two have to change together.
constexpr int RewardPerLine = 100;
constexpr int MenuSceneIndex = 0;

} // namespace

LevelCompletePageHandler::LevelCompletePageHandler() {
    Expose("Open", &LevelCompletePageHandler::Open);
    Expose("Close", &LevelCompletePageHandler::Close);
    Expose("Continue", &LevelCompletePageHandler::Continue);
    Expose("SameGame", &LevelCompletePageHandler::SameGame);
}

void LevelCompletePageHandler::OnCreate() {
    Instance = this;
}

// Changes neither the balance nor the statistics, so it can be called repeatedly before the page
// opens; each call recounts the lines.
void LevelCompletePageHandler::ExpectOpen() {
    if (!MainObj)
        return;
    if (auto* ahead = MainObj->GetComponent<Engine::ShownLater>())
        ahead->SetExpected(true);
    // Once the game is paid, the stored balance already includes the total, and a new forecast
    // would add it a second time.
    if (_paid || !GameManager::Instance)
        return;
    // The lines are counted as the page opens; those the cards complete now stand in for them (a
    // line still to come changes a text or two, which are then made as the page opens).
    int lines = 0;
    for (const Quendal::Code::Infrastructure::Views::BingoCardView* card :
         GameManager::Instance->BingoCardViewList)
        if (card)
            lines += card->CompleteLines().Total();
    if (gameNumberText)
        gameNumberText->SetText(GameNumberText(GameManager::Instance->GameNumber));
    if (countUp)
        countUp->ShowStart(Prospect(lines));
}

// Total is the stake plus 100 for each line. With a stake of 50, 3 lines and 200 coins left, the
// total is 50 + 300 = 350 and the balance goes from 200 to 550. With no lines the stake alone
// comes back. The saturating operations hold a huge result at the limit instead of letting it
// overflow.
ResultCountUp::Result LevelCompletePageHandler::Prospect(int totalBingos) const {
    const int stake = GameData::BetCoins();
    const int total = SaturatingMath::Add(stake, SaturatingMath::Multiply(totalBingos, RewardPerLine));
    // The stake was paid from the balance when the game started; it comes back with the reward.
    const int balanceAfterStake = Engine::Preferences::GetInt(PrefsKeys::Coins);
    return {totalBingos, stake, total, balanceAfterStake, SaturatingMath::Add(balanceAfterStake, total)};
}

// The page is shown on each call, but everything after the paid check happens once. TotalBingos,
// GameLines and FirstClaimBalls must be final by then, because they go into the payment and the
// statistics.
void LevelCompletePageHandler::Open() {
    if (MainObj)
        MainObj->SetActive(true);
    // The board may ask again (its delayed call and a scene binding); the game pays once.
    if (_paid)
        return;
    const ResultCountUp::Result result =
        Prospect(Required(GameManager::Instance.Get(), "The game state").TotalBingos);
    const int totalBingos = result.lines;
    const int stake = result.stake;
    // The reward for the lines alone, without the stake: the statistics take the two separately.
    bingoreward = SaturatingMath::Multiply(totalBingos, RewardPerLine);
    const int total = result.total;
    if (bingosText)
        bingosText->SetText(BingosLine(totalBingos));
    if (rewardcoins)
        rewardcoins->SetText(CoinsLine(stake));
    if (totalcoins)
        totalcoins->SetText(TotalLine(total));
    if (gameNumberText)
        gameNumberText->SetText(GameNumberText(GameManager::Instance->GameNumber));
    const int balance = result.balanceAfter;
    // The payment and the game's statistics land together, so no kill leaves a game paid but not
    // counted.
    Engine::PreferenceChanges changes;
    // Coins are stored as the new absolute balance, not as an amount to add, so a second commit
    // from a fresh forecast would pay again.
    changes.SetInt(PrefsKeys::Coins, balance);
    const GameManager& state = *GameManager::Instance;
    PlayerStatistics::Record({state.GameLines, bingoreward, stake, state.FirstClaimBalls}, changes);
    Engine::Preferences::Commit(changes);
    _paid = true;
    // The texts already hold the final figures, so the page is complete without a count-up.
    if (countUp)
        countUp->Play(result);
}

std::string LevelCompletePageHandler::BingosLine(int lines) {
    return "BINGO : 100 X " + std::to_string(lines);
}

std::string LevelCompletePageHandler::CoinsLine(int coins) {
    return "COINS :" + std::to_string(coins);
}

std::string LevelCompletePageHandler::TotalLine(int coins) {
    return "TOTAL :" + std::to_string(coins);
}

void LevelCompletePageHandler::Close() {
    if (MainObj)
        MainObj->SetActive(false);
    GetObject().GetWorld().LoadScene(MenuSceneIndex);
}

// Unlike Close, this leaves the OpenThemes flag set for after the scene change, so it is written
// before the menu loads.
void LevelCompletePageHandler::Continue() {
    Engine::Preferences::SetInt(PrefsKeys::OpenThemes, 1);
    GetObject().GetWorld().LoadScene(MenuSceneIndex);
}

// The number is stored before Continue leaves the scene. With no game state this is a plain
// Continue.
void LevelCompletePageHandler::SameGame() {
    if (const GameManager* state = GameManager::Instance.Get())
        GameNumbers::SetNext(state->GameNumber);
    Continue();
}

std::string LevelCompletePageHandler::GameNumberText(int gameNumber) {
    return "GAME No. " + std::to_string(gameNumber);
}
