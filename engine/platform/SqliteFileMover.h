#pragma once

#include <string>

namespace Engine {

// Keeps a database that cannot be used: moves it, with its -wal, -shm and -journal files, to
// "<path>.damaged-<UTC time>[-n]" beside it. Nothing is deleted and no existing file is replaced.
class SqliteFileMover {
public:
    // Returns the new name of the main file; raises std::runtime_error when something could not move.
    static std::string MoveAside(const std::string& path);
};

} // namespace Engine
