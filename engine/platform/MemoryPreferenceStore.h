#pragma once

#include "engine/platform/PreferenceStore.h"

#include <functional>
#include <map>
#include <string>
#include <variant>

namespace Engine {

// Keeps preferences for the life of the object only: for unit tests, and for the facade until a
// lasting store is installed.
class MemoryPreferenceStore final : public PreferenceStore {
public:
    bool HasKey(std::string_view key) const override;
    int GetInt(std::string_view key, int defaultValue) const override;
    using PreferenceStore::GetInt;
    std::string GetString(std::string_view key) const override;
    void SetInt(std::string_view key, int value) override;
    void SetString(std::string_view key, std::string_view value) override;
    bool Commit(const PreferenceChanges& changes) override;
    std::vector<Entry> Entries() const override;

private:
    std::map<std::string, std::variant<int, std::string>, std::less<>> _values;
};

} // namespace Engine
