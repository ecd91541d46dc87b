#pragma once

#include <string>
#include <vector>

namespace Engine {

// A short vibration where the device has something to vibrate: a game controller's rumble or a
// haptic device on the desktop, the Vibration API in a browser. The device is opened at the first
// pulse, never before. Headless, or with nothing to vibrate, a pulse is only recorded; every pulse
// is recorded, which is how tests and automation feel the game.
class Haptics {
public:
    struct Pulse {
        std::string name;
        float strength; // 0..1
        int milliseconds;
        bool felt; // a device played it
    };

    // Plays one pulse; false when nothing vibrated.
    static bool Vibrate(const std::string& name, float strength, int milliseconds);
    // Headless, no device is looked for.
    static void SetHeadless(bool headless);
    static const std::vector<Pulse>& Pulses();
    static void ClearPulses();
    // Closes the device, if one is open.
    static void Close();
};

} // namespace Engine
