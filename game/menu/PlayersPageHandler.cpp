/*
 * Sets up a game and takes its stake. The choices meet in the stored values: OpenGameScene stores
 * the card count, CheckBestDetails turns the slider into a level and stores that level's stake,
 * and PlayGame pays the stored stake through the store page and loads the game. A change of slider
 * or card count must therefore go through CheckBestDetails before PlayGame, or an old stake would
 * be paid.
 */
#include "game/menu/PlayersPageHandler.h"

#include "engine/anim/Tween.h"
#include "engine/core/Log.h"
#include "engine/objects/World.h"
#include "engine/platform/Preferences.h"
#include "game/core/GameException.h"
#include "game/menu/MenuMessageView.h"
#include "game/menu/MenuPageHandler.h"
#include "game/menu/PageLinks.h"
#include "game/menu/StorePageHandler.h"
#include "game/progress/GameData.h"
#include "game/progress/GameNumbers.h"
#include "game/progress/PlayerSettings.h"
#include "game/progress/PrefsKeys.h"
#include "game/progress/SaturatingMath.h"

#include <string>

using Engine::Preferences;
using Quendal::Code::Scripts::GameData;
using Quendal::Code::Scripts::GameNumbers;
using Quendal::Code::Scripts::MenuMessageView;
using Quendal::Code::Scripts::PageLinks;
using Quendal::Code::Scripts::PlayerSettings;
using Quendal::Code::Scripts::PrefsKeys;
using Quendal::Code::Scripts::SaturatingMath;

PlayersPageHandler::PlayersPageHandler() {
    Expose("Open", &PlayersPageHandler::Open);
    Expose("Close", &PlayersPageHandler::Close);
    Expose("BackBtnClick", &PlayersPageHandler::BackBtnClick);
    Expose("StoreBtnClick", &PlayersPageHandler::StoreBtnClick);
    Expose("OpenGameScene", &PlayersPageHandler::OpenGameScene);
    Expose("PlayGame", &PlayersPageHandler::PlayGame);
    Expose("SetBetVal", &PlayersPageHandler::SetBetVal);
    Expose("CheckBestDetails", &PlayersPageHandler::CheckBestDetails);
    Expose("OnSpeedChange", &PlayersPageHandler::OnSpeedChange);
    Expose("PlayNumber", &PlayersPageHandler::PlayNumber);
}

void PlayersPageHandler::OnCreate() {
    Instance = this;
    Close();
    // Back from a finished game: land on this page again.
    if (Preferences::GetInt(PrefsKeys::OpenThemes) == 1)
        Open();
}

void PlayersPageHandler::OnFirstFrame() {
    HighlightCardCount(Preferences::GetInt(PrefsKeys::NumberOfCards, DefaultNumberOfCards));
}

void PlayersPageHandler::Open() {
    PageLinks::SetPageShown(MainObj, true);
    Preferences::SetInt(PrefsKeys::OpenThemes, 0);
    // Each opening starts at the lowest stake: CheckBestDetails below reads 0.17 as level 0 and
    // stores its price.
    if (Engine::Slider* slider = betValueSlider.Get())
        slider->SetValueWithoutNotify(LevelPositions[0]);
    if (Engine::Dropdown* speed = speedChoice.Get())
        speed->SetValueWithoutNotify(static_cast<int>(PlayerSettings::Speed()));
    if (GameNumberPad* pad = numberPad.Get()) {
        pad->Close();
        pad->ShowChosen();
    }
    CheckBestDetails();
}

void PlayersPageHandler::PlayNumber(int gameNumber) {
    // Checked before SetNext, so a wrong number leaves the stored choice as it was.
    if (!GameNumbers::IsValid(gameNumber))
        throw Quendal::Code::Infrastructure::Core::GameException("There is no game number " +
                                                                 std::to_string(gameNumber));
    GameNumbers::SetNext(gameNumber);
    if (GameNumberPad* pad = numberPad.Get())
        pad->ShowChosen();
    // PlayGame may still refuse, for example for too few coins; the number has been set as the
    // next one by then.
    PlayGame();
}

void PlayersPageHandler::OnSpeedChange() {
    if (const Engine::Dropdown* speed = speedChoice.Get())
        PlayerSettings::SetSpeed(static_cast<PlayerSettings::Speeds>(speed->Value()));
}

void PlayersPageHandler::Close() {
    PageLinks::SetPageShown(MainObj, false);
}

void PlayersPageHandler::BackBtnClick() {
    auto& next = PageLinks::Require(MenuPageHandler::Instance, "MenuPageHandler");
    Close();
    next.Open();
}

// Also the action that PlayGame gives to the message about too few coins.
void PlayersPageHandler::StoreBtnClick() {
    auto& next = PageLinks::Require(StorePageHandler::Instance, "StorePageHandler");
    Close();
    next.Open();
}

void PlayersPageHandler::OpenGameScene(int index) {
    PageLinks::Require(MenuPageHandler::Instance, "MenuPageHandler").PlayBtnClick();
    Preferences::SetInt(PrefsKeys::NumberOfCards, index);
    HighlightCardCount(Preferences::GetInt(PrefsKeys::NumberOfCards));
    // Open, reached through PlayBtnClick, priced the stakes with the old card count; this prices
    // them again with the new one.
    CheckBestDetails();
}

void PlayersPageHandler::PlayGame() {
    // A second tap before the scene changes would otherwise pay a second stake.
    if (_gamePaid)
        return;
    const int stake = GameData::BetCoins();
    // A negative stake can only come from a damaged store; paying it would hand out coins.
    if (stake < 0)
        return;
    const int coins = Preferences::GetInt(PrefsKeys::Coins);
    // A balance equal to the stake is enough. With a stake of 400 and 250 coins the message asks
    // for 150 more.
    if (coins < stake) {
        if (playButton)
            Engine::Tween::Shake(*playButton, MenuMessageView::RefusedShake);
        MenuMessageView::Say(MenuMessageView::NotEnoughCoins(SaturatingMath::Subtract(stake, coins)),
                             [this] { StoreBtnClick(); });
        return;
    }
    // Both pages are looked up first, so a stake is never taken without the game that it pays for.
    auto& coinStore = PageLinks::Require(StorePageHandler::Instance, "StorePageHandler");
    auto& mainPage = PageLinks::Require(MenuPageHandler::Instance, "MenuPageHandler");
    // The stake is stored with the payment, so the result page returns what was taken.
    if (!coinStore.PayCoins(stake, Engine::PreferenceChanges().SetInt(PrefsKeys::BetCoins, stake))) {
        // _gamePaid is still false here, so the player can tap PLAY again.
        ShowMessage(StakeNotSavedMessage);
        return;
    }
    _gamePaid = true;
    mainPage.ButtonSound();
    GetObject().GetWorld().LoadScene(GameSceneIndex);
}

void PlayersPageHandler::ShowMessage(const std::string& text) {
    Engine::Log::Info("Setup page message: " + text);
    MenuMessageView::Say(text);
}

void PlayersPageHandler::SetBetVal() {
    CheckBestDetails();
}

void PlayersPageHandler::CheckBestDetails() {
    // Each test reads the value anew; the bands overlap on purpose, so the order decides.
    if (Engine::Slider* slider = betValueSlider.Get()) {
        // Snaps the slider to a level. A value of 0.35 goes to 0.17 here, so the next test, which
        // would have taken 0.35, no longer matches. In the same way 0.62 becomes 0.4 and level 1,
        // not level 2.
        if (slider->Value() < 0.4f) {
            slider->SetValueWithoutNotify(LevelPositions[0]);
            _sliderIndex = 0;
        }
        if (slider->Value() > 0.3f && slider->Value() < 0.65f) {
            slider->SetValueWithoutNotify(LevelPositions[1]);
            _sliderIndex = 1;
        }
        if (slider->Value() > 0.6f && slider->Value() < 0.9f) {
            slider->SetValueWithoutNotify(LevelPositions[2]);
            _sliderIndex = 2;
        }
        // A slider resting at exactly 0.9 meets none of the four tests, so _sliderIndex keeps the
        // 3 it was given when the slider snapped there.
        if (slider->Value() > 0.9f) {
            slider->SetValueWithoutNotify(LevelPositions[3]);
            _sliderIndex = 3;
        }
    }
    const int numberOfCards = Preferences::GetInt(PrefsKeys::NumberOfCards, DefaultNumberOfCards);
    // The labels show the price of each level for the current card count. A label without a betVal
    // entry at its position makes Stake throw, before any new stake is stored.
    for (std::size_t i = 0; i < betcoinsText.size(); ++i)
        if (Engine::Text* text = betcoinsText[i].Get())
            text->SetText(std::to_string(Stake(static_cast<int>(i), numberOfCards)));
    // Without a slider the level stays at its starting 0.
    const int stake = Stake(_sliderIndex, numberOfCards);
    if (Engine::Text* text = betText.Get())
        text->SetText("BET :" + std::to_string(stake));
    // PlayGame reads this stored value, not the slider, so the amount paid is the one last shown.
    GameData::SetBetCoins(stake);
}

// The card count is itself the position in highLightImages: one card marks the image at position
// 1, not 0.
void PlayersPageHandler::HighlightCardCount(int numberOfCards) {
    for (const auto& image : highLightImages)
        if (Engine::Image* element = image.Get())
            element->SetSprite(unselectSprite);
    // A stored count with no image at its position marks none.
    if (Engine::Image* chosen = PageLinks::At(highLightImages, numberOfCards))
        chosen->SetSprite(selectSprite);
}

int PlayersPageHandler::Stake(int level, int numberOfCards) const {
    // A level without a stake would make games free; that is a fault of the scene.
    if (level < 0 || static_cast<std::size_t>(level) >= betVal.size())
        throw Quendal::Code::Infrastructure::Core::GameException("betVal has no stake for level " +
                                                                 std::to_string(level));
    // A betVal of 100 with 3 cards gives a stake of 300.
    return SaturatingMath::Multiply(betVal[static_cast<std::size_t>(level)], numberOfCards);
}
