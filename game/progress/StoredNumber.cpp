#include "game/progress/StoredNumber.h"

#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"

#include <algorithm>
#include <climits>
#include <map>
#include <string>

namespace Quendal::Code::Scripts {

using Engine::Preferences;

int StoredNumber::Read(std::string_view key, int defaultValue, int low, int high) {
    // INT_MIN is below every range, so it tells a missing or non-numeric value from a stored one.
    const int stored = Preferences::GetInt(key, INT_MIN);
    if (stored == INT_MIN) {
        if (Preferences::HasKey(key))
            ReportOnce(key, "no number", defaultValue);
        return defaultValue;
    }
    const int used = std::clamp(stored, low, high);
    if (used != stored)
        ReportOnce(key, std::to_string(stored), used);
    return used;
}

// One line per key and bad value, not one per read: these numbers are read at every use.
void StoredNumber::ReportOnce(std::string_view key, const std::string& found, int used) {
    static std::map<std::string, std::string, std::less<>> reported;
    const auto known = reported.find(key);
    if (known != reported.end() && known->second == found)
        return;
    reported[std::string(key)] = found;
    Engine::Log::Error("Setting " + std::string(key) + " holds " + found + "; playing with " +
                       std::to_string(used));
}

} // namespace Quendal::Code::Scripts
