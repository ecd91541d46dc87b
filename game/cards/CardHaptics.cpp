/*
 * Turns a daub or a win into a vibration, reading the Haptics setting at each call so that a
 * change applies from the next one.
 */
#include "game/cards/CardHaptics.h"

#include "engine/platform/Haptics.h"
#include "game/progress/PlayerSettings.h"

namespace Quendal::Code::Infrastructure::Views {

using Scripts::PlayerSettings;

void CardHaptics::Daub() {
    if (PlayerSettings::Haptics())
        Engine::Haptics::Vibrate("Daub", DaubStrength, DaubMilliseconds);
}

void CardHaptics::Win() {
    if (PlayerSettings::Haptics())
        Engine::Haptics::Vibrate("Win", WinStrength, WinMilliseconds);
}

} // namespace Quendal::Code::Infrastructure::Views
