#pragma once

#include <cstdint>
#include <string_view>

struct sqlite3_stmt;

namespace Engine {

class SqliteDatabase;

// One statement, prepared once and run many times with bound parameters. Failures raise SqliteError.
class SqliteStatement {
public:
    SqliteStatement(SqliteDatabase& database, std::string_view sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    // The text is not copied: it must stay alive until Reset. Parameters count from 1.
    void BindText(int index, std::string_view text);
    void BindInt64(int index, std::int64_t value);
    // True while a result row is available; false once the statement is done.
    bool Step();
    // Ends the run and drops the bindings, which also ends the read or write it held open.
    void Reset() noexcept;

    // Columns count from 0 and are valid until the next Step or Reset.
    int ColumnType(int column) const;
    std::int64_t ColumnInt64(int column) const;
    std::string_view ColumnText(int column) const;

    // Resets the statement when a use of it ends, however it ends.
    class ResetGuard {
    public:
        explicit ResetGuard(SqliteStatement& statement) : _statement(statement) {}
        ~ResetGuard() { _statement.Reset(); }
        ResetGuard(const ResetGuard&) = delete;
        ResetGuard& operator=(const ResetGuard&) = delete;

    private:
        SqliteStatement& _statement;
    };

private:
    SqliteDatabase& _database;
    sqlite3_stmt* _statement = nullptr;
};

} // namespace Engine
