#pragma once

#include "engine/core/Identity.h"

#include <atomic>
#include <memory>

namespace Engine {

struct AudioState;
struct HapticsState;
struct InputState;
struct LogState;
class ObjectRegistry;
class PreferenceStore;
struct RandomState;
struct WebState;
class World;

// Everything the engine keeps for the life of a program: the log, the random generator, the
// preferences, the pointer, the change mark, the object registry, the sound device, the web
// addresses opened, the vibration and the current world. The program makes one in main and every test makes a
// fresh one, so nothing outlives it and nothing needs resetting.
//
// A context is current from its construction to its destruction (the one it replaced is current
// again after it); the engine's class-wide entry points (Log::Info, Random::Range,
// Preferences::GetInt, ...) act on the current one.
class Context {
public:
    explicit Context(Identity identity = {});
    ~Context();
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    // Throws std::logic_error when no context exists.
    static Context& Current();
    static bool HasCurrent() { return CurrentOrNull() != nullptr; }
    // Any thread may read it (the log is written from the sound thread too).
    static Context* CurrentOrNull() { return _current.load(std::memory_order_acquire); }

    const Identity& GetIdentity() const { return _identity; }

    LogState& GetLog() { return *_log; }
    RandomState& GetRandom() { return *_random; }
    // The store installed by InstallPreferences, or an in-memory one made on first use.
    PreferenceStore& GetPreferences();
    void InstallPreferences(std::unique_ptr<PreferenceStore> store);
    InputState& GetInput() { return *_input; }
    ObjectRegistry& GetObjects() { return *_objects; }
    AudioState& GetAudio() { return *_audio; }
    WebState& GetWeb() { return *_web; }
    HapticsState& GetHaptics() { return *_haptics; }

    // Something visible changed since the last frame was drawn.
    bool& Changed() { return _changed; }

    // The world whose objects are alive now: the newest one constructed, until it ends.
    World* CurrentWorld() const { return _world; }
    void SetCurrentWorld(World* world) { _world = world; }

private:
    static inline std::atomic<Context*> _current{nullptr};

    Identity _identity;
    std::unique_ptr<LogState> _log;
    std::unique_ptr<RandomState> _random;
    std::unique_ptr<PreferenceStore> _preferences;
    std::unique_ptr<InputState> _input;
    std::unique_ptr<ObjectRegistry> _objects;
    std::unique_ptr<AudioState> _audio;
    std::unique_ptr<WebState> _web;
    std::unique_ptr<HapticsState> _haptics;
    bool _changed = true;
    World* _world = nullptr;
    Context* _previous = nullptr;
};

} // namespace Engine
