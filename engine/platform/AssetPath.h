#pragma once

#include <string>
#include <string_view>

namespace Engine {

// Finds a file that ships in the build's assets folder: the folder named by the program's assets
// variable (its Identity) first, then "../assets" and "assets" beside the executable.
class AssetPath {
public:
    // The full path of an existing file, or an empty string.
    static std::string Find(std::string_view fileName);
};

} // namespace Engine
