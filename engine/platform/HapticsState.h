#pragma once

#include "engine/platform/Haptics.h"

#include <vector>

struct _SDL_GameController;
struct _SDL_Haptic;

namespace Engine {

// A context's vibration: whether a device may be used, the device once opened, and every pulse asked for.
struct HapticsState {
    bool headless = false;
    // The device is looked for once, at the first pulse: nothing opens while the option is off.
    bool tried = false;
    bool subsystemStarted = false;
    _SDL_GameController* controller = nullptr;
    _SDL_Haptic* haptic = nullptr;
    std::vector<Haptics::Pulse> pulses;
};

} // namespace Engine
