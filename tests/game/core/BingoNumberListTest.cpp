/*
 * Checks the small fixed list that holds the numbers still free for one letter: removal by index
 * keeps the order, and bad calls throw.
 */
#include "game/core/BingoNumberList.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <vector>

namespace {

using Quendal::Code::Infrastructure::Generators::BingoNumberList;

BingoNumberList ListOf(const std::vector<int>& numbers) {
    BingoNumberList list;
    for (const int number : numbers) {
        list.Add(number);
    }
    return list;
}

std::vector<int> Contents(const BingoNumberList& list) {
    return {list.begin(), list.end()};
}

TEST(BingoNumberListTest, RemoveAtShiftsLaterNumbersDownAndKeepsOrder) {
    const struct {
        int index;
        // The cases remove the first, an inner and the last number.
        std::vector<int> left;
    } cases[] = {{0, {2, 3, 4}}, {1, {1, 3, 4}}, {3, {1, 2, 3}}};
    for (const auto& c : cases) {
        BingoNumberList list = ListOf({1, 2, 3, 4});
        list.RemoveAt(c.index);
        EXPECT_EQ(Contents(list), c.left) << c.index;
        EXPECT_EQ(list.Count(), 3);
    }
}

TEST(BingoNumberListTest, RefusesIndexOutsideTheListAndLeavesItAlone) {
    // With three numbers in the list, index 3 is the first one past the end, and 15 equals the
    // full capacity.
    for (const int index : {-1, 3, 15}) {
        BingoNumberList list = ListOf({5, 6, 7});
        EXPECT_THROW(list.RemoveAt(index), std::out_of_range) << index;
        EXPECT_EQ(Contents(list), (std::vector<int>{5, 6, 7}));
    }
}

TEST(BingoNumberListTest, HoldsOneLetterRangeAndNoMore) {
    BingoNumberList list;
    for (int number = 1; number <= BingoNumberList::Capacity; ++number) {
        list.Add(number);
    }
    EXPECT_THROW(list.Add(99), std::length_error);
    EXPECT_EQ(list.Count(), 15);
    // The last number is still 15, so the refused 99 has not overwritten it.
    EXPECT_EQ(*(list.end() - 1), 15);
}

} // namespace
