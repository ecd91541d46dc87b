#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Engine {

// What the sprite and text caches each keep of what no frame uses. A game's whole session reuses
// no more of a larger budget (1 MB made as many pictures and texts), and each such megabyte stays
// resident at the session's peak.
constexpr std::size_t UnusedBytesKept = 256 * 1024;

// Texture caches keep what the frame just drawn did not use only up to a number of bytes, the
// longest unused going first: a growing tween or a running counter leaves a texture behind in
// every frame, which waiting for each to age would let pile up. Entries held (pictures of a page
// shown later, kept ready) stay. `Map` maps keys to entries with `lastUsed` and `heldUntil` frames;
// `bytesOf` tells an entry's bytes. `frame` is the frame about to start.
template <class Map, class BytesOf>
void TrimUnused(Map& entries, std::uint64_t frame, std::size_t keptBytes, BytesOf bytesOf) {
    std::vector<typename Map::iterator> unused;
    std::size_t bytes = 0;
    for (auto it = entries.begin(); it != entries.end(); ++it)
        if (it->second.lastUsed + 1 < frame && it->second.heldUntil < frame) {
            unused.push_back(it);
            bytes += bytesOf(it->second);
        }
    if (bytes <= keptBytes)
        return;
    std::sort(unused.begin(), unused.end(),
              [](const auto& a, const auto& b) { return a->second.lastUsed < b->second.lastUsed; });
    for (const auto& it : unused) {
        if (bytes <= keptBytes)
            break;
        bytes -= bytesOf(it->second);
        entries.erase(it);
    }
}

} // namespace Engine
