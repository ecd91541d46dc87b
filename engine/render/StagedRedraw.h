#pragma once

#include "engine/render/DisplayList.h"

#include <SDL_rect.h>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Engine {

// A redraw too long for one frame (a new scene, a page opening over the whole screen), spread over
// the next few: its rectangles cut into horizontal bands, replayed one band a frame into an output
// that keeps its pixels, and shown only once all are drawn. How many bands comes from an estimate
// of the list's cost, never from a clock, so the same list is always cut the same way.
class StagedRedraw {
public:
    // The estimate's unit is a pixel copied opaque; blending, stretching and tinting cost more.
    // Only a redraw over this is spread (a new scene or a page over the whole screen: 10-20 million;
    // a frame of balls rolling while the cards blink: 2-7 million, which must keep every frame), in
    // bands of about this much each: 2-3 ms of software drawing here.
    static constexpr std::uint64_t SpreadOver = 8'000'000;
    static constexpr std::uint64_t BudgetPerBand = 5'000'000;
    static constexpr std::size_t MostBands = 4;
    // A new scene's first frame also makes its pictures and texts (2-3 ms for the game scene's):
    // its redraw is spread from half that cost on, in bands of half the size.
    static constexpr std::uint64_t NewSceneSpreadOver = SpreadOver / 2;
    static constexpr std::uint64_t NewSceneBudgetPerBand = BudgetPerBand / 2;

    // What replaying the list where it changed costs, counting only what is not hidden under a
    // covering opaque draw (as the replay does).
    static std::uint64_t CostOf(const DisplayList& list, const std::vector<SDL_Rect>& changed);

    // Cuts the changed rectangles into bands when their cost is over the budget (a new scene's
    // first frame's: the smaller one), and returns the first band's (all of them when one band does).
    std::vector<SDL_Rect> Begin(const DisplayList& list, const std::vector<SDL_Rect>& changed,
                                int outputHeight, bool newScene = false);
    // Whether bands are still to be drawn: the output holds a partial frame.
    bool Staging() const { return _next < _bands.size(); }
    // The next band's rectangles.
    std::vector<SDL_Rect> Next();
    // Forgets the bands left (the output is redrawn in full next).
    void Abandon() { _next = _bands.size(); }

private:
    std::vector<std::vector<SDL_Rect>> _bands;
    std::size_t _next = 0;
};

} // namespace Engine
