#pragma once

#include "engine/platform/MemoryPreferenceStore.h"

#include <string>
#include <string_view>

namespace Quendal::Tests {

// An in-memory store that counts reads, so a test can tell whether the store was asked at all.
class CountingPreferenceStore : public Engine::PreferenceStore {
public:
    using Engine::PreferenceStore::GetInt;

    bool HasKey(std::string_view key) const override;
    int GetInt(std::string_view key, int defaultValue) const override;
    std::string GetString(std::string_view key) const override;
    void SetInt(std::string_view key, int value) override;
    void SetString(std::string_view key, std::string_view value) override;
    bool Commit(const Engine::PreferenceChanges& changes) override { return _values.Commit(changes); }
    std::vector<Entry> Entries() const override { return _values.Entries(); }

    int Reads() const { return _reads; }
    // What is stored, read without counting.
    const Engine::MemoryPreferenceStore& Stored() const { return _values; }

private:
    Engine::MemoryPreferenceStore _values;
    mutable int _reads = 0;
};

} // namespace Quendal::Tests
