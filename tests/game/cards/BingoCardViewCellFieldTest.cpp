/*
 * Checks that a card's zero-based cell position leads to the field with the matching one-based
 * name, and that positions outside the five by five grid throw.
 */
#include "game/cards/BingoCardView.h"
#include "game/core/InvalidOperationException.h"

#include <gtest/gtest.h>
#include <utility>

namespace {

using Quendal::Code::Infrastructure::Core::InvalidOperationException;
using Quendal::Code::Infrastructure::Views::BingoCardView;

// Scenes bind cells by position; a slip in the table would put a number in the wrong line.
TEST(BingoCardViewCellFieldTest, EachPositionNamesItsRowThenColumnField) {
    BingoCardView card;
    EXPECT_EQ(&card.CellField(0, 0), &card._cardNumberView_11);
    EXPECT_EQ(&card.CellField(0, 4), &card._cardNumberView_15);
    EXPECT_EQ(&card.CellField(1, 0), &card._cardNumberView_21);
    // Field names count from one, row digit first, so (2, 2) is _33. The unequal pairs such as (0,
    // 4) and (4, 2) are the ones that would expose swapped indexes.
    EXPECT_EQ(&card.CellField(2, 2), &card._cardNumberView_33);
    EXPECT_EQ(&card.CellField(4, 2), &card._cardNumberView_53);
    EXPECT_EQ(&card.CellField(4, 4), &card._cardNumberView_55);
}

TEST(BingoCardViewCellFieldTest, APositionOffTheCardIsRefused) {
    BingoCardView card;
    for (const auto& [row, column] : {std::pair{-1, 0}, {0, -1}, {5, 0}, {0, 5}, {5, 5}})
        EXPECT_THROW(card.CellField(row, column), InvalidOperationException) << row << "," << column;
}

} // namespace
