#pragma once

#include <cstdint>

namespace Engine {

// What the renderer did, for tests and benchmarks.
struct RenderStats {
    std::uint64_t framesDrawn = 0;
    std::uint64_t drawCalls = 0;      // in the last frame
    std::uint64_t objectsVisited = 0; // in the last frame
    std::uint64_t layersDrawn = 0;    // cached groups drawn into their textures, in all frames
    std::uint64_t pixelsRedrawn = 0;  // in the last frame (all of them unless only changes are redrawn)
    std::uint64_t pixelsCleared = 0;  // in the last frame: those of it no opaque first draw covers
};

} // namespace Engine
