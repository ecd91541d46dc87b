/*
 * Checks the conversions between letter, column index and text. B, I, N, G and O stand for the
 * columns 0 to 4 in both directions. Bad input fails in two different ways, depending on whether
 * an index or a letter value comes in.
 */
#include "game/core/BingoLetterCaster.h"

#include "game/core/GameException.h"
#include "game/core/KeyNotFoundException.h"
#include "game/support/ExpectThrow.h"

#include <climits>
#include <gtest/gtest.h>
#include <string>

namespace {

using Quendal::Code::Infrastructure::Core::BingoLetterCaster;
using Quendal::Code::Infrastructure::Core::GameException;
using Quendal::Code::Infrastructure::Core::KeyNotFoundException;
using Quendal::Code::Infrastructure::Models::BingoLetter;
using Quendal::Tests::ThrowsWithMessage;

TEST(BingoLetterCasterTest, ConvertsEveryLetterBothWaysAndNamesIt) {
    const struct {
        BingoLetter letter;
        int index;
        const char* text;
    } cases[] = {{BingoLetter::B, 0, "B"},
                 {BingoLetter::I, 1, "I"},
                 {BingoLetter::N, 2, "N"},
                 {BingoLetter::G, 3, "G"},
                 {BingoLetter::O, 4, "O"}};
    for (const auto& c : cases) {
        EXPECT_EQ(BingoLetterCaster::BingoLetterToInt(c.letter), c.index);
        EXPECT_EQ(BingoLetterCaster::IntToBingoLetter(c.index), c.letter);
        EXPECT_EQ(BingoLetterCaster::BingoLetterToString(c.letter), c.text);
    }
}

TEST(BingoLetterCasterTest, IndexOutsideTheFiveColumnsHasItsOwnMessage) {
    // 5 and -1 lie directly outside the valid indexes, and the limits of int show that the message
    // prints any index in full.
    for (const int index : {5, -1, INT_MIN, INT_MAX}) {
        EXPECT_TRUE(ThrowsWithMessage<GameException>([&] { BingoLetterCaster::IntToBingoLetter(index); },
                                                     "Can't cast index " + std::to_string(index) +
                                                         " to bingo letter"))
            << index;
    }
}

TEST(BingoLetterCasterTest, ValueOutsideTheFiveLettersIsAMissingKey) {
    for (const int value : {5, -1, INT_MAX}) {
        // The cast builds a letter value that has no name, which is the only way to reach the
        // failing lookup.
        const auto letter = static_cast<BingoLetter>(value);
        EXPECT_THROW(BingoLetterCaster::BingoLetterToInt(letter), KeyNotFoundException) << value;
        EXPECT_THROW(BingoLetterCaster::BingoLetterToString(letter), KeyNotFoundException) << value;
    }
}

} // namespace
