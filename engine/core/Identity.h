#pragma once

#include <string>

namespace Engine {

// Who the program is, as the platform sees it: the engine names no game, so the program says.
struct Identity {
    std::string windowTitle;
    // SDL_GetPrefPath's two folder names.
    std::string organisation;
    std::string application;
    // The environment variable that may name the assets folder ("" when there is none).
    std::string assetsVariable;
    std::string fontFile;
};

} // namespace Engine
