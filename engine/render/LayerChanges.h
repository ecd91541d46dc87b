#pragma once

#include "engine/render/DisplayList.h"
#include "engine/render/FrameDiff.h"

#include <SDL_rect.h>
#include <cstddef>
#include <vector>

namespace Engine {

// Where a kept layer's texture must be drawn again after its list changed: the rectangles where its
// old and new draws differ, each widened to hold whole every scaled copy it touches. SDL's software
// renderer crops a scaled copy from the clip rounded to source pixels, so a scaled copy drawn in part
// would not take the pixels it takes whole; unscaled copies and fills are exact under any clip.
class LayerChanges {
public:
    // Past this share of the texture, the clipped passes cost more than drawing it all.
    static constexpr double MostShare = 0.5;

    // Everything a draw puts on its target.
    static std::size_t Hash(const Draw& draw);
    // Where and how it is put there, whatever its texture holds.
    static std::size_t Placed(const Draw& draw);
    // Whether the draw of a command, its texture made again, puts the same pixels there.
    static bool SameWhenMadeAgain(const DrawCommand& command, const Draw& draw);
    // The list's draws, each narrowed to its clip and keyed by all it paints (an exact picture or
    // text by its command, not its texture).
    static void RecordsOf(const DisplayList& list, std::vector<FrameDiff::Record>& records);
    // The rectangles inside width x height to draw again, given the records the texture was drawn
    // from and those of its list now; false when the texture is better drawn whole.
    static bool Find(const std::vector<FrameDiff::Record>& before, const std::vector<FrameDiff::Record>& now,
                     const DisplayList& list, int width, int height, std::vector<SDL_Rect>& changed);
    // A copy that does not put its source's pixels one for one (or through a flip's temporary).
    static bool Scaled(const Draw& draw);
};

} // namespace Engine
