/*
 * Carries draws from a layer's last drawing over to the equal commands of its next recording. Keep
 * stores a prepared list's command keys beside its draws. Lend then compares a new list with them,
 * drops the matches that a change reaches and points the remaining commands straight into the
 * stored draws. Once that list is prepared, Reached tells whether a lent draw lies where pixels
 * must be painted again. The stored arrays are read by shared index, and commands hold pointers
 * into them, so a drawing must stay unaltered while a list borrows from it.
 */
#include "engine/render/LayerReuse.h"

#include "engine/render/DrawPreparer.h"
#include "engine/render/LayerChanges.h"

#include <unordered_map>

namespace Engine {

namespace {
void Widen(std::vector<SDL_Rect>& rects, SDL_Rect rect) {
    // Grows the rectangle on all four sides: with a margin of 8, a 10 x 10 one at (20, 20) becomes
    // 26 x 26 at (12, 12).
    rects.push_back({rect.x - LayerReuse::Margin, rect.y - LayerReuse::Margin,
                     rect.w + 2 * LayerReuse::Margin, rect.h + 2 * LayerReuse::Margin});
}

// Where a command not drawn yet may paint.
SDL_Rect CommandBounds(const DrawCommand& command) {
    switch (command.kind) {
    case DrawCommand::Kind::Fill:
        return PixelBounds({command.area.x, command.area.y, command.area.width, command.area.height});
    case DrawCommand::Kind::Text:
        return PixelBounds({command.area.x, command.area.y, command.area.width, command.area.height});
    case DrawCommand::Kind::Picture:
    case DrawCommand::Kind::Group:
        return command.rect;
    }
    return command.rect;
}

// Rectangles that only share an edge do not touch, and an empty one touches nothing.
bool Touches(const std::vector<SDL_Rect>& rects, const SDL_Rect& rect) {
    for (const SDL_Rect& other : rects)
        if (SDL_HasIntersection(&other, &rect))
            return true;
    return false;
}
} // namespace

void LayerReuse::Keep(const DisplayList& list, Drawing& drawing) {
    // Emptied before the check below, so a refused list leaves a drawing from which Lend returns 0
    // at once.
    drawing.commands.clear();
    drawing.drawEnds.clear();
    drawing.draws.clear();
    drawing.sprites.clear();
    // A list prepared another way (drawn by hand) lends nothing.
    if (list.drawEnds.size() != list.commands.size())
        return;
    for (const DrawCommand& command : list.commands) {
        drawing.commands.push_back(CommandKey(command));
        if (command.kind == DrawCommand::Kind::Picture)
            drawing.sprites.push_back(command.sprite);
    }
    // Entry i is one past the last draw of command i, so the ends and the draws are only
    // meaningful copied together.
    drawing.drawEnds = list.drawEnds;
    drawing.draws = list.draws;
}

std::size_t LayerReuse::Lend(const Drawing& drawing, DisplayList& list, int width, int height,
                             const DrawPreparer& preparer) {
    const std::size_t before = drawing.commands.size();
    if (before == 0 || drawing.drawEnds.size() != before || list.commands.empty())
        return 0;
    // Each command now keeps the first equal one of the drawing after the last kept, as the change
    // finding keeps draws: the kept ones stay in the same order.
    struct Candidates {
        std::vector<std::size_t> indices;
        std::size_t next = 0;
    };
    // Filled in ascending order, so each key's indices are sorted and its cursor only has to move
    // forward.
    std::unordered_map<std::size_t, Candidates> earlier;
    earlier.reserve(before);
    for (std::size_t i = 0; i < before; ++i)
        earlier[drawing.commands[i]].indices.push_back(i);
    // The value `before`, one past the last old index, marks a command with no match.
    std::vector<std::size_t> keptFrom(list.commands.size(), before);
    std::vector<bool> keptBefore(before, false);
    // The lowest old index still open to a match. With A B C before and B A C now, B takes 1 and
    // this becomes 2; A, at 0, is then passed over, and C takes 2.
    std::size_t after = 0;
    for (std::size_t n = 0; n < list.commands.size(); ++n) {
        const DrawCommand& command = list.commands[n];
        // A group is not matched, so its rectangle counts as changed below.
        if (command.kind == DrawCommand::Kind::Group)
            continue;
        const auto found = earlier.find(CommandKey(command));
        if (found == earlier.end())
            continue;
        Candidates& candidates = found->second;
        while (candidates.next < candidates.indices.size() && candidates.indices[candidates.next] < after)
            ++candidates.next;
        if (candidates.next == candidates.indices.size())
            continue;
        const std::size_t index = candidates.indices[candidates.next++];
        keptFrom[n] = index;
        keptBefore[index] = true;
        after = index + 1;
    }
    // The half-open range of a command's draws: ends of 2, 2, 5 give 0 to 2, an empty range, and 2
    // to 5.
    const auto drawsOf = [&drawing](std::size_t index) {
        const std::uint32_t first = index == 0 ? 0 : drawing.drawEnds[index - 1];
        return std::pair{first, drawing.drawEnds[index]};
    };
    // Where something changed: what a command no longer draws, and where a new one may draw.
    std::vector<SDL_Rect> changed;
    for (std::size_t i = 0; i < before; ++i)
        if (!keptBefore[i]) {
            const auto [first, end] = drawsOf(i);
            for (std::uint32_t d = first; d < end; ++d)
                Widen(changed, drawing.draws[d].bounds);
        }
    for (std::size_t n = 0; n < list.commands.size(); ++n)
        if (keptFrom[n] == before)
            Widen(changed, CommandBounds(list.commands[n]));
    // An unchanged command prepared again whose texture went gets a new one, which may change its
    // draws (one drawn scaled): what touches it is prepared again too.
    std::vector<bool> lends(list.commands.size(), false);
    // A matched command that made no draws has nothing to lend, yet does not count as a change.
    for (std::size_t n = 0; n < list.commands.size(); ++n)
        lends[n] = keptFrom[n] != before && drawsOf(keptFrom[n]).first < drawsOf(keptFrom[n]).second;
    // A rectangle added late in a pass can reach a command already looked at, hence another pass.
    // It ends because a command loses its loan at most once.
    for (bool spread = true; spread;) {
        spread = false;
        for (std::size_t n = 0; n < list.commands.size(); ++n) {
            if (!lends[n])
                continue;
            const auto [first, end] = drawsOf(keptFrom[n]);
            bool away = true;
            for (std::uint32_t d = first; d < end && away; ++d)
                away = !Touches(changed, drawing.draws[d].bounds);
            if (away)
                continue;
            lends[n] = false;
            bool same = true;
            for (std::uint32_t d = first; d < end && same; ++d)
                same = LayerChanges::SameWhenMadeAgain(list.commands[n], drawing.draws[d]);
            // The loan is gone either way, but the change spreads no further when the draws would
            // come out the same or the preparer answers that the command is made.
            if (same || preparer.Made(list.commands[n]))
                continue;
            spread = true;
            for (std::uint32_t d = first; d < end; ++d)
                changed.push_back(drawing.draws[d].bounds);
        }
    }
    // A layer drawn whole would be prepared in full anyway, better all together.
    const SDL_Rect texture{0, 0, width, height};
    // Overlaps are counted once per rectangle, so the sum can exceed the area really covered. On a
    // 200 x 200 texture the limit is 20000: two equal 100 x 100 rectangles just pass, a third
    // stops the lending.
    std::uint64_t pixels = 0;
    for (const SDL_Rect& rect : changed) {
        SDL_Rect inside;
        if (SDL_IntersectRect(&rect, &texture, &inside))
            pixels += static_cast<std::uint64_t>(inside.w) * static_cast<std::uint64_t>(inside.h);
    }
    if (static_cast<double>(pixels) >
        LayerChanges::MostShare * static_cast<double>(width) * static_cast<double>(height))
        return 0;
    std::size_t lent = 0;
    // Commands are first written to here, so the earlier returns leave the list as it came.
    for (std::size_t n = 0; n < list.commands.size(); ++n) {
        if (!lends[n])
            continue;
        const auto [first, end] = drawsOf(keptFrom[n]);
        list.commands[n].lent = drawing.draws.data() + first;
        list.commands[n].lentCount = end - first;
        ++lent;
    }
    return lent;
}

bool LayerReuse::Reached(const DisplayList& list, const std::vector<SDL_Rect>* changed) {
    // A null pointer makes any lent draw enough, while an empty vector is touched by none.
    for (const Draw& draw : list.draws)
        if (draw.lent && (!changed || Touches(*changed, draw.bounds)))
            return true;
    return false;
}

} // namespace Engine
