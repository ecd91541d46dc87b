/*
 * Vibrate clamps a pulse, tries to play it and records it along with whether it was felt.
 * Everything it touches sits in the current Context's HapticsState, so the device and the record
 * go with that context. Outside the browser the first pulse that is not headless searches for a
 * device, and Close releases it and allows a new search.
 */
#include "engine/platform/Haptics.h"

#include "engine/core/Context.h"
#include "engine/core/Log.h"
#include "engine/platform/HapticsState.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// The Vibration API where the browser has it (most phones' browsers; not every desktop one).
EM_JS(int, BingoVibrate, (int milliseconds),
      { return navigator.vibrate && navigator.vibrate(milliseconds) ? 1 : 0; });
#endif

namespace Engine {

namespace {
// A long session would otherwise grow the record without bound; tests read only the recent pulses.
constexpr std::size_t PulseLimit = 4096;
constexpr std::size_t PulseTrim = 512;

HapticsState& State() {
    return Context::Current().GetHaptics();
}

#ifndef __EMSCRIPTEN__
// A game controller that rumbles first (the common case on a desktop), then any haptic device.
void OpenDevice(HapticsState& state) {
    // Set before anything can fail, so an unsuccessful search is not repeated at each pulse; only
    // Close clears it.
    state.tried = true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_HAPTIC) != 0) {
        Log::Info(std::string("No vibration: ") + SDL_GetError());
        return;
    }
    state.subsystemStarted = true;
    // Stops at the first controller with rumble; those without are closed again at once.
    for (int i = 0; i < SDL_NumJoysticks() && !state.controller; ++i) {
        if (!SDL_IsGameController(i))
            continue;
        SDL_GameController* controller = SDL_GameControllerOpen(i);
        if (controller && SDL_GameControllerHasRumble(controller)) {
            state.controller = controller;
            Log::Info(std::string("Vibration on ") + SDL_GameControllerName(controller));
        } else if (controller) {
            SDL_GameControllerClose(controller);
        }
    }
    // Skipped when a controller was found. SDL needs the rumble initialised before
    // SDL_HapticRumblePlay, so a device that refuses it is no use here.
    for (int i = 0; i < SDL_NumHaptics() && !state.controller && !state.haptic; ++i) {
        SDL_Haptic* haptic = SDL_HapticOpen(i);
        if (haptic && SDL_HapticRumbleInit(haptic) == 0) {
            state.haptic = haptic;
            Log::Info(std::string("Vibration on ") + SDL_HapticName(i));
        } else if (haptic) {
            SDL_HapticClose(haptic);
        }
    }
    if (!state.controller && !state.haptic)
        Log::Info("No vibration device");
}

bool Play(HapticsState& state, float strength, int milliseconds) {
    if (!state.tried)
        OpenDevice(state);
    const auto ms = static_cast<Uint32>(milliseconds);
    if (state.controller) {
        // Strength 0.5 gives 32767.5, rounded to 32768; the clamp in Vibrate keeps 1 at 65535, the
        // most a Uint16 holds. Both motors get the same level.
        const auto level = static_cast<Uint16>(std::lround(strength * 0xFFFF));
        return SDL_GameControllerRumble(state.controller, level, level, ms) == 0;
    }
    return state.haptic && SDL_HapticRumblePlay(state.haptic, strength, ms) == 0;
}
#else
// The browser's call takes only a duration, so strength is ignored.
bool Play(HapticsState&, float, int milliseconds) {
    return BingoVibrate(milliseconds) != 0;
}
#endif
} // namespace

bool Haptics::Vibrate(const std::string& name, float strength, int milliseconds) {
    HapticsState& state = State();
    strength = std::clamp(strength, 0.0f, 1.0f);
    // A length of 0 becomes 1 and 5000 becomes 1000; the record holds these clamped values, not
    // the ones asked for.
    milliseconds = std::clamp(milliseconds, 1, 1000);
    // Headless short-circuits before Play, which is what keeps OpenDevice from running.
    const bool felt = !state.headless && Play(state, strength, milliseconds);
    // At 4096 pulses the oldest 512 go together, leaving 3585 after the push, so the costly shift
    // to the front happens only once in 512 pulses.
    if (state.pulses.size() >= PulseLimit)
        state.pulses.erase(state.pulses.begin(), state.pulses.begin() + PulseTrim);
    state.pulses.push_back({name, strength, milliseconds, felt});
    return felt;
}

void Haptics::SetHeadless(bool headless) {
    State().headless = headless;
}

const std::vector<Haptics::Pulse>& Haptics::Pulses() {
    // This is the live record, so a later Vibrate or ClearPulses can invalidate references into
    // it.
    return State().pulses;
}

void Haptics::ClearPulses() {
    State().pulses.clear();
}

void Haptics::Close() {
    HapticsState& state = State();
    // Devices are closed before their subsystem quits. The headless setting and the recorded
    // pulses survive.
    if (state.controller)
        SDL_GameControllerClose(state.controller);
    if (state.haptic)
        SDL_HapticClose(state.haptic);
    if (state.subsystemStarted)
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_HAPTIC);
    state.controller = nullptr;
    state.haptic = nullptr;
    state.subsystemStarted = false;
    state.tried = false;
}

} // namespace Engine
