#include "engine/platform/SqlitePreferenceStore.h"

#include "engine/core/Context.h"
#include "engine/core/Log.h"
#include "engine/platform/PreferenceChanges.h"
#include "engine/platform/SqliteError.h"
#include "engine/platform/SqliteFileMover.h"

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
constexpr std::int64_t StringKind = 2;

constexpr const char* CreateTable =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY, int_value INTEGER, str_value TEXT, kind INTEGER)";
constexpr const char* InMemoryNotice = "; settings and progress are kept in memory for this session";

struct Column {
    std::string_view name;
    std::int64_t primaryKey;
};
constexpr std::array<Column, 4> PrefsColumns{{{"key", 1}, {"int_value", 0}, {"str_value", 0}, {"kind", 0}}};

// Every database starts with this, and holds at least one page of the smallest size.
constexpr std::string_view Magic{"SQLite format 3\0", 16};
constexpr std::size_t MinimumFileSize = 512;

bool IsLock(int code) {
    return code == SQLITE_BUSY || code == SQLITE_LOCKED;
}

// Files that plainly are not a database are turned down before SQLite sees them: left to
// SQLite, their -journal would be taken for a hot journal and deleted.
void CheckHeader(const std::string& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        return;
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return;
    }
    std::array<char, MinimumFileSize> start{};
    file.read(start.data(), start.size());
    const auto length = static_cast<std::size_t>(file.gcount());
    if (length == 0) {
        throw SqliteError(SQLITE_NOTADB, "the file is empty");
    }
    if (length < Magic.size() || std::string_view(start.data(), Magic.size()) != Magic) {
        throw SqliteError(SQLITE_NOTADB, "the file is not a database");
    }
    if (length < start.size()) {
        throw SqliteError(SQLITE_CORRUPT, "the file is truncated");
    }
}

bool Exists(const std::string& path) {
    std::error_code error;
    return std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

bool IsDirectory(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_directory(path, error);
}

void CheckIntegrity(SqliteDatabase& database) {
    SqliteStatement check(database, "PRAGMA integrity_check");
    if (!check.Step() || check.ColumnText(0) != "ok") {
        throw SqliteError(SQLITE_CORRUPT, "it fails its integrity check");
    }
}

// A header that names a newer file format opens read-only: every save would fail all session long.
void CheckWritable(SqliteDatabase& database) {
    if (sqlite3_db_readonly(database.Handle(), "main") == 1) {
        throw SqliteError(SQLITE_READONLY, "it cannot be written");
    }
}

bool HasPrefsColumns(SqliteDatabase& database) {
    SqliteStatement columns(database, "SELECT name, pk FROM pragma_table_info('prefs') ORDER BY cid");
    for (const Column& expected : PrefsColumns) {
        if (!columns.Step() || columns.ColumnText(0) != expected.name ||
            columns.ColumnInt64(1) != expected.primaryKey) {
            return false;
        }
    }
    return !columns.Step();
}

// True when the prefs table is there; a database that holds anything else instead is not ours.
bool CheckSchema(SqliteDatabase& database) {
    SqliteStatement objects(
        database, "SELECT type, name FROM sqlite_master WHERE name NOT LIKE 'sqlite\\_%' ESCAPE '\\'");
    bool hasPrefs = false;
    bool hasOthers = false;
    while (objects.Step()) {
        if (objects.ColumnText(0) == "table" && objects.ColumnText(1) == "prefs") {
            hasPrefs = true;
        } else {
            hasOthers = true;
        }
    }
    if (hasPrefs ? !HasPrefsColumns(database) : hasOthers) {
        throw SqliteError(SQLITE_CORRUPT, "its tables are not a preference store");
    }
    return hasPrefs;
}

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

std::string SqlitePreferenceStore::DefaultPath() {
    const Identity& identity = Context::Current().GetIdentity();
    if (identity.application.empty())
        return {};
    char* folder = SDL_GetPrefPath(identity.organisation.c_str(), identity.application.c_str());
    if (folder == nullptr) {
        return {};
    }
    std::string path = std::string(folder) + "prefs.db";
    SDL_free(folder);
    return path;
}

std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::OpenFile(const std::string& path) {
    const bool inMemory = path == ":memory:";
    if (!inMemory) {
        // SQLite would take an empty file for a new database; here it means a store that lost its contents.
        CheckHeader(path);
    }
    auto database = std::make_unique<SqliteDatabase>(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE |
                                                               SQLITE_OPEN_NOMUTEX);
    database->SetBusyTimeout(BusyTimeoutMilliseconds);
    database->SetCheckpointOnClose(false);
    // Holding the file for the whole session spares every read the file-lock calls that would
    // otherwise cost several microseconds, and keeps a second copy of the game from writing beside us.
    // Set before the first read, so the write-ahead log's index lives in our memory, not in a -shm file.
    database->Execute("PRAGMA locking_mode=EXCLUSIVE");
    CheckIntegrity(*database);
    const bool hasPrefs = CheckSchema(*database);
    CheckWritable(*database);
    database->Execute("PRAGMA journal_mode=WAL");
    database->Execute("PRAGMA synchronous=FULL");
    if (!hasPrefs) {
        database->Execute(CreateTable);
    }
    database->SetCheckpointOnClose(true);
    return std::unique_ptr<SqlitePreferenceStore>(
        new SqlitePreferenceStore(std::move(database), inMemory ? std::string() : path));
}

std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::OpenInMemory() {
    return OpenFile(":memory:");
}

std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::Open(const std::string& path) {
    if (path.empty()) {
        Log::Error(std::string("Preference store: there is no per-user data folder") + InMemoryNotice);
        return OpenInMemory();
    }
    std::string problem;
    try {
        return OpenFile(path);
    } catch (const SqliteError& error) {
        // A lock is not damage: the file is left alone for the program that holds it.
        if (IsLock(error.Code())) {
            Log::Error("Preference store " + path + " is locked by another program (" + error.what() + ")" +
                       InMemoryNotice);
            return OpenInMemory();
        }
        problem = error.what();
    }
    if (!Exists(path) || IsDirectory(path)) {
        Log::Error("Preference store " + path + " cannot be created (" + problem + ")" + InMemoryNotice);
        return OpenInMemory();
    }
    std::string aside;
    try {
        aside = SqliteFileMover::MoveAside(path);
    } catch (const std::exception& error) {
        Log::Error("Preference store " + path + " is unusable (" + problem +
                   ") and could not be moved aside (" + error.what() + ")" + InMemoryNotice);
        return OpenInMemory();
    }
    try {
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

bool SqlitePreferenceStore::HasKey(std::string_view key) const {
    try {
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

std::string SqlitePreferenceStore::GetString(std::string_view key) const {
    try {
        const SqliteStatement::ResetGuard guard(_getString);
        _getString.BindText(1, key);
        if (!_getString.Step() || _getString.ColumnType(0) != SQLITE_INTEGER ||
            _getString.ColumnInt64(0) != StringKind || _getString.ColumnType(1) != SQLITE_TEXT) {
            return {};
        }
        return std::string(_getString.ColumnText(1));
    } catch (const SqliteError& error) {
        ReportFailure("read", error);
        return {};
    }
}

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
        _database->Execute("BEGIN IMMEDIATE");
        try {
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
        SqliteStatement rows(*_database, "SELECT key, kind, int_value, str_value FROM prefs ORDER BY key");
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
        ReportFailure("read", error);
    }
    return entries;
}

} // namespace Engine
