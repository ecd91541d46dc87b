#pragma once

#include <functional>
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

    // Runs after every transaction committed to the write-ahead log, so that a copy kept elsewhere
    // can follow (the browser build saves the files to IndexedDB). The listener must not throw.
    void SetCommitListener(std::function<void()> listener);

    sqlite3* Handle() const { return _handle; }
    [[noreturn]] void Fail(int code) const;

private:
    // SQLite's own checkpoint after this many log pages, which a commit listener would replace.
    static constexpr int CheckpointPages = 1000;
    static int AfterCommit(void* database, sqlite3* handle, const char* name, int pages);

    sqlite3* _handle = nullptr;
    std::function<void()> _commitListener;
};

} // namespace Engine
