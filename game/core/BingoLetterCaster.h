#pragma once

#include "game/core/BingoLetter.h"

#include <array>
#include <string>
#include <string_view>

namespace Quendal::Code::Infrastructure::Core {

// The lookups are inline: every draw of a card or a ball goes through them.
class BingoLetterCaster {
public:
    static int BingoLetterToInt(Models::BingoLetter letter) { return _bingoLetterToInt[LetterKey(letter)]; }

    // The only conversion that checks its input with a message of its own.
    static Models::BingoLetter IntToBingoLetter(int letterIndex) {
        if (!HasKey(letterIndex)) {
            ThrowCannotCast(letterIndex);
        }
        return _intToBingoLetter[static_cast<std::size_t>(letterIndex)];
    }

    // The text shown on a ball.
    static std::string BingoLetterToString(Models::BingoLetter letter) {
        return std::string(_bingoLetterToString[LetterKey(letter)]);
    }

private:
    using Letter = Models::BingoLetter;

    // Keyed by the letter's value (or the index); the keys are exactly 0 .. 4.
    static constexpr std::array<int, Models::BingoLettersCount> _bingoLetterToInt{0, 1, 2, 3, 4};
    static constexpr std::array<Letter, Models::BingoLettersCount> _intToBingoLetter{
        Letter::B, Letter::I, Letter::N, Letter::G, Letter::O};
    static constexpr std::array<std::string_view, Models::BingoLettersCount> _bingoLetterToString{
        "B", "I", "N", "G", "O"};

    static bool HasKey(int key) { return key >= 0 && key < Models::BingoLettersCount; }

    // A letter-keyed table read fails like a dictionary for a value outside the five letters.
    static std::size_t LetterKey(Models::BingoLetter letter) {
        const int key = static_cast<int>(letter);
        if (!HasKey(key)) {
            ThrowMissingKey(key);
        }
        return static_cast<std::size_t>(key);
    }

    [[noreturn]] static void ThrowCannotCast(int letterIndex);
    [[noreturn]] static void ThrowMissingKey(int key);
};

} // namespace Quendal::Code::Infrastructure::Core
