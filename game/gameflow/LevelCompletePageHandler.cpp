#include "game/gameflow/LevelCompletePageHandler.h"

#include "engine/objects/Object.h"
#include "engine/objects/World.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/ShownLater.h"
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
using Quendal::Code::Scripts::SaturatingMath;

namespace {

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

void LevelCompletePageHandler::ExpectOpen() {
    if (!MainObj)
        return;
    if (auto* ahead = MainObj->GetComponent<Engine::ShownLater>())
        ahead->SetExpected(true);
}

void LevelCompletePageHandler::Open() {
    if (MainObj)
        MainObj->SetActive(true);
    // The board may ask again (its delayed call and a scene binding); the game pays once.
    if (_paid)
        return;
    const int totalBingos = Required(GameManager::Instance.Get(), "The game state").TotalBingos;
    const int stake = GameData::BetCoins();
    bingoreward = SaturatingMath::Multiply(totalBingos, RewardPerLine);
    const int total = SaturatingMath::Add(stake, bingoreward);
    if (bingosText)
        bingosText->SetText(BingosLine(totalBingos));
    if (rewardcoins)
        rewardcoins->SetText(CoinsLine(stake));
    if (totalcoins)
        totalcoins->SetText(TotalLine(total));
    if (gameNumberText)
        gameNumberText->SetText(GameNumberText(GameManager::Instance->GameNumber));
    // The stake was paid from the balance when the game started; it comes back with the reward.
    const int balanceAfterStake = Engine::Preferences::GetInt(PrefsKeys::Coins);
    const int balance = SaturatingMath::Add(balanceAfterStake, total);
    // The payment and the game's statistics land together, so no kill leaves a game paid but not
    // counted.
    Engine::PreferenceChanges changes;
    changes.SetInt(PrefsKeys::Coins, balance);
    const GameManager& state = *GameManager::Instance;
    PlayerStatistics::Record({state.GameLines, bingoreward, stake, state.FirstClaimBalls}, changes);
    Engine::Preferences::Commit(changes);
    _paid = true;
    if (countUp)
        countUp->Play({totalBingos, stake, total, balanceAfterStake, balance});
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

void LevelCompletePageHandler::Continue() {
    Engine::Preferences::SetInt(PrefsKeys::OpenThemes, 1);
    GetObject().GetWorld().LoadScene(MenuSceneIndex);
}

void LevelCompletePageHandler::SameGame() {
    if (const GameManager* state = GameManager::Instance.Get())
        GameNumbers::SetNext(state->GameNumber);
    Continue();
}

std::string LevelCompletePageHandler::GameNumberText(int gameNumber) {
    return "GAME No. " + std::to_string(gameNumber);
}
