#pragma once

#include "engine/platform/MemoryPreferenceStore.h"

#include <string>
#include <string_view>

namespace Quendal::Tests {

// An in-memory store whose disk can fill up: after a given number of writes (a commit counts as
// one) every further write is lost and every commit reports false, as the real store does.
class FailingPreferenceStore : public Engine::PreferenceStore {
public:
    using Engine::PreferenceStore::GetInt;

    void FailWritesAfter(int writes) { _writesLeft = writes; }

    bool HasKey(std::string_view key) const override { return _values.HasKey(key); }
    int GetInt(std::string_view key, int defaultValue) const override {
        return _values.GetInt(key, defaultValue);
    }
    std::string GetString(std::string_view key) const override { return _values.GetString(key); }
    void SetInt(std::string_view key, int value) override {
        if (Write())
            _values.SetInt(key, value);
    }
    void SetString(std::string_view key, std::string_view value) override {
        if (Write())
            _values.SetString(key, value);
    }
    bool Commit(const Engine::PreferenceChanges& changes) override {
        return Write() && _values.Commit(changes);
    }
    std::vector<Entry> Entries() const override { return _values.Entries(); }

private:
    bool Write() {
        if (_writesLeft == 0)
            return false;
        if (_writesLeft > 0)
            --_writesLeft;
        return true;
    }

    Engine::MemoryPreferenceStore _values;
    int _writesLeft = -1;
};

} // namespace Quendal::Tests
