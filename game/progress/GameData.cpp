/*
 * Maps the stake, the theme in use, the unlocked themes and the sound switch to preference keys.
 * The setters store what they are given unchecked, so range checks belong to the callers. Each
 * theme above 0 has an unlock key of its own.
 */
#include "game/progress/GameData.h"

#include "engine/platform/Preferences.h"
#include "game/progress/PrefsKeys.h"

namespace Quendal::Code::Scripts {

using Engine::Preferences;

int GameData::BetCoins() {
    return Preferences::GetInt(PrefsKeys::BetCoins, DefaultBetCoins);
}

void GameData::SetBetCoins(int betVal) {
    Preferences::SetInt(PrefsKeys::BetCoins, betVal);
}

int GameData::GetTheme() {
    return Preferences::GetInt(PrefsKeys::Theme);
}

void GameData::SetTheme(int themeNo) {
    Preferences::SetInt(PrefsKeys::Theme, themeNo);
}

void GameData::UnlockTheme(int themeNo) {
    Preferences::SetString(ThemeUnlockKey(themeNo), UnlockedText);
}

void GameData::UnlockTheme(int themeNo, Engine::PreferenceChanges& changes) {
    changes.SetString(ThemeUnlockKey(themeNo), UnlockedText);
}

std::string GameData::IsThemeUnlock(int themeNo) {
    // The free themes are never stored.
    if (themeNo <= 0) {
        return std::string(UnlockedText);
    }
    return Preferences::GetString(ThemeUnlockKey(themeNo));
}

int GameData::Sound() {
    // Zero or less means the sound is on, as PlayerSettings::ApplySound reads it.
    return Preferences::GetInt(PrefsKeys::Sound);
}

void GameData::SetSound(int val) {
    Preferences::SetInt(PrefsKeys::Sound, val);
}

// Shared by the reader and both writers so their keys match; theme 3 gives the prefix followed by
// "3".
std::string GameData::ThemeUnlockKey(int themeNo) {
    return std::string(PrefsKeys::ThemeUnlock) + std::to_string(themeNo);
}

} // namespace Quendal::Code::Scripts
