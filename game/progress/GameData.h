#pragma once

#include "engine/platform/PreferenceChanges.h"

#include <string>
#include <string_view>

namespace Quendal::Code::Scripts {

// The stake, the theme and the sound switch, read from and written to the store at every call.
class GameData {
public:
    static constexpr int DefaultBetCoins = 200;
    // A theme is unlocked exactly when IsThemeUnlock gives this text.
    static constexpr std::string_view UnlockedText = "true";

    static int BetCoins();
    static void SetBetCoins(int betVal);
    static int GetTheme();
    static void SetTheme(int themeNo);
    static void UnlockTheme(int themeNo);
    // The same write, added to changes that are committed together (a purchase).
    static void UnlockTheme(int themeNo, Engine::PreferenceChanges& changes);
    static std::string IsThemeUnlock(int themeNo);
    static int Sound();
    static void SetSound(int val);

private:
    static std::string ThemeUnlockKey(int themeNo);
};

} // namespace Quendal::Code::Scripts
