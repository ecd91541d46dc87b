/*
 * Builds a ball from a letter and a number. A number outside 1 to 75 makes the constructor throw,
 * so no ball ever holds one.
 */
#include "game/core/BingoBall.h"

#include "game/core/BingoBallNumberValidator.h"
#include "game/core/GameException.h"

#include <string>

namespace Quendal::Code::Infrastructure::Models {

BingoBall::BingoBall(BingoLetter letter, int number) : _letter(letter), _number(number) {
    if (!Core::BingoBallNumberValidator::IsBingoBallNumberValid(number)) {
        throw Core::GameException("Unable to create bingo ball for number " + std::to_string(number));
    }
}

} // namespace Quendal::Code::Infrastructure::Models
