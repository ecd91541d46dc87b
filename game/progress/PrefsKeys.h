#pragma once

#include <string_view>

namespace Quendal::Code::Scripts {

// Every key of the preference store, so no other code repeats the strings.
class PrefsKeys {
public:
    static constexpr std::string_view Coins = "Coins";
    static constexpr std::string_view SetData = "SetData";
    static constexpr std::string_view BetCoins = "BetCoins";
    static constexpr std::string_view NumberOfCards = "NumberOfCards";
    static constexpr std::string_view Theme = "Theme";
    // Followed directly by the theme number in decimal: "ThemeUnlock2".
    static constexpr std::string_view ThemeUnlock = "ThemeUnlock";
    static constexpr std::string_view Sound = "Sound";
    static constexpr std::string_view OpenThemes = "OpenThemes";
    static constexpr std::string_view NumberOfRows = "NumberOfRows";
    static constexpr std::string_view NumberOfColumns = "NumberOfColumns";
    static constexpr std::string_view Diagonal = "Diagonal";
    static constexpr std::string_view CornerNumber = "CornerNumber";

    // The game number the next game plays (0: a new one).
    static constexpr std::string_view NextGameNumber = "NextGameNumber";

    // The player's options.
    static constexpr std::string_view Voice = "Voice";
    static constexpr std::string_view Hints = "Hints";
    static constexpr std::string_view Volume = "Volume";
    static constexpr std::string_view Effects = "Effects";
    static constexpr std::string_view AutoDaub = "AutoDaub";
    static constexpr std::string_view ColourBlind = "ColourBlind";
    static constexpr std::string_view LargeNumbers = "LargeNumbers";
    static constexpr std::string_view Speed = "Speed";
    static constexpr std::string_view Haptics = "Haptics";
    static constexpr std::string_view LeftHanded = "LeftHanded";

    // The player's statistics, over every finished game.
    static constexpr std::string_view StatsGamesPlayed = "StatsGamesPlayed";
    static constexpr std::string_view StatsGamesWithLine = "StatsGamesWithLine";
    static constexpr std::string_view StatsRows = "StatsRows";
    static constexpr std::string_view StatsColumns = "StatsColumns";
    static constexpr std::string_view StatsDiagonals = "StatsDiagonals";
    static constexpr std::string_view StatsCorners = "StatsCorners";
    static constexpr std::string_view StatsBestLines = "StatsBestLines";
    static constexpr std::string_view StatsCoinsWon = "StatsCoinsWon";
    static constexpr std::string_view StatsCoinsStaked = "StatsCoinsStaked";
    static constexpr std::string_view StatsLongestRun = "StatsLongestRun";
    // The games with a line since the last game without one.
    static constexpr std::string_view StatsCurrentRun = "StatsCurrentRun";
    // Balls called before the first winning claim of a game, at best; 0 before any.
    static constexpr std::string_view StatsFastestClaim = "StatsFastestClaim";
};

} // namespace Quendal::Code::Scripts
