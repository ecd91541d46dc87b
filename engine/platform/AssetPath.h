#pragma once

#include <string>
#include <string_view>

namespace Engine {

// Finds a file that ships in the build's assets folder: $BINGO_ASSETS first, then "../assets" and
// "assets" beside the executable.
class AssetPath {
public:
    // The full path of an existing file, or an empty string.
    static std::string Find(std::string_view fileName);
};

} // namespace Engine
