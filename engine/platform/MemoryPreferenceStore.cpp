/*
 * Holds each preference in an ordered map as either an int or a string, and Commit applies a batch
 * through the same setters as single writes. The map's transparent comparison lets a string_view
 * be looked up without building a string.
 */
#include "engine/platform/MemoryPreferenceStore.h"

#include "engine/platform/PreferenceChanges.h"

namespace Engine {

bool MemoryPreferenceStore::HasKey(std::string_view key) const {
    return _values.find(key) != _values.end();
}

int MemoryPreferenceStore::GetInt(std::string_view key, int defaultValue) const {
    const auto found = _values.find(key);
    if (found == _values.end()) {
        return defaultValue;
    }
    // A key that holds a string gives the default, just like a missing one; nothing is converted.
    const int* value = std::get_if<int>(&found->second);
    return value != nullptr ? *value : defaultValue;
}

std::string MemoryPreferenceStore::GetString(std::string_view key) const {
    const auto found = _values.find(key);
    if (found == _values.end()) {
        return {};
    }
    const std::string* value = std::get_if<std::string>(&found->second);
    // An empty result can mean missing, an int or a stored empty string; HasKey tells the first
    // apart.
    return value != nullptr ? *value : std::string();
}

void MemoryPreferenceStore::SetInt(std::string_view key, int value) {
    const auto found = _values.find(key);
    if (found != _values.end()) {
        // Assigning to the variant also changes its type, so an int can replace a string.
        found->second = value;
    } else {
        _values.emplace(std::string(key), value);
    }
}

void MemoryPreferenceStore::SetString(std::string_view key, std::string_view value) {
    const auto found = _values.find(key);
    if (found != _values.end()) {
        found->second = std::string(value);
    } else {
        _values.emplace(std::string(key), std::string(value));
    }
}

bool MemoryPreferenceStore::Commit(const PreferenceChanges& changes) {
    for (const auto& [key, value] : changes.Writes()) {
        if (const int* number = std::get_if<int>(&value)) {
            SetInt(key, *number);
        } else {
            SetString(key, std::get<std::string>(value));
        }
    }
    // Nothing here reports a failure, so the result is true even for an empty batch.
    return true;
}

std::vector<PreferenceStore::Entry> MemoryPreferenceStore::Entries() const {
    // A copy, sorted by key, which later writes do not alter.
    return {_values.begin(), _values.end()};
}

} // namespace Engine
