#pragma once

#include "engine/render/DisplayList.h"

#include <SDL_rect.h>
#include <cstddef>
#include <vector>

namespace Engine {

// Where two frames, given as their ordered lists of draws, can differ. A pixel shows the same in
// both when the draws that cover it are the same, in the same order; so a draw kept from the last
// frame (same place, same look, same order relative to the other kept ones) changes nothing, and
// every other draw of either frame marks its rectangle changed. A draw that appears or goes marks
// only itself, not everything drawn after it.
class FrameDiff {
public:
    // One draw on the output: where, a hash of what, and whether it paints every pixel of its
    // rectangle over whatever was there.
    struct Record {
        SDL_Rect rect;
        std::size_t key;
        bool opaque = false;
        // A draw whose pixels changed only inside `inside` since it had the key `keyBefore` (0: none).
        std::size_t keyBefore = 0;
        SDL_Rect inside{};
        bool operator==(const Record& other) const {
            return key == other.key && SDL_RectEquals(&rect, &other.rect);
        }
    };

    // More rectangles than this are redrawn as their bounds: past it, clipping every draw to each
    // one costs more than the pixels saved.
    static constexpr std::size_t MostRectangles = 256;

    // The records of a prepared list's draws, each narrowed to its clip (a draw clipped away has none).
    static void RecordsOf(const DisplayList& list, std::vector<Record>& records);
    // One draw's record; false when it is clipped away.
    static bool RecordOf(const Draw& draw, Record& record);
    // Which draws of each frame are kept from the last: each draw of this frame keeps the first equal
    // draw of the last frame after the previous kept one, so the kept ones are in the same order.
    // Given `changedInside`, a draw of this frame that was that draw with its key before a change
    // inside it takes its place too, and is marked there (not kept: it changed, but only inside).
    static void Match(const std::vector<Record>& before, const std::vector<Record>& now,
                      std::vector<bool>& keptBefore, std::vector<bool>& keptNow,
                      std::vector<bool>* changedInside = nullptr);
    // The changed rectangles, overlapping ones merged into their union; a draw that changed only
    // inside marks only that.
    static std::vector<SDL_Rect> Changed(const std::vector<Record>& before, const std::vector<Record>& now);
    // Merges overlapping rectangles until none overlap; more than MostRectangles become their bounds.
    static void Merge(std::vector<SDL_Rect>& rects);
};

} // namespace Engine
