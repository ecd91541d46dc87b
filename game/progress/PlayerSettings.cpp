/*
 * Turns stored integers into the player's options and back, with a default for each. Reads go
 * through Read with the option's range, and switches are kept as 1 and 0. The setters for volume,
 * effects and voice end in ApplySound, which reads the store again, so the write has to come
 * first. The other setters only write, and their options take effect when next read.
 */
#include "game/progress/PlayerSettings.h"

#include "engine/audio/Audio.h"
#include "engine/platform/Preferences.h"
#include "game/progress/GameData.h"
#include "game/progress/PrefsKeys.h"
#include "game/progress/StoredNumber.h"

#include <algorithm>

namespace Quendal::Code::Scripts {

using Engine::Preferences;

int PlayerSettings::Read(std::string_view key, int defaultValue, int low, int high) {
    return StoredNumber::Read(key, defaultValue, low, high);
}

bool PlayerSettings::ReadSwitch(std::string_view key, bool defaultValue) {
    // The default is passed on as 1 or 0 because switches share the integer read.
    return Read(key, defaultValue ? 1 : 0, 0, 1) == 1;
}

void PlayerSettings::WriteSwitch(std::string_view key, bool on) {
    Preferences::SetInt(key, on ? 1 : 0);
}

bool PlayerSettings::Voice() {
    return ReadSwitch(PrefsKeys::Voice, true);
}

void PlayerSettings::SetVoice(bool on) {
    WriteSwitch(PrefsKeys::Voice, on);
    ApplySound();
}

bool PlayerSettings::Hints() {
    return ReadSwitch(PrefsKeys::Hints, true);
}

void PlayerSettings::SetHints(bool on) {
    WriteSwitch(PrefsKeys::Hints, on);
}

int PlayerSettings::Volume() {
    return Read(PrefsKeys::Volume, MaxVolume, 0, MaxVolume);
}

void PlayerSettings::SetVolume(int percent) {
    // Clamped before it is stored: 130 is kept as 100 and -5 as 0.
    Preferences::SetInt(PrefsKeys::Volume, std::clamp(percent, 0, MaxVolume));
    ApplySound();
}

bool PlayerSettings::Effects() {
    return ReadSwitch(PrefsKeys::Effects, true);
}

void PlayerSettings::SetEffects(bool on) {
    WriteSwitch(PrefsKeys::Effects, on);
    ApplySound();
}

bool PlayerSettings::AutoDaub() {
    return ReadSwitch(PrefsKeys::AutoDaub, false);
}

void PlayerSettings::SetAutoDaub(bool on) {
    WriteSwitch(PrefsKeys::AutoDaub, on);
}

bool PlayerSettings::ColourBlind() {
    return ReadSwitch(PrefsKeys::ColourBlind, false);
}

void PlayerSettings::SetColourBlind(bool on) {
    WriteSwitch(PrefsKeys::ColourBlind, on);
}

bool PlayerSettings::LargeNumbers() {
    return ReadSwitch(PrefsKeys::LargeNumbers, false);
}

void PlayerSettings::SetLargeNumbers(bool on) {
    WriteSwitch(PrefsKeys::LargeNumbers, on);
}

PlayerSettings::Speeds PlayerSettings::Speed() {
    // The bounds are the first and last speed, so the enum must stay in order and without gaps for
    // the cast to give a named speed.
    return static_cast<Speeds>(Read(PrefsKeys::Speed, static_cast<int>(Speeds::Medium),
                                    static_cast<int>(Speeds::Easy), static_cast<int>(Speeds::Expert)));
}

void PlayerSettings::SetSpeed(Speeds speed) {
    Preferences::SetInt(PrefsKeys::Speed, static_cast<int>(speed));
}

bool PlayerSettings::Haptics() {
    return ReadSwitch(PrefsKeys::Haptics, false);
}

void PlayerSettings::SetHaptics(bool on) {
    WriteSwitch(PrefsKeys::Haptics, on);
}

bool PlayerSettings::LeftHanded() {
    return ReadSwitch(PrefsKeys::LeftHanded, false);
}

void PlayerSettings::SetLeftHanded(bool on) {
    WriteSwitch(PrefsKeys::LeftHanded, on);
}

std::string_view PlayerSettings::SpeedName(Speeds speed) {
    // Medium shares the last return with a value outside the enum, so there is a name on each
    // path.
    switch (speed) {
    case Speeds::Easy:
        return "Easy";
    case Speeds::Expert:
        return "Expert";
    case Speeds::Medium:
        break;
    }
    return "Medium";
}

// Sets the whole sound state from the store, so it can be called after a change to any part of it,
// and repeating it does no harm.
void PlayerSettings::ApplySound() {
    // The stored switch runs the other way round: 0 or less is on, 1 or more is muted.
    const float on = GameData::Sound() <= 0 ? 1.0f : 0.0f;
    // The float cast keeps the division from dropping the fraction: volume 40 gives 0.4, and muted
    // gives 0 whatever the volume.
    Engine::Audio::SetGlobalVolume(on * static_cast<float>(Volume()) / MaxVolume);
    // Each channel is either full or silent; the percentage acts through the global volume alone.
    Engine::Audio::SetChannelVolume(Engine::AudioChannel::Effects, Effects() ? 1.0f : 0.0f);
    Engine::Audio::SetChannelVolume(Engine::AudioChannel::Voice, Voice() ? 1.0f : 0.0f);
}

} // namespace Quendal::Code::Scripts
