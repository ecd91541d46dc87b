#pragma once

#include "engine/platform/MemoryPreferenceStore.h"
#include "engine/platform/PreferenceChanges.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/SqlitePreferenceStore.h"

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Engine {

// The preference store of a first start, whose file does not exist yet. SQLite creates a store
// with half a dozen syncs to the disk, which on a busy disk or a phone's storage take longer than
// everything else before the menu shows; so the file is made on a thread of its own (as
// SqlitePreferenceStore::Open makes it, fallbacks included) while the game starts. Until it is
// made, there is nothing stored but what this session wrote: reads answer from those writes, and
// the writes wait, in order and each its own transaction, to be saved by that thread as soon as the
// file is made. From then on the store is the SQLite store itself, and a write is durable when it
// returns. Must be used from one thread (the creating thread is the store's own).
class NewPreferenceStore final : public PreferenceStore {
public:
    // Whether a store at `path` would be a new one: none of its files is there, and its folder is
    // there with room for it. Anything else is left to SqlitePreferenceStore::Open, which says why.
    static bool IsNew(const std::string& path);

    // Starts making the store's file; `beforeCreating` runs first on the creating thread (tests
    // hold the creation there).
    explicit NewPreferenceStore(std::string path, std::function<void()> beforeCreating = {});
    // Waits until the file is made and every write is saved.
    ~NewPreferenceStore() override;
    NewPreferenceStore(const NewPreferenceStore&) = delete;
    NewPreferenceStore& operator=(const NewPreferenceStore&) = delete;

    const std::string& Path() const { return _path; }
    // Waits until the file is made and the writes made meanwhile are saved; false when it could not
    // be made and the values live in memory for this session (the reason has been logged).
    bool Finish();

    bool HasKey(std::string_view key) const override;
    int GetInt(std::string_view key, int defaultValue) const override;
    using PreferenceStore::GetInt;
    std::string GetString(std::string_view key) const override;
    void SetInt(std::string_view key, int value) override;
    void SetString(std::string_view key, std::string_view value) override;
    bool Commit(const PreferenceChanges& changes) override;
    std::vector<Entry> Entries() const override;

private:
    void Create(const std::function<void()>& beforeCreating);
    // The SQLite store once it is made (the creating thread is then done with it), else nullptr.
    SqlitePreferenceStore* Made() const;
    // Writes into the store, or keeps the changes to be saved once it is made.
    bool Write(const PreferenceChanges& changes);

    std::string _path;
    std::mutex _mutex;
    // Set by the creating thread, under the mutex, once it saved every write kept before.
    std::unique_ptr<SqlitePreferenceStore> _store;
    std::atomic<bool> _made{false};
    // Until then: what was written (read back from here) and the writes to save, in order.
    MemoryPreferenceStore _written;
    std::vector<PreferenceChanges> _waiting;
    mutable std::thread _creating;
};

} // namespace Engine
