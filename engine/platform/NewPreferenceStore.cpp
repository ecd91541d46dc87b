/*
 * Serves preferences from memory while a second thread opens the SQLite store, then passes reads
 * and writes to that store. Create runs on that thread: it opens the store, commits the waiting
 * changes and sets _made. Reads and writes ask Made first; a null answer sends reads to _written,
 * and writes to both _written and _waiting. The mutex covers _waiting and the moment of switching,
 * so a change is either queued before the queue is emptied or goes straight to SQLite.
 */
#include "engine/platform/NewPreferenceStore.h"

#include "engine/platform/SqliteStoreChecks.h"

#include <array>
#include <exception>
#include <filesystem>
#include <system_error>
#include <utility>

namespace Engine {

namespace {
constexpr std::array<const char*, 4> StoreFiles{"", "-wal", "-shm", "-journal"};
} // namespace

bool NewPreferenceStore::IsNew(const std::string& path) {
    if (path.empty() || path == ":memory:")
        return false;
    std::error_code error;
    for (const char* suffix : StoreFiles)
        if (std::filesystem::exists(std::filesystem::symlink_status(path + suffix, error)))
            return false;
    // Made absolute first because a bare name such as prefs.db has an empty parent path.
    const std::filesystem::path folder = std::filesystem::absolute(path, error).parent_path();
    return !error && std::filesystem::is_directory(folder, error) && SqliteStoreChecks::HasRoomBeside(path);
}

NewPreferenceStore::NewPreferenceStore(std::string path, std::function<void()> beforeCreating)
    : _path(std::move(path)) {
    try {
        _creating =
            std::thread([this, beforeCreating = std::move(beforeCreating)] { Create(beforeCreating); });
    } catch (const std::system_error&) {
        // No thread to be had: made here, as a store that was there would be opened.
        Create(beforeCreating);
    }
}

NewPreferenceStore::~NewPreferenceStore() {
    Finish();
}

void NewPreferenceStore::Create(const std::function<void()>& beforeCreating) {
    if (beforeCreating)
        beforeCreating();
    std::unique_ptr<SqlitePreferenceStore> store;
    // An exception leaving a thread function would end the program, so what Open lets through
    // leads to an in-memory store instead.
    try {
        store = SqlitePreferenceStore::Open(_path);
    } catch (const std::exception&) {
        store = SqlitePreferenceStore::OpenInMemory();
    }
    // Held until _made is set; otherwise a write could join _waiting after the loop and never be
    // saved.
    const std::lock_guard lock(_mutex);
    for (const PreferenceChanges& changes : _waiting)
        store->Commit(changes);
    _waiting.clear();
    _store = std::move(store);
    _made.store(true, std::memory_order_release);
}

SqlitePreferenceStore* NewPreferenceStore::Made() const {
    if (!_made.load(std::memory_order_acquire))
        return nullptr;
    // The flag is set just before the thread ends, so this wait is short; later calls find nothing
    // to join.
    if (_creating.joinable())
        _creating.join();
    return _store.get();
}

bool NewPreferenceStore::Finish() {
    if (_creating.joinable())
        _creating.join();
    // Made cannot return null here: Create has finished, on the joined thread or inside the
    // constructor.
    return Made()->IsPersistent();
}

bool NewPreferenceStore::Write(const PreferenceChanges& changes) {
    if (SqlitePreferenceStore* store = Made())
        return store->Commit(changes);
    {
        const std::lock_guard lock(_mutex);
        // Asked again under the mutex, since the store may have been made after Made returned
        // null. The mutex gives the ordering, so a relaxed load is enough.
        if (!_made.load(std::memory_order_relaxed)) {
            _written.Commit(changes);
            _waiting.push_back(changes);
            return true;
        }
    }
    return Made()->Commit(changes);
}

bool NewPreferenceStore::HasKey(std::string_view key) const {
    const SqlitePreferenceStore* store = Made();
    // _written is read without the mutex because the creating thread does not touch it.
    return store ? store->HasKey(key) : _written.HasKey(key);
}

int NewPreferenceStore::GetInt(std::string_view key, int defaultValue) const {
    const SqlitePreferenceStore* store = Made();
    return store ? store->GetInt(key, defaultValue) : _written.GetInt(key, defaultValue);
}

std::string NewPreferenceStore::GetString(std::string_view key) const {
    const SqlitePreferenceStore* store = Made();
    return store ? store->GetString(key) : _written.GetString(key);
}

void NewPreferenceStore::SetInt(std::string_view key, int value) {
    if (SqlitePreferenceStore* store = Made())
        return store->SetInt(key, value);
    Write(PreferenceChanges().SetInt(key, value));
}

void NewPreferenceStore::SetString(std::string_view key, std::string_view value) {
    if (SqlitePreferenceStore* store = Made())
        return store->SetString(key, value);
    Write(PreferenceChanges().SetString(key, value));
}

bool NewPreferenceStore::Commit(const PreferenceChanges& changes) {
    return Write(changes);
}

std::vector<PreferenceStore::Entry> NewPreferenceStore::Entries() const {
    const SqlitePreferenceStore* store = Made();
    return store ? store->Entries() : _written.Entries();
}

} // namespace Engine
