#include "engine/core/Context.h"

#include "engine/audio/Audio.h"
#include "engine/audio/AudioState.h"
#include "engine/core/LogState.h"
#include "engine/core/RandomState.h"
#include "engine/objects/ObjectRegistry.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/HapticsState.h"
#include "engine/platform/MemoryPreferenceStore.h"
#include "engine/platform/WebState.h"
#include "engine/ui/InputState.h"

#include <cstdlib>
#include <stdexcept>
#include <string_view>
#include <utility>

namespace Engine {

namespace {
bool DummyVideo() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    return driver && std::string_view(driver) == "dummy";
}
} // namespace

Context::Context(Identity identity)
    : _identity(std::move(identity)), _log(std::make_unique<LogState>()),
      _random(std::make_unique<RandomState>()), _input(std::make_unique<InputState>()),
      _objects(std::make_unique<ObjectRegistry>()), _audio(std::make_unique<AudioState>()),
      _web(std::make_unique<WebState>()), _haptics(std::make_unique<HapticsState>()),
      _previous(_current.load(std::memory_order_acquire)) {
    // Tests and headless runs never start a browser, even before the host says so.
    _web->headless = DummyVideo();
    _haptics->headless = DummyVideo();
    _current.store(this, std::memory_order_release);
}

Context::~Context() {
    // The services end while this context is still current, so whatever they log or release
    // on the way lands here, not in the context before.
    Audio::Close();
    Haptics::Close();
    _preferences.reset();
    _input.reset();
    _current.store(_previous, std::memory_order_release);
}

Context& Context::Current() {
    Context* context = CurrentOrNull();
    if (!context)
        throw std::logic_error("No engine context: make an Engine::Context first");
    return *context;
}

PreferenceStore& Context::GetPreferences() {
    if (!_preferences)
        _preferences = std::make_unique<MemoryPreferenceStore>();
    return *_preferences;
}

void Context::InstallPreferences(std::unique_ptr<PreferenceStore> store) {
    _preferences = std::move(store);
}

} // namespace Engine
