#pragma once

#include "engine/platform/PreferenceStore.h"
#include "engine/platform/SqliteDatabase.h"
#include "engine/platform/SqliteStatement.h"

#include <functional>
#include <memory>
#include <string>

namespace Engine {

// Preferences in one SQLite table. Every write is its own committed transaction (WAL journal,
// synchronous=FULL), so a value survives a kill or crash once the write has returned.
// Must be used from one thread.
class SqlitePreferenceStore final : public PreferenceStore {
public:
    // How long a read or write waits for another program's lock before giving up.
    static constexpr int BusyTimeoutMilliseconds = 250;

    // "prefs.db" in the per-user data folder; empty when the platform has none.
    static std::string DefaultPath();
    // Never fails: an unusable file is moved aside and replaced by a fresh store; when no file can
    // be used at all, the store lives in memory for this session. Each of these logs one error line.
    static std::unique_ptr<SqlitePreferenceStore> Open(const std::string& path);
    static std::unique_ptr<SqlitePreferenceStore> Open() { return Open(DefaultPath()); }
    static std::unique_ptr<SqlitePreferenceStore> OpenInMemory();

    // False for a store that lives in memory only.
    bool IsPersistent() const { return !_path.empty(); }
    // The file in use; empty for a store in memory.
    const std::string& Path() const { return _path; }
    // Runs after every committed write (see SqliteDatabase::SetCommitListener).
    void SetCommitListener(std::function<void()> listener) {
        _database->SetCommitListener(std::move(listener));
    }

    bool HasKey(std::string_view key) const override;
    int GetInt(std::string_view key, int defaultValue) const override;
    using PreferenceStore::GetInt;
    std::string GetString(std::string_view key) const override;
    void SetInt(std::string_view key, int value) override;
    void SetString(std::string_view key, std::string_view value) override;
    bool Commit(const PreferenceChanges& changes) override;
    std::vector<Entry> Entries() const override;

private:
    SqlitePreferenceStore(std::unique_ptr<SqliteDatabase> database, std::string path);
    // Raises SqliteError when the file is locked, cannot be opened or does not hold a usable store.
    static std::unique_ptr<SqlitePreferenceStore> OpenFile(const std::string& path);
    // A store in memory that starts with the values of the file, which is only read.
    static std::unique_ptr<SqlitePreferenceStore> CopyIntoMemory(const std::string& path);
    // The file is sound but its surroundings fail: play on without touching it.
    static std::unique_ptr<SqlitePreferenceStore> OpenWithoutSaving(const std::string& path,
                                                                    const std::string& problem);
    static std::unique_ptr<SqlitePreferenceStore> MoveAsideAndStartAfresh(const std::string& path,
                                                                          const std::string& problem);
    // Both raise SqliteError; outside a transaction each is committed on its own.
    void WriteInt(std::string_view key, int value);
    void WriteString(std::string_view key, std::string_view value);

    // Declared first: the statements below must be finalised before the connection closes.
    std::unique_ptr<SqliteDatabase> _database;
    mutable SqliteStatement _hasKey;
    mutable SqliteStatement _getInt;
    mutable SqliteStatement _getString;
    SqliteStatement _setInt;
    SqliteStatement _setString;
    std::string _path;
};

} // namespace Engine
