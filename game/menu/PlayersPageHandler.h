#pragma once

#include "engine/objects/Component.h"
#include "engine/objects/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/menu/GameNumberPad.h"

#include <string>
#include <vector>

// The game setup page: card count, stake level, ball speed, and the start of a game.
class PlayersPageHandler : public Engine::Component {
public:
    static inline Engine::Ref<PlayersPageHandler> Instance;

    // Where the slider rests at each stake level.
    static constexpr float LevelPositions[] = {0.17f, 0.4f, 0.65f, 0.9f};
    static constexpr int DefaultNumberOfCards = 1;
    static constexpr int GameSceneIndex = 1;
    static constexpr const char* StakeNotSavedMessage =
        "YOUR STAKE COULD NOT BE SAVED: THE GAME DID NOT START";

    PlayersPageHandler();

    // Set by the scene.
    Engine::ObjectRef MainObj;
    std::vector<Engine::Ref<Engine::Image>> highLightImages;
    Engine::Sprite selectSprite;
    Engine::Sprite unselectSprite;
    Engine::Ref<Engine::Slider> betValueSlider;
    std::vector<int> betVal;
    std::vector<Engine::Ref<Engine::Text>> betcoinsText;
    Engine::Ref<Engine::Text> betText;
    // Optional: shaken when the balance cannot pay the stake.
    Engine::ObjectRef playButton;
    // Its option index is the speed (Easy, Medium, Expert).
    Engine::Ref<Engine::Dropdown> speedChoice;
    Engine::Ref<GameNumberPad> numberPad;

    int SliderIndex() const { return _sliderIndex; }

    void Open();
    void Close();
    void BackBtnClick();
    void StoreBtnClick();
    void OpenGameScene(int index);
    void PlayGame();
    void SetBetVal();
    void CheckBestDetails();
    // A short note to the player, through the menu's message view.
    void ShowMessage(const std::string& text);
    // Remembers the chosen speed for every game from now on.
    void OnSpeedChange();
    // Plays game number `gameNumber` (as if typed on the pad) with the stored stake and card count.
    void PlayNumber(int gameNumber);

    void OnCreate() override;
    void OnFirstFrame() override;

private:
    void HighlightCardCount(int numberOfCards);
    int Stake(int level, int numberOfCards) const;

    int _sliderIndex = 0;
    // The game scene loads at the end of the frame; until then PLAY still takes taps.
    bool _gamePaid = false;
};
