#pragma once

#include <stdexcept>
#include <string>

namespace Engine {

// A failed SQLite call: the primary result code (SQLITE_BUSY, SQLITE_NOTADB, ...) and SQLite's message.
class SqliteError : public std::runtime_error {
public:
    SqliteError(int code, const std::string& message) : std::runtime_error(message), _code(code) {}

    int Code() const { return _code; }

private:
    int _code;
};

} // namespace Engine
