/*
 * Spreads a costly redraw over several steps. Begin estimates the cost of the changed rectangles
 * from the display list and either returns them all at once or cuts them into horizontal bands and
 * returns the first. Next then hands out the remaining bands in order, top to bottom. Both work on
 * _bands and _next, so calling Begin again discards bands not yet handed out.
 */
#include "engine/render/StagedRedraw.h"

#include "engine/render/ListReplayer.h"

#include <algorithm>

namespace Engine {

namespace {
// Relative costs per pixel in SDL's software drawing: an opaque copy is a row copy, a blended one
// multiplies every channel, a tinted or fractional one also converts, a stretched one is scaled
// into a scratch first.
std::uint64_t WeightOf(const Draw& draw) {
    switch (draw.kind) {
    case Draw::Kind::Fill:
        return 2;
    case Draw::Kind::CopyFractional:
        return 5;
    case Draw::Kind::Copy:
    case Draw::Kind::Group:
        if (draw.blend == SDL_BLENDMODE_NONE)
            return draw.stretch ? 3 : 1;
        return draw.stretch ? 6 : 4;
    }
    return 4;
}
} // namespace

std::uint64_t StagedRedraw::CostOf(const DisplayList& list, const std::vector<SDL_Rect>& changed) {
    std::uint64_t cost = 0;
    for (const SDL_Rect& rect : changed) {
        const std::size_t covering = ListReplayer::LastCovering(list, rect);
        // Draws below the last one covering the rectangle are hidden and cost nothing; an index
        // equal to the list's size means none covers it, so counting starts at the bottom.
        for (std::size_t i = covering == list.draws.size() ? 0 : covering; i < list.draws.size(); ++i) {
            const Draw& draw = list.draws[i];
            SDL_Rect area;
            if (!SDL_IntersectRect(&rect, &draw.bounds, &area))
                continue;
            if (draw.clip.active) {
                const SDL_Rect own = draw.clip.Pixels();
                if (!SDL_IntersectRect(&area, &own, &area))
                    continue;
            }
            // Widened before multiplying so large areas don't overflow int. A blended, unstretched
            // 100 x 50 copy adds 5000 * 4 = 20000.
            cost += static_cast<std::uint64_t>(area.w) * static_cast<std::uint64_t>(area.h) * WeightOf(draw);
        }
    }
    return cost;
}

std::vector<SDL_Rect> StagedRedraw::Begin(const DisplayList& list, const std::vector<SDL_Rect>& changed,
                                          int outputHeight, bool newScene) {
    _bands.clear();
    _next = 0;
    const std::uint64_t cost = CostOf(list, changed);
    const std::uint64_t over = newScene ? NewSceneSpreadOver : SpreadOver;
    const std::uint64_t budget = newScene ? NewSceneBudgetPerBand : BudgetPerBand;
    // Rounds up, so a cost of 10 with a budget of 4 gives 3 bands, capped at MostBands.
    const std::size_t count =
        cost <= over ? 1 : std::min<std::size_t>(MostBands, (cost + budget - 1) / budget);
    if (count <= 1 || outputHeight <= 0)
        return changed;
    // Bands of equal height over the output; each rectangle cut along their edges.
    for (std::size_t band = 0; band < count; ++band) {
        // Each band's bottom is computed like the next one's top, leaving no gap or overlap: 100
        // rows in 3 bands split at 33 and 66.
        const int top = static_cast<int>(static_cast<std::size_t>(outputHeight) * band / count);
        const int bottom = static_cast<int>(static_cast<std::size_t>(outputHeight) * (band + 1) / count);
        const SDL_Rect stripe{-(1 << 28), top, 1 << 29, bottom - top};
        std::vector<SDL_Rect> rects;
        for (const SDL_Rect& rect : changed) {
            SDL_Rect part;
            if (SDL_IntersectRect(&rect, &stripe, &part))
                rects.push_back(part);
        }
        // Bands without changes are left out, so no step is spent on them and there may be fewer
        // than count.
        if (!rects.empty())
            _bands.push_back(std::move(rects));
    }
    return Next();
}

std::vector<SDL_Rect> StagedRedraw::Next() {
    if (!Staging())
        return {};
    // The band is moved out and _next advances past it, so each is handed out once.
    return std::move(_bands[_next++]);
}

} // namespace Engine
