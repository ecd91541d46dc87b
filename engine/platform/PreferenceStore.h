#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace Engine {

class PreferenceChanges;

// Integers and strings under string keys. Every write is durable when it returns.
class PreferenceStore {
public:
    virtual ~PreferenceStore() = default;

    virtual bool HasKey(std::string_view key) const = 0;
    virtual int GetInt(std::string_view key, int defaultValue) const = 0;
    int GetInt(std::string_view key) const { return GetInt(key, 0); }
    virtual std::string GetString(std::string_view key) const = 0;
    virtual void SetInt(std::string_view key, int value) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    // All of the writes in one committed transaction, or none of them. False when nothing was
    // written; the reason has been logged.
    virtual bool Commit(const PreferenceChanges& changes) = 0;

    using Value = std::variant<int, std::string>;
    using Entry = std::pair<std::string, Value>;
    // Every stored key with its value, in key order (automation's snapshot lists them all).
    virtual std::vector<Entry> Entries() const = 0;
};

} // namespace Engine
