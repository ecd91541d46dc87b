/*
 * Runs a call and turns what it throws, or its failure to throw, into a gtest result that says
 * what differed.
 */
#pragma once

#include <exception>
#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <typeinfo>

namespace Quendal::Tests {

// Passes when the call throws exactly an E whose message is the given text.
template <typename E, typename Call>
::testing::AssertionResult ThrowsWithMessage(Call&& call, std::string_view message) {
    try {
        call();
    } catch (const E& error) {
        // The handler also catches classes derived from E, such as std::out_of_range for
        // std::logic_error; for a polymorphic E this comparison turns them away.
        if (typeid(error) != typeid(E)) {
            return ::testing::AssertionFailure() << "threw a " << typeid(error).name() << " instead";
        }
        // The string_view operand makes this compare text, not pointers.
        if (error.what() != message) {
            return ::testing::AssertionFailure() << "message was \"" << error.what() << "\"";
        }
        return ::testing::AssertionSuccess();
    } catch (const std::exception& error) {
        return ::testing::AssertionFailure() << "threw another error: " << error.what();
    }
    return ::testing::AssertionFailure() << "threw nothing";
}

} // namespace Quendal::Tests
