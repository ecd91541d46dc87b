/*
 * Edits a game number as text in _typed and commits it to GameNumbers only in Ok. Closing the pad
 * by itself drops the edit, because Open starts again from the stored choice.
 */
#include "game/menu/GameNumberPad.h"

#include "engine/objects/Object.h"
#include "game/menu/PageLinks.h"
#include "game/progress/GameNumbers.h"

#include <charconv>

using Quendal::Code::Scripts::GameNumbers;
using Quendal::Code::Scripts::PageLinks;

GameNumberPad::GameNumberPad() {
    Expose("Open", &GameNumberPad::Open);
    Expose("Close", &GameNumberPad::Close);
    Expose("Digit", &GameNumberPad::Digit);
    Expose("Delete", &GameNumberPad::Delete);
    Expose("Ok", &GameNumberPad::Ok);
    Expose("NewGame", &GameNumberPad::NewGame);
}

void GameNumberPad::OnCreate() {
    PageLinks::SetShown(padRoot, false);
    ShowChosen();
}

std::string GameNumberPad::ChosenText(int gameNumber) {
    return gameNumber > 0 ? "GAME No. " + std::to_string(gameNumber) : NewGameText;
}

bool GameNumberPad::IsOpen() const {
    return padRoot && padRoot->ActiveSelf();
}

void GameNumberPad::Open() {
    const int chosen = GameNumbers::Next();
    _typed = chosen > 0 ? std::to_string(chosen) : "";
    ShowTyped();
    PageLinks::SetShown(padRoot, true);
}

void GameNumberPad::Close() {
    PageLinks::SetShown(padRoot, false);
}

void GameNumberPad::Digit(int digit) {
    // A leading zero is refused, so 0, 4, 2 gives "42". Eight digits at most keep the number at
    // 99,999,999, which fits a 32-bit int.
    if (digit < 0 || digit > 9 || _typed.size() >= MaxDigits || (_typed.empty() && digit == 0))
        return;
    _typed += static_cast<char>('0' + digit);
    ShowTyped();
}

void GameNumberPad::Delete() {
    if (!_typed.empty())
        _typed.pop_back();
    ShowTyped();
}

void GameNumberPad::Ok() {
    int number = 0;
    // With nothing typed from_chars fails and leaves number at 0, so the validity check decides
    // between keeping a number and clearing it.
    std::from_chars(_typed.data(), _typed.data() + _typed.size(), number);
    if (GameNumbers::IsValid(number))
        GameNumbers::SetNext(number);
    else
        GameNumbers::ClearNext();
    Close();
    ShowChosen();
}

void GameNumberPad::NewGame() {
    // Shares Ok's path, so the pad closes and the button's text is refreshed here too.
    _typed.clear();
    Ok();
}

void GameNumberPad::ShowChosen() {
    if (Engine::Text* text = chosenText.Get())
        text->SetText(ChosenText(GameNumbers::Next()));
}

void GameNumberPad::ShowTyped() {
    if (Engine::Text* text = typedText.Get())
        text->SetText(_typed.empty() ? "-" : _typed);
}
