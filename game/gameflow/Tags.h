/*
 * Holds tag strings as compile-time constants, with no instances possible. Use the constants
 * instead of retyping the text: GeneratedNumberManagerTag, for one, holds
 * "GeneratedNumbersManager", with an s its own name lacks.
 */
#pragma once

#include <string_view>

namespace Quendal::Code::Infrastructure::Core {

// The tags the game scene's core objects bear.
class Tags {
public:
    Tags() = delete;

    static constexpr std::string_view BingoBallsSourceTag = "BingoBallsSource";
    static constexpr std::string_view CardsLayoutManagerTag = "CardsLayoutManager";
    static constexpr std::string_view BingoCardsFactoryTag = "BingoCardsFactory";
    static constexpr std::string_view DialogManagerTag = "DialogManager";
    static constexpr std::string_view GeneratedNumberManagerTag = "GeneratedNumbersManager";
};

} // namespace Quendal::Code::Infrastructure::Core
