/*
 * Opens, configures and closes one SQLite connection, turning a failed open or Execute into a
 * SqliteError with the primary result code. With a commit listener set, AfterCommit takes over the
 * checkpoints SQLite would otherwise run by itself.
 */
#include "engine/platform/SqliteDatabase.h"

#include "engine/platform/SqliteError.h"

#include <sqlite3.h>

namespace Engine {

SqliteDatabase::SqliteDatabase(const std::string& path, int flags) {
    const int code = sqlite3_open_v2(path.c_str(), &_handle, flags, nullptr);
    if (code != SQLITE_OK) {
        // SQLite hands out a connection even when opening fails; it carries the message.
        const std::string message = _handle != nullptr ? sqlite3_errmsg(_handle) : sqlite3_errstr(code);
        // Closed by hand because the destructor does not run when a constructor throws. The
        // message was copied first, as its text belongs to the connection.
        sqlite3_close_v2(_handle);
        _handle = nullptr;
        // The low byte is the primary code: 1544 (SQLITE_READONLY_DIRECTORY) becomes 8
        // (SQLITE_READONLY).
        throw SqliteError(code & 0xff, message);
    }
    sqlite3_extended_result_codes(_handle, 0);
}

SqliteDatabase::~SqliteDatabase() {
    sqlite3_close_v2(_handle);
}

void SqliteDatabase::Execute(const char* sql) {
    const int code = sqlite3_exec(_handle, sql, nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) {
        Fail(code);
    }
}

void SqliteDatabase::SetBusyTimeout(int milliseconds) {
    sqlite3_busy_timeout(_handle, milliseconds);
}

void SqliteDatabase::SetCheckpointOnClose(bool enabled) {
    // SQLite's switch has the opposite sense, so enabled passes 0.
    sqlite3_db_config(_handle, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, enabled ? 0 : 1, nullptr);
}

void SqliteDatabase::SetCommitListener(std::function<void()> listener) {
    _commitListener = std::move(listener);
    if (_commitListener)
        sqlite3_wal_hook(_handle, &SqliteDatabase::AfterCommit, this);
    else
        sqlite3_wal_autocheckpoint(_handle, CheckpointPages);
}

int SqliteDatabase::AfterCommit(void* database, sqlite3* handle, const char* name, int pages) {
    if (pages >= CheckpointPages)
        sqlite3_wal_checkpoint_v2(handle, name, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    // Called after the checkpoint, so the listener sees the files as the checkpoint left them.
    static_cast<SqliteDatabase*>(database)->_commitListener();
    return SQLITE_OK;
}

void SqliteDatabase::Fail(int code) const {
    throw SqliteError(code & 0xff, sqlite3_errmsg(_handle));
}

} // namespace Engine
