/*
 * Hands both calls to the current Context; Install gives up ownership of the store to it.
 */
#include "engine/platform/Preferences.h"

#include "engine/core/Context.h"

#include <utility>

namespace Engine {

void Preferences::Install(std::unique_ptr<PreferenceStore> store) {
    Context::Current().InstallPreferences(std::move(store));
}

PreferenceStore& Preferences::Store() {
    return Context::Current().GetPreferences();
}

} // namespace Engine
