/*
 * Throws the list's two errors: adding a number to a full list, and removing at an index outside
 * the current count.
 */
#include "game/core/BingoNumberList.h"

#include <stdexcept>
#include <string>

namespace Quendal::Code::Infrastructure::Generators {

void BingoNumberList::ThrowFull() {
    throw std::length_error("BingoNumberList holds at most " + std::to_string(Capacity) + " numbers");
}

void BingoNumberList::ThrowOutOfRange(int index) {
    throw std::out_of_range("BingoNumberList index " + std::to_string(index) + " is out of range");
}

} // namespace Quendal::Code::Infrastructure::Generators
