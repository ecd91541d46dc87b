#pragma once

#include "engine/core/Identity.h"

namespace Quendal::App {

// The game as the platform knows it: its window title, its folder in the per-user data folder,
// the variable that may point at its assets and its font.
inline Engine::Identity GameIdentity() {
    return {.windowTitle = "Bingo",
            .organisation = "Quendal",
            .application = "Bingo",
            .assetsVariable = "BINGO_ASSETS",
            .fontFile = "Comfortaa-Bold.ttf"};
}

} // namespace Quendal::App
