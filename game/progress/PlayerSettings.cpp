#include "game/progress/PlayerSettings.h"

#include "engine/platform/Preferences.h"
#include "game/progress/PrefsKeys.h"

namespace Quendal::Code::Scripts {

using Engine::Preferences;

bool PlayerSettings::Voice() {
    return Preferences::GetInt(PrefsKeys::Voice, 1) != 0;
}

void PlayerSettings::SetVoice(bool on) {
    Preferences::SetInt(PrefsKeys::Voice, on ? 1 : 0);
}

bool PlayerSettings::Hints() {
    return Preferences::GetInt(PrefsKeys::Hints, 1) != 0;
}

void PlayerSettings::SetHints(bool on) {
    Preferences::SetInt(PrefsKeys::Hints, on ? 1 : 0);
}

} // namespace Quendal::Code::Scripts
