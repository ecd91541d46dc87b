#pragma once

#include <memory>
#include <string>

namespace Engine {

class SqliteDatabase;
class SqliteError;

// What a file must be before the preference store trusts it. Every check raises SqliteError; its
// code tells a failing environment (a file that cannot be written, a full disk, a blocked
// companion, a lock) from damage (anything else: the file itself is wrong).
class SqliteStoreChecks {
public:
    static constexpr const char* CreateTable =
        "CREATE TABLE prefs(key TEXT PRIMARY KEY, int_value INTEGER, str_value TEXT, kind INTEGER)";

    static bool IsDamage(const SqliteError& error);
    static bool IsLock(const SqliteError& error);

    // Before SQLite sees the path: a device, a folder or a companion file that is not a plain
    // file is never opened, and a file that plainly is not a database is damage.
    static void CheckPath(const std::string& path);
    static void CheckIntegrity(SqliteDatabase& database);
    // True when the prefs table is there. Anything but the store's own table (other tables,
    // triggers, views, indexes, a table of another shape or with constraints) is damage.
    static bool CheckShape(SqliteDatabase& database);
    // A read-only file, a -wal that cannot be written or a full disk would fail every save of the
    // session.
    static void CheckWritable(SqliteDatabase& database, const std::string& path);
    // Whether the disk that holds the path has room for a save of a few pages (true when that
    // cannot be told).
    static bool HasRoomBeside(const std::string& path);

    // The file opened for reading only, checked; with the companions ignored when they are in the
    // way. Raises the first failure when it cannot be read at all.
    static std::unique_ptr<SqliteDatabase> OpenReadOnly(const std::string& path);
};

} // namespace Engine
