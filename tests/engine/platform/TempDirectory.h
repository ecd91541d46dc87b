/*
 * Gives a test a private directory whose lifetime is tied to one object.
 */
#pragma once

#include <filesystem>
#include <stdexcept>
#include <stdlib.h>
#include <string>
#include <string_view>

namespace Engine::Testing {

// A fresh directory under /tmp, removed with everything in it when the object dies.
class TempDirectory {
public:
    TempDirectory() {
        // mkdtemp needs the six trailing X characters and replaces them in place, so the string
        // must be writable.
        std::string pattern = "/tmp/bingo-engine-test-XXXXXX";
        if (mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("mkdtemp failed");
        }
        _path = pattern;
    }
    ~TempDirectory() {
        // The overload taking an error code reports failure without throwing, which a destructor
        // must not do.
        std::error_code error;
        std::filesystem::remove_all(_path, error);
    }
    TempDirectory(const TempDirectory&) = delete;
    TempDirectory& operator=(const TempDirectory&) = delete;

    const std::string& Path() const { return _path; }
    std::string File(std::string_view name) const { return _path + "/" + std::string(name); }

private:
    std::string _path;
};

} // namespace Engine::Testing
