/*
 * Throws the errors of the inline lookups: a GameException for an index outside 0 to 4, a
 * KeyNotFoundException for an unknown letter value.
 */
#include "game/core/BingoLetterCaster.h"

#include "game/core/GameException.h"
#include "game/core/KeyNotFoundException.h"

namespace Quendal::Code::Infrastructure::Core {

void BingoLetterCaster::ThrowCannotCast(int letterIndex) {
    throw GameException("Can't cast index " + std::to_string(letterIndex) + " to bingo letter");
}

void BingoLetterCaster::ThrowMissingKey(int key) {
    throw KeyNotFoundException(std::to_string(key));
}

} // namespace Quendal::Code::Infrastructure::Core
