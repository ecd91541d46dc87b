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
    std::uint64_t freedReturns = 0;   // times the heap's freed pages were handed back, in all frames

    // The pixels of the layers' drawings, in all frames (a kept layer's: only where it changed).
    std::uint64_t layerPixelsDrawn = 0;
    // Pictures and texts the last frame made itself (not those made ahead of it).
    std::uint64_t picturesMade = 0;
    std::uint64_t textsMade = 0;
    // Where the last drawn frame's time went, in seconds, pass by pass; `ahead` is the making ahead
    // after it (--measure prints the slowest frames').
    struct Spans {
        double refine = 0; // fonts closed, refined pictures put in place
        double record = 0;
        double make = 0; // the pictures and texts made together, and those shown later noted
        double resolve = 0;
        double layers = 0;
        double replay = 0;
        double ahead = 0;
    };
    Spans spans;
};

} // namespace Engine
