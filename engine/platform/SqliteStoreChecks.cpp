#include "engine/platform/SqliteStoreChecks.h"

#include "engine/platform/SqliteDatabase.h"
#include "engine/platform/SqliteError.h"
#include "engine/platform/SqliteStatement.h"

#include <array>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sqlite3.h>
#include <string_view>

namespace Engine {

namespace {

// Every database starts with this, and holds at least one page of the smallest size.
constexpr std::string_view Magic{"SQLite format 3\0", 16};
constexpr std::size_t MinimumFileSize = 512;
// The header's write and read format versions: 1 (rollback journal) and 2 (WAL) are all there is.
constexpr std::size_t WriteVersionOffset = 18;
constexpr std::size_t ReadVersionOffset = 19;
constexpr unsigned char NewestFormat = 2;
// Room for a save of a few pages in the -wal.
constexpr std::uintmax_t MinimumFreeSpace = 64 * 1024;
constexpr std::array<const char*, 3> Companions{"-wal", "-shm", "-journal"};
// SQLite makes this index for the primary key; it comes and goes with the table.
constexpr std::string_view PrimaryKeyIndex = "sqlite_autoindex_prefs_1";

bool IsPlainFileOrAbsent(const std::string& path) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    return !std::filesystem::exists(status) || std::filesystem::is_regular_file(status);
}

bool CompanionsInTheWay(const std::string& path) {
    for (const char* suffix : Companions) {
        if (!IsPlainFileOrAbsent(path + suffix)) {
            return true;
        }
    }
    return false;
}

// A device or a folder is never handed to SQLite: it would write its companions beside a device.
void CheckFileKind(const std::string& path) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (std::filesystem::is_directory(status)) {
        throw SqliteError(SQLITE_CANTOPEN, "it is a folder");
    }
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        throw SqliteError(SQLITE_CANTOPEN, "it is not a regular file");
    }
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
    // A newer format opens read-only at best: every save would fail all session long.
    if (static_cast<unsigned char>(start[WriteVersionOffset]) > NewestFormat ||
        static_cast<unsigned char>(start[ReadVersionOffset]) > NewestFormat) {
        throw SqliteError(SQLITE_NOTADB, "its file format is newer than this game's");
    }
}

// SQLite's file: address for a path, every byte that could mean something there escaped.
std::string ImmutableUri(const std::string& path) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (const char c : path) {
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) != 0 || c == '/' || c == '.' || c == '-' || c == '_') {
            uri += c;
        } else {
            uri += '%';
            uri += Hex[byte >> 4];
            uri += Hex[byte & 0xfU];
        }
    }
    return uri + "?mode=ro&immutable=1";
}

} // namespace

bool SqliteStoreChecks::IsDamage(const SqliteError& error) {
    // What the machine does to a file; anything else comes from what the file holds.
    switch (error.Code()) {
    case SQLITE_CANTOPEN:
    case SQLITE_READONLY:
    case SQLITE_IOERR:
    case SQLITE_FULL:
    case SQLITE_PERM:
    case SQLITE_AUTH:
    case SQLITE_NOMEM:
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return false;
    default:
        return true;
    }
}

bool SqliteStoreChecks::IsLock(const SqliteError& error) {
    return error.Code() == SQLITE_BUSY || error.Code() == SQLITE_LOCKED;
}

void SqliteStoreChecks::CheckPath(const std::string& path) {
    CheckFileKind(path);
    for (const char* suffix : Companions) {
        if (!IsPlainFileOrAbsent(path + suffix)) {
            throw SqliteError(SQLITE_CANTOPEN, std::string("its ") + suffix + " file is not a regular file");
        }
    }
    CheckHeader(path);
}

void SqliteStoreChecks::CheckIntegrity(SqliteDatabase& database) {
    SqliteStatement check(database, "PRAGMA integrity_check");
    if (!check.Step() || check.ColumnText(0) != "ok") {
        throw SqliteError(SQLITE_CORRUPT, "it fails its integrity check");
    }
}

bool SqliteStoreChecks::CheckShape(SqliteDatabase& database) {
    SqliteStatement objects(database, "SELECT type, name, sql FROM sqlite_master");
    bool hasPrefs = false;
    bool hasOthers = false;
    while (objects.Step()) {
        const std::string_view type = objects.ColumnText(0);
        const std::string_view name = objects.ColumnText(1);
        if (type == "table" && name == "prefs" && objects.ColumnText(2) == CreateTable) {
            hasPrefs = true;
        } else if (!(type == "index" && name == PrimaryKeyIndex && objects.ColumnType(2) == SQLITE_NULL)) {
            hasOthers = true;
        }
    }
    if (hasOthers) {
        throw SqliteError(SQLITE_CORRUPT, "its tables are not a preference store");
    }
    return hasPrefs;
}

void SqliteStoreChecks::CheckWritable(SqliteDatabase& database, const std::string& path) {
    if (sqlite3_db_readonly(database.Handle(), "main") == 1) {
        throw SqliteError(SQLITE_READONLY, "the file cannot be written");
    }
    // A store whose file is there opens without writing a byte; only its first save would find a
    // full disk, and every one after it.
    if (!HasRoomBeside(path)) {
        throw SqliteError(SQLITE_FULL, "the disk is full");
    }
    // Takes the write lock, which a -wal opened read-only refuses; nothing is written.
    database.Execute("BEGIN IMMEDIATE");
    database.Execute("COMMIT");
}

bool SqliteStoreChecks::HasRoomBeside(const std::string& path) {
    std::error_code error;
    const std::filesystem::space_info space =
        std::filesystem::space(std::filesystem::absolute(path, error).parent_path(), error);
    return error || space.available >= MinimumFreeSpace;
}

std::unique_ptr<SqliteDatabase> SqliteStoreChecks::OpenReadOnly(const std::string& path) {
    CheckFileKind(path);
    CheckHeader(path);
    const auto open = [](const std::string& name, int flags) {
        auto database =
            std::make_unique<SqliteDatabase>(name, flags | SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX);
        database->SetCheckpointOnClose(false);
        // Before the first read, so that a -wal is indexed in our memory and no -shm is made.
        database->Execute("PRAGMA locking_mode=EXCLUSIVE");
        CheckIntegrity(*database);
        CheckShape(*database);
        return database;
    };
    if (!CompanionsInTheWay(path)) {
        try {
            return open(path, 0);
        } catch (const SqliteError& error) {
            if (IsDamage(error) || IsLock(error)) {
                throw;
            }
        }
    }
    // The main file alone, as it was at its last checkpoint: the -wal cannot be read.
    return open(ImmutableUri(path), SQLITE_OPEN_URI);
}

} // namespace Engine
