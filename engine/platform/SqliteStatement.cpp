/*
 * Runs one SQL statement through SQLite's C interface. A use binds parameters, calls Step, reads
 * columns while it returns true, and ends with Reset before the next binding. Failing codes from
 * preparing, binding and stepping go to the database's Fail, and Step relies on that call not
 * returning.
 */
#include "engine/platform/SqliteStatement.h"

#include "engine/platform/SqliteDatabase.h"

#include <sqlite3.h>

namespace Engine {

SqliteStatement::SqliteStatement(SqliteDatabase& database, std::string_view sql) : _database(database) {
    // The length is passed, so the SQL needs no terminating null. The persistent flag tells SQLite
    // that the statement will be kept and reused.
    const int code = sqlite3_prepare_v3(database.Handle(), sql.data(), static_cast<int>(sql.size()),
                                        SQLITE_PREPARE_PERSISTENT, &_statement, nullptr);
    if (code != SQLITE_OK) {
        database.Fail(code);
    }
}

SqliteStatement::~SqliteStatement() {
    sqlite3_finalize(_statement);
}

void SqliteStatement::BindText(int index, std::string_view text) {
    // A null pointer would bind SQL NULL, so an empty text still points somewhere.
    const char* data = text.data() != nullptr ? text.data() : "";
    const int code = sqlite3_bind_text64(_statement, index, data, text.size(), SQLITE_STATIC, SQLITE_UTF8);
    if (code != SQLITE_OK) {
        _database.Fail(code);
    }
}

void SqliteStatement::BindInt64(int index, std::int64_t value) {
    const int code = sqlite3_bind_int64(_statement, index, value);
    if (code != SQLITE_OK) {
        _database.Fail(code);
    }
}

bool SqliteStatement::Step() {
    const int code = sqlite3_step(_statement);
    if (code == SQLITE_ROW) {
        return true;
    }
    if (code == SQLITE_DONE) {
        return false;
    }
    _database.Fail(code);
}

void SqliteStatement::Reset() noexcept {
    // The returned code only repeats a failure Step already reported. Resetting keeps the
    // bindings, so they are cleared separately.
    sqlite3_reset(_statement);
    sqlite3_clear_bindings(_statement);
}

int SqliteStatement::ColumnType(int column) const {
    return sqlite3_column_type(_statement, column);
}

std::int64_t SqliteStatement::ColumnInt64(int column) const {
    return sqlite3_column_int64(_statement, column);
}

std::string_view SqliteStatement::ColumnText(int column) const {
    // Fetched before the byte count: this call may convert the value to UTF-8, and the count must
    // be of the converted text.
    const unsigned char* text = sqlite3_column_text(_statement, column);
    if (text == nullptr) {
        return {};
    }
    return {reinterpret_cast<const char*>(text),
            static_cast<std::size_t>(sqlite3_column_bytes(_statement, column))};
}

} // namespace Engine
