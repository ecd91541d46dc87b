#include "engine/platform/SqliteFileMover.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#if defined(__linux__)
#include <fcntl.h>
#endif

namespace Engine {

namespace {

// The companions go first: a damaged file left behind is found again on the next start, while a
// stale -wal or -journal left beside a fresh database would be replayed into it.
constexpr std::array<const char*, 4> Suffixes{"-wal", "-shm", "-journal", ""};
constexpr int MaxAttempts = 1000;

bool Exists(const std::string& path) {
    std::error_code error;
    return std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

std::string UtcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
#if defined(_WIN32)
    gmtime_s(&parts, &now);
#else
    gmtime_r(&now, &parts);
#endif
    std::array<char, 32> text{};
    std::strftime(text.data(), text.size(), "%Y%m%d-%H%M%S", &parts);
    return text.data();
}

bool FreeName(const std::string& candidate) {
    for (const char* suffix : Suffixes) {
        if (Exists(candidate + suffix)) {
            return false;
        }
    }
    return true;
}

// False when the target exists; other failures raise.
bool RenameWithoutReplacing(const std::string& from, const std::string& to) {
#if defined(__linux__) && defined(RENAME_NOREPLACE)
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return true;
    }
    if (errno == EEXIST) {
        return false;
    }
    if (errno != EINVAL && errno != ENOSYS) {
        throw std::runtime_error("cannot rename " + from + ": " + std::generic_category().message(errno));
    }
#endif
    // Without an atomic no-replace rename, a check just before is the best available.
    if (Exists(to)) {
        return false;
    }
    std::error_code error;
    std::filesystem::rename(from, to, error);
    if (error) {
        throw std::runtime_error("cannot rename " + from + ": " + error.message());
    }
    return true;
}

} // namespace

std::string SqliteFileMover::MoveAside(const std::string& path) {
    const std::string base = path + ".damaged-" + UtcStamp();
    for (int attempt = 0; attempt < MaxAttempts; ++attempt) {
        const std::string candidate = attempt == 0 ? base : base + "-" + std::to_string(attempt);
        if (!FreeName(candidate)) {
            continue;
        }
        for (const char* suffix : Suffixes) {
            if (Exists(path + suffix) && !RenameWithoutReplacing(path + suffix, candidate + suffix)) {
                throw std::runtime_error("another program took the name " + candidate + suffix);
            }
        }
        return candidate;
    }
    throw std::runtime_error("no free name beside " + path);
}

} // namespace Engine
