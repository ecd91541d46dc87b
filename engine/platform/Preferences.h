#pragma once

#include "engine/platform/PreferenceChanges.h"
#include "engine/platform/PreferenceStore.h"

#include <memory>
#include <string>
#include <string_view>

namespace Engine {

// The store the game talks to: the current Context's. The app installs the SQLite store at start;
// a test's fresh context makes an in-memory one on first use.
class Preferences {
public:
    static void Install(std::unique_ptr<PreferenceStore> store);
    static PreferenceStore& Store();

    static bool HasKey(std::string_view key) { return Store().HasKey(key); }
    static int GetInt(std::string_view key, int defaultValue) { return Store().GetInt(key, defaultValue); }
    static int GetInt(std::string_view key) { return Store().GetInt(key); }
    static std::string GetString(std::string_view key) { return Store().GetString(key); }
    static void SetInt(std::string_view key, int value) { Store().SetInt(key, value); }
    static void SetString(std::string_view key, std::string_view value) { Store().SetString(key, value); }
    static bool Commit(const PreferenceChanges& changes) { return Store().Commit(changes); }
};

} // namespace Engine
