#pragma once

#include <string_view>

namespace Quendal::Code::Scripts {

// The player's own options, each under a key of its own and read from the store at every call. A
// stored value out of its range (or text where a number belongs) plays as the nearest valid value
// and is reported once in the log, so no stored value can make the game unplayable.
class PlayerSettings {
public:
    enum class Speeds { Easy = 0, Medium = 1, Expert = 2 };

    static constexpr int MaxVolume = 100;

    // The spoken caller.
    static bool Voice();
    static void SetVoice(bool on);
    // The one-to-go markers, the glowing bingo button and the star on the card closest to a line.
    static bool Hints();
    static void SetHints(bool on);
    // Percent, 0 to 100, applied on top of the sound switch.
    static int Volume();
    static void SetVolume(int percent);
    static bool Effects();
    static void SetEffects(bool on);
    static bool AutoDaub();
    static void SetAutoDaub(bool on);
    static bool ColourBlind();
    static void SetColourBlind(bool on);
    static bool LargeNumbers();
    static void SetLargeNumbers(bool on);
    static Speeds Speed();
    static void SetSpeed(Speeds speed);
    // A short vibration on a daub and a win, where the device can; off until the player turns it on.
    static bool Haptics();
    static void SetHaptics(bool on);
    static bool LeftHanded();
    static void SetLeftHanded(bool on);

    static std::string_view SpeedName(Speeds speed);

    // The sound switch, the volume and the effects and voice switches, given to the audio back end.
    static void ApplySound();

private:
    static int Read(std::string_view key, int defaultValue, int low, int high);
    static bool ReadSwitch(std::string_view key, bool defaultValue);
    static void WriteSwitch(std::string_view key, bool on);
};

} // namespace Quendal::Code::Scripts
