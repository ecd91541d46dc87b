/*
 * Keeps preferences in one SQLite table and chooses what to do when its file cannot be used. Open
 * tries OpenFile and, on a SqliteError, ends in one of three ways: an empty in-memory store, an
 * in-memory copy of the file's values, or a fresh file after the old one was moved aside. Reads
 * and writes then go through prepared statements kept as members. Their SQLite errors stop here:
 * they are logged, and the caller gets a default value, false or no sign at all.
 */
#include "engine/platform/SqlitePreferenceStore.h"

#include "engine/core/Context.h"
#include "engine/core/Log.h"
#include "engine/platform/PreferenceChanges.h"
#include "engine/platform/SqliteError.h"
#include "engine/platform/SqliteFileMover.h"
#include "engine/platform/SqliteStoreChecks.h"

#include <SDL.h>
#include <array>
#include <climits>
#include <filesystem>
#include <fstream>
#include <sqlite3.h>
#include <utility>

namespace Engine {

namespace {

// A key holds one kind at a time; a read of the other kind sees no value.
constexpr std::int64_t IntKind = 1;
// Both numbers are stored in the file's kind column, so changing one would hide the values already
// saved under it.
constexpr std::int64_t StringKind = 2;

constexpr const char* InMemoryNotice = "; settings and progress are kept in memory for this session";

// Looks at a link itself and not at its target, so a dangling link counts as being there.
bool Exists(const std::string& path) {
    std::error_code error;
    return std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

// The main file must stay first, because Open reads existedBefore[0] as the answer for it, and the
// flags share this order.
constexpr std::array<const char*, 4> StoreFiles{"", "-wal", "-shm", "-journal"};

// A store that could not be made must not leave a stray file that the next start takes for damage.
void RemoveWhatWasCreated(const std::string& path, const std::array<bool, 4>& existedBefore) {
    for (std::size_t i = 0; i < StoreFiles.size(); ++i) {
        const std::string file = path + StoreFiles[i];
        std::error_code error;
        // With only the main file there before, the flags are {true, false, false, false}:
        // prefs.db stays and a new prefs.db-wal is removed. Links and folders are left alone in
        // any case.
        if (!existedBefore[i] &&
            std::filesystem::is_regular_file(std::filesystem::symlink_status(file, error))) {
            std::filesystem::remove(file, error);
        }
    }
}

// The column can hold 64 bits, so a stored 3000000000 reads as 2147483647 instead of wrapping to a
// negative number.
int ClampToInt(std::int64_t value) {
    if (value < INT_MIN) {
        return INT_MIN;
    }
    if (value > INT_MAX) {
        return INT_MAX;
    }
    return static_cast<int>(value);
}

void ReportFailure(const char* action, const SqliteError& error) {
    Log::Error(std::string("Preference store: could not ") + action + " a value (" + error.what() + ")");
}

} // namespace

// The statements name the prefs table, so callers create it first. _database has to be declared
// before the statements, which are initialised from it. Each upsert clears the other kind's
// column, so a key that changes from a number to a string keeps no trace of the number.
SqlitePreferenceStore::SqlitePreferenceStore(std::unique_ptr<SqliteDatabase> database, std::string path)
    : _database(std::move(database)), _hasKey(*_database, "SELECT 1 FROM prefs WHERE key = ?1"),
      _getInt(*_database, "SELECT kind, int_value FROM prefs WHERE key = ?1"),
      _getString(*_database, "SELECT kind, str_value FROM prefs WHERE key = ?1"),
      _setInt(*_database, "INSERT INTO prefs(key, int_value, str_value, kind) VALUES(?1, ?2, NULL, ?3) "
                          "ON CONFLICT(key) DO UPDATE SET int_value = excluded.int_value, str_value = NULL, "
                          "kind = excluded.kind"),
      _setString(*_database,
                 "INSERT INTO prefs(key, int_value, str_value, kind) VALUES(?1, NULL, ?2, ?3) "
                 "ON CONFLICT(key) DO UPDATE SET int_value = NULL, str_value = excluded.str_value, "
                 "kind = excluded.kind"),
      _path(std::move(path)) {}

// Returns an empty path when the application has no name or SDL has no folder to offer; Open takes
// that as a session kept in memory.
std::string SqlitePreferenceStore::DefaultPath() {
    const Identity& identity = Context::Current().GetIdentity();
    if (identity.application.empty())
        return {};
    char* folder = SDL_GetPrefPath(identity.organisation.c_str(), identity.application.c_str());
    if (folder == nullptr) {
        return {};
    }
    // SDL's folder already ends in a separator, so the file name is added directly. The text is
    // copied before SDL_free releases it.
    std::string path = std::string(folder) + "prefs.db";
    SDL_free(folder);
    return path;
}

// Leaves every SqliteError to its caller, which decides between giving up, copying and moving the
// file. The steps run from looking to changing, so that a file that fails a check has been altered
// as little as possible.
std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::OpenFile(const std::string& path) {
    const bool inMemory = path == ":memory:";
    if (!inMemory) {
        SqliteStoreChecks::CheckPath(path);
    }
    // SQLITE_OPEN_NOMUTEX drops SQLite's own lock on the connection, so two threads must not use
    // it at the same time. Handing it from one thread to another is fine once the first is done.
    auto database = std::make_unique<SqliteDatabase>(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE |
                                                               SQLITE_OPEN_NOMUTEX);
    database->SetBusyTimeout(BusyTimeoutMilliseconds);
    // A throw in the steps below destroys the connection, and a checkpoint at that point would
    // write the log into a file still being judged. It is turned on again once everything has
    // passed.
    database->SetCheckpointOnClose(false);
    // Holding the file for the whole session spares every read the file-lock calls that would
    // otherwise cost several microseconds, and keeps a second copy of the game from writing beside us.
    // Set before the first read, so the write-ahead log's index lives in our memory, not in a -shm file.
    database->Execute("PRAGMA locking_mode=EXCLUSIVE");
    // Both checks come before the journal mode is set, since switching a file to WAL writes to its
    // header.
    SqliteStoreChecks::CheckIntegrity(*database);
    const bool hasPrefs = SqliteStoreChecks::CheckShape(*database);
    database->Execute("PRAGMA journal_mode=WAL");
    // In WAL mode FULL syncs the log at every commit, which makes a write durable when it returns;
    // NORMAL could lose the latest commits in a power cut. An in-memory database ignores the WAL
    // request without an error.
    database->Execute("PRAGMA synchronous=FULL");
    if (!inMemory) {
        SqliteStoreChecks::CheckWritable(*database, path);
    }
    if (!hasPrefs) {
        database->Execute(SqliteStoreChecks::CreateTable);
    }
    database->SetCheckpointOnClose(true);
    return std::unique_ptr<SqlitePreferenceStore>(
        new SqlitePreferenceStore(std::move(database), inMemory ? std::string() : path));
}

// Goes through OpenFile so that the table and statements are the same as for a file; only the path
// and writability checks are skipped.
std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::OpenInMemory() {
    return OpenFile(":memory:");
}

std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::CopyIntoMemory(const std::string& path) {
    const std::unique_ptr<SqliteDatabase> file = SqliteStoreChecks::OpenReadOnly(path);
    auto memory = std::make_unique<SqliteDatabase>(":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX);
    sqlite3_backup* copy = sqlite3_backup_init(memory->Handle(), "main", file->Handle(), "main");
    // The backup calls keep their errors on the destination connection, so the code and message
    // are taken from memory and not from file.
    if (copy == nullptr) {
        memory->Fail(sqlite3_errcode(memory->Handle()));
    }
    sqlite3_backup_step(copy, -1);
    const int code = sqlite3_backup_finish(copy);
    if (code != SQLITE_OK) {
        memory->Fail(code);
    }
    // The shape is checked on the copy, and a missing table is added there, so the file is not
    // written to.
    if (!SqliteStoreChecks::CheckShape(*memory)) {
        memory->Execute(SqliteStoreChecks::CreateTable);
    }
    return std::unique_ptr<SqlitePreferenceStore>(
        new SqlitePreferenceStore(std::move(memory), std::string()));
}

// The order of the tests matters: a lock is ruled out first, then a file that was not there
// before, then trouble other than damage. Exceptions other than SqliteError pass through to the
// caller.
std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::Open(const std::string& path) {
    if (path.empty()) {
        Log::Error(std::string("Preference store: there is no per-user data folder") + InMemoryNotice);
        return OpenInMemory();
    }
    // Noted before OpenFile, which can create these files itself; afterwards old and new could not
    // be told apart.
    std::array<bool, 4> existedBefore{};
    for (std::size_t i = 0; i < StoreFiles.size(); ++i) {
        existedBefore[i] = Exists(path + StoreFiles[i]);
    }
    std::string problem;
    try {
        return OpenFile(path);
    } catch (const SqliteError& error) {
        // A lock is not damage: the file is left alone for the program that holds it.
        if (SqliteStoreChecks::IsLock(error)) {
            Log::Error("Preference store " + path + " is locked by another program (" + error.what() + ")" +
                       InMemoryNotice);
            return OpenInMemory();
        }
        // Copied because the error object is gone once the handler ends, and the last step still
        // needs its text.
        problem = error.what();
        // The failed connection was already closed as the exception left OpenFile, so its files
        // can be removed.
        if (!existedBefore[0]) {
            RemoveWhatWasCreated(path, existedBefore);
            Log::Error("Preference store " + path + " cannot be created (" + problem + ")" + InMemoryNotice);
            return OpenInMemory();
        }
        if (!SqliteStoreChecks::IsDamage(error)) {
            // SQLite may have made an empty -wal before the failure showed.
            RemoveWhatWasCreated(path, existedBefore);
            return OpenWithoutSaving(path, problem);
        }
    }
    // Only damage to a file that was there before gets this far; the other cases have returned.
    return MoveAsideAndStartAfresh(path, problem);
}

std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::OpenWithoutSaving(const std::string& path,
                                                                                const std::string& problem) {
    // Nothing is wrong with the file itself, so it stays as it is, whatever else fails.
    try {
        auto store = CopyIntoMemory(path);
        Log::Error(
            "Preference store " + path + " cannot be written (" + problem +
            "); playing on the values it holds, kept in memory for this session: nothing will be saved");
        return store;
    } catch (const SqliteError& error) {
        if (!SqliteStoreChecks::IsDamage(error)) {
            // Avoids saying the same thing twice: equal messages are logged once, while A and then
            // B become "A; B".
            const std::string why = problem == error.what() ? problem : problem + "; " + error.what();
            Log::Error("Preference store " + path + " cannot be used (" + why + ")" + InMemoryNotice);
            return OpenInMemory();
        }
        // Reading the file turned up damage after all, so it is handled as damage, with the newer
        // message as the reason.
        return MoveAsideAndStartAfresh(path, error.what());
    }
}

std::unique_ptr<SqlitePreferenceStore>
SqlitePreferenceStore::MoveAsideAndStartAfresh(const std::string& path, const std::string& problem) {
    std::string aside;
    try {
        // When the move fails the path is not opened again, since the unusable file may still be
        // there.
        aside = SqliteFileMover::MoveAside(path);
    } catch (const std::exception& error) {
        Log::Error("Preference store " + path + " is unusable (" + problem +
                   ") and could not be moved aside (" + error.what() + ")" + InMemoryNotice);
        return OpenInMemory();
    }
    try {
        // Calls OpenFile and not Open, so a second failure ends in memory and cannot start another
        // round of moving files.
        auto store = OpenFile(path);
        Log::Error("Preference store " + path + " was unusable (" + problem + "); moved it to " + aside +
                   " and started a fresh store");
        return store;
    } catch (const SqliteError& error) {
        Log::Error("Preference store " + path + " was unusable (" + problem + "); moved it to " + aside +
                   ", but a fresh store cannot be created (" + error.what() + ")" + InMemoryNotice);
        return OpenInMemory();
    }
}

// Finds a row of either kind, so a key holding a string gives true here while GetInt returns its
// default.
bool SqlitePreferenceStore::HasKey(std::string_view key) const {
    try {
        // SQLite refuses to bind a statement that was stepped and not reset, so each use of a kept
        // statement sits in a guard's scope, which an exception also leaves.
        const SqliteStatement::ResetGuard guard(_hasKey);
        _hasKey.BindText(1, key);
        return _hasKey.Step();
    } catch (const SqliteError& error) {
        ReportFailure("read", error);
        return false;
    }
}

int SqlitePreferenceStore::GetInt(std::string_view key, int defaultValue) const {
    try {
        const SqliteStatement::ResetGuard guard(_getInt);
        _getInt.BindText(1, key);
        // SQLite columns can hold a value of another type than declared, so types are tested
        // before values are read. A missing key, a string (kind 2) or a number stored as text all
        // give the default.
        if (!_getInt.Step() || _getInt.ColumnType(0) != SQLITE_INTEGER || _getInt.ColumnInt64(0) != IntKind ||
            _getInt.ColumnType(1) != SQLITE_INTEGER) {
            return defaultValue;
        }
        return ClampToInt(_getInt.ColumnInt64(1));
    } catch (const SqliteError& error) {
        ReportFailure("read", error);
        return defaultValue;
    }
}

// An empty result can mean a missing key, a number, a failed read or a stored empty string; HasKey
// tells a missing key from a stored empty string.
std::string SqlitePreferenceStore::GetString(std::string_view key) const {
    try {
        const SqliteStatement::ResetGuard guard(_getString);
        _getString.BindText(1, key);
        if (!_getString.Step() || _getString.ColumnType(0) != SQLITE_INTEGER ||
            _getString.ColumnInt64(0) != StringKind || _getString.ColumnType(1) != SQLITE_TEXT) {
            return {};
        }
        // The text belongs to SQLite until the statement is stepped or reset, so it is copied
        // while the guard is still alive.
        return std::string(_getString.ColumnText(1));
    } catch (const SqliteError& error) {
        ReportFailure("read", error);
        return {};
    }
}

// Lets SqliteError out, unlike SetInt, because Commit needs it to abandon the whole transaction.
// Outside a transaction the statement commits by itself.
void SqlitePreferenceStore::WriteInt(std::string_view key, int value) {
    const SqliteStatement::ResetGuard guard(_setInt);
    _setInt.BindText(1, key);
    _setInt.BindInt64(2, value);
    _setInt.BindInt64(3, IntKind);
    _setInt.Step();
}

void SqlitePreferenceStore::WriteString(std::string_view key, std::string_view value) {
    const SqliteStatement::ResetGuard guard(_setString);
    _setString.BindText(1, key);
    _setString.BindText(2, value);
    _setString.BindInt64(3, StringKind);
    _setString.Step();
}

// A failure is only logged and the key keeps its old value; a caller that must know uses Commit.
void SqlitePreferenceStore::SetInt(std::string_view key, int value) {
    try {
        WriteInt(key, value);
    } catch (const SqliteError& error) {
        ReportFailure("save", error);
    }
}

void SqlitePreferenceStore::SetString(std::string_view key, std::string_view value) {
    try {
        WriteString(key, value);
    } catch (const SqliteError& error) {
        ReportFailure("save", error);
    }
}

bool SqlitePreferenceStore::Commit(const PreferenceChanges& changes) {
    try {
        // IMMEDIATE takes the write lock at once, so a lock held elsewhere shows before any value
        // is written. If this fails, the inner block is not entered and there is nothing to roll
        // back.
        _database->Execute("BEGIN IMMEDIATE");
        try {
            // Written in order, so coins = 5 followed by coins = 3 leaves 3. An empty list commits
            // nothing and still returns true.
            for (const auto& [key, value] : changes.Writes()) {
                if (const int* number = std::get_if<int>(&value)) {
                    WriteInt(key, *number);
                } else {
                    WriteString(key, std::get<std::string>(value));
                }
            }
            _database->Execute("COMMIT");
        } catch (const SqliteError&) {
            // A failed COMMIT can leave the transaction open; nothing of it may reach the file later.
            if (sqlite3_get_autocommit(_database->Handle()) == 0) {
                // Run without Execute so that a failing rollback cannot replace the error about to
                // be rethrown.
                sqlite3_exec(_database->Handle(), "ROLLBACK", nullptr, nullptr, nullptr);
            }
            throw;
        }
        return true;
    } catch (const SqliteError& error) {
        ReportFailure("save", error);
        return false;
    }
}

std::vector<PreferenceStore::Entry> SqlitePreferenceStore::Entries() const {
    std::vector<Entry> entries;
    try {
        SqliteStatement rows(
            *_database,
            "SELECT key, kind, int_value, str_value FROM prefs WHERE typeof(key) = 'text' ORDER BY key");
        while (rows.Step()) {
            // Rows that the typed reads would not return are left out here too.
            const std::int64_t kind = rows.ColumnType(1) == SQLITE_INTEGER ? rows.ColumnInt64(1) : 0;
            if (kind == IntKind && rows.ColumnType(2) == SQLITE_INTEGER) {
                entries.emplace_back(std::string(rows.ColumnText(0)), ClampToInt(rows.ColumnInt64(2)));
            } else if (kind == StringKind && rows.ColumnType(3) == SQLITE_TEXT) {
                entries.emplace_back(std::string(rows.ColumnText(0)), std::string(rows.ColumnText(3)));
            }
        }
    } catch (const SqliteError& error) {
        // The rows gathered before the failure are still returned.
        ReportFailure("read", error);
    }
    return entries;
}

} // namespace Engine
