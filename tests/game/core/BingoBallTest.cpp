/*
 * Checks what a bingo ball accepts when it is built: the number must lie from 1 to 75, but it need
 * not fit the letter.
 */
#include "game/core/BingoBall.h"

#include "game/core/GameException.h"
#include "game/support/ExpectThrow.h"

#include <climits>
#include <gtest/gtest.h>
#include <string>

namespace {

using Quendal::Code::Infrastructure::Core::GameException;
using Quendal::Code::Infrastructure::Models::BingoBall;
using Quendal::Code::Infrastructure::Models::BingoLetter;
using Quendal::Tests::ThrowsWithMessage;

TEST(BingoBallTest, KeepsLetterAndNumberWithoutMatchingThem) {
    const struct {
        BingoLetter letter;
        // The pair of B and 70 matters most here: 70 belongs to the range of O, and the ball still
        // takes it.
        int number;
    } cases[] = {{BingoLetter::B, 1}, {BingoLetter::O, 75}, {BingoLetter::B, 70}, {BingoLetter::N, 38}};
    for (const auto& c : cases) {
        const BingoBall ball(c.letter, c.number);
        EXPECT_EQ(ball.Letter(), c.letter);
        EXPECT_EQ(ball.Number(), c.number);
    }
}

TEST(BingoBallTest, RefusesNumbersOutsideOneToSeventyFive) {
    for (const int number : {0, 76, -3, INT_MIN, INT_MAX}) {
        // The message must contain the refused number itself, including negative ones.
        EXPECT_TRUE(ThrowsWithMessage<GameException>([&] { BingoBall(BingoLetter::B, number); },
                                                     "Unable to create bingo ball for number " +
                                                         std::to_string(number)))
            << number;
    }
}

} // namespace
