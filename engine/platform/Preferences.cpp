#include "engine/platform/Preferences.h"

#include "engine/platform/MemoryPreferenceStore.h"

#include <utility>

namespace Engine {

namespace {

std::unique_ptr<PreferenceStore>& Installed() {
    static std::unique_ptr<PreferenceStore> store;
    return store;
}

} // namespace

void Preferences::Install(std::unique_ptr<PreferenceStore> store) {
    Installed() = std::move(store);
}

PreferenceStore& Preferences::Store() {
    std::unique_ptr<PreferenceStore>& store = Installed();
    if (!store) {
        store = std::make_unique<MemoryPreferenceStore>();
    }
    return *store;
}

} // namespace Engine
