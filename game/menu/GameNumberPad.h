#pragma once

#include "engine/objects/Component.h"
#include "engine/objects/Ref.h"
#include "engine/ui/Text.h"

#include <string>

// The setup page's game number: a button shows which game the next one will be ("NEW GAME" or
// "GAME No. 1234"), and opens a pad of digits on which a player types a number someone shared.
class GameNumberPad : public Engine::Component {
public:
    static constexpr std::size_t MaxDigits = 8;
    static constexpr const char* NewGameText = "NEW GAME";

    GameNumberPad();

    // Set by the scene.
    Engine::ObjectRef padRoot;
    Engine::Ref<Engine::Text> typedText;
    Engine::Ref<Engine::Text> chosenText;

    void Open();
    void Close();
    void Digit(int digit);
    void Delete();
    // Keeps the typed number for the next game (none typed: a new game).
    void Ok();
    // A new game instead of a chosen number.
    void NewGame();
    // Shows the number waiting for the next game.
    void ShowChosen();

    bool IsOpen() const;
    const std::string& Typed() const { return _typed; }
    static std::string ChosenText(int gameNumber);

    void OnCreate() override;

private:
    void ShowTyped();

    std::string _typed;
};
