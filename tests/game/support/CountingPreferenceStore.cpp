/*
 * Passes calls on to a wrapped in-memory store and adds one to a counter for each lookup, whether
 * or not the key is found; writes are not counted.
 */
#include "game/support/CountingPreferenceStore.h"

namespace Quendal::Tests {

// Counts like a value lookup, so HasKey followed by GetInt adds two.
bool CountingPreferenceStore::HasKey(std::string_view key) const {
    ++_reads;
    return _values.HasKey(key);
}

int CountingPreferenceStore::GetInt(std::string_view key, int defaultValue) const {
    ++_reads;
    return _values.GetInt(key, defaultValue);
}

std::string CountingPreferenceStore::GetString(std::string_view key) const {
    ++_reads;
    return _values.GetString(key);
}

void CountingPreferenceStore::SetInt(std::string_view key, int value) {
    _values.SetInt(key, value);
}

void CountingPreferenceStore::SetString(std::string_view key, std::string_view value) {
    _values.SetString(key, value);
}

} // namespace Quendal::Tests
