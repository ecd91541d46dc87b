#include "engine/platform/AssetPath.h"

#include <SDL.h>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace Engine {

std::string AssetPath::Find(std::string_view fileName) {
    std::vector<std::filesystem::path> folders;
    if (const char* overridden = std::getenv("BINGO_ASSETS"); overridden && *overridden)
        folders.emplace_back(overridden);
    if (char* base = SDL_GetBasePath()) {
        const std::filesystem::path executableFolder(base);
        SDL_free(base);
        folders.push_back(executableFolder / ".." / "assets");
        folders.push_back(executableFolder / "assets");
    }
    for (const auto& folder : folders) {
        std::error_code error;
        const auto candidate = folder / fileName;
        if (std::filesystem::is_regular_file(candidate, error))
            return candidate.lexically_normal().string();
    }
    return {};
}

} // namespace Engine
