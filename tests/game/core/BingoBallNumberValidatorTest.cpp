/*
 * Checks the range rule for ball numbers at both edges, 0 against 1 and 75 against 76, as well as
 * inside it and at the limits of int.
 */
#include "game/core/BingoBallNumberValidator.h"

#include <climits>
#include <gtest/gtest.h>

namespace {

using Quendal::Code::Infrastructure::Core::BingoBallNumberValidator;

TEST(BingoBallNumberValidatorTest, AcceptsExactlyOneToSeventyFive) {
    const struct {
        int number;
        bool valid;
    } cases[] = {{INT_MIN, false}, {-1, false}, {0, false},  {1, true},
                 {38, true},       {75, true},  {76, false}, {INT_MAX, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(BingoBallNumberValidator::IsBingoBallNumberValid(c.number), c.valid) << c.number;
    }
}

} // namespace
