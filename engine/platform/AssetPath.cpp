/*
 * Tries candidate folders in order and returns the first path that names an existing regular file.
 */
#include "engine/platform/AssetPath.h"

#include "engine/core/Context.h"

#include <SDL.h>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace Engine {

std::string AssetPath::Find(std::string_view fileName) {
    std::vector<std::filesystem::path> folders;
    const std::string& variable = Context::Current().GetIdentity().assetsVariable;
    if (const char* overridden = variable.empty() ? nullptr : std::getenv(variable.c_str());
        overridden && *overridden)
        folders.emplace_back(overridden);
    if (char* base = SDL_GetBasePath()) {
        // Copied before the buffer from SDL is freed; if SDL gives none, only the overriding
        // folder is tried.
        const std::filesystem::path executableFolder(base);
        SDL_free(base);
        folders.push_back(executableFolder / ".." / "assets");
        folders.push_back(executableFolder / "assets");
    }
    for (const auto& folder : folders) {
        std::error_code error;
        const auto candidate = folder / fileName;
        // The error_code overload turns a missing or unreadable folder into a miss instead of an
        // exception.
        if (std::filesystem::is_regular_file(candidate, error))
            return candidate.lexically_normal().string();
    }
    return {};
}

} // namespace Engine
