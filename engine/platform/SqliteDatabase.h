#pragma once

#include <string>

struct sqlite3;

namespace Engine {

// Owns one SQLite connection. Every failure is raised as SqliteError.
class SqliteDatabase {
public:
    // flags are SQLite's open flags (SQLITE_OPEN_READWRITE, ...).
    SqliteDatabase(const std::string& path, int flags);
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    // Runs statements that take no parameters; results are ignored.
    void Execute(const char* sql);
    void SetBusyTimeout(int milliseconds);
    // Off while a file is being examined, so that closing it leaves it and its -wal file as found.
    void SetCheckpointOnClose(bool enabled);

    sqlite3* Handle() const { return _handle; }
    [[noreturn]] void Fail(int code) const;

private:
    sqlite3* _handle = nullptr;
};

} // namespace Engine
