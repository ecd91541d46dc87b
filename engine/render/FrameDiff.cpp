/*
 * Turns the draws of two frames into the rectangles where their pixels can differ. RecordOf
 * reduces a draw to a clipped rectangle and a key, Match pairs the records of both frames in
 * drawing order, and Changed collects the rectangles left unpaired and has Merge join them.
 * Nothing is stored between calls, so the caller keeps the last frame's records.
 */
#include "engine/render/FrameDiff.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace Engine {

namespace {
// Mixes just the fields that operator== compares. A field added here but not there would put equal
// records in different buckets, and Match would miss them.
std::size_t HashOf(const FrameDiff::Record& record) {
    std::size_t seed = record.key;
    for (const int value : {record.rect.x, record.rect.y, record.rect.w, record.rect.h})
        seed ^= static_cast<std::size_t>(value) + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
    return seed;
}
} // namespace

void FrameDiff::RecordsOf(const DisplayList& list, std::vector<Record>& records) {
    for (const Draw& draw : list.draws) {
        Record record;
        if (RecordOf(draw, record))
            records.push_back(record);
    }
}

bool FrameDiff::RecordOf(const Draw& draw, Record& record) {
    SDL_Rect rect = draw.bounds;
    if (draw.clip.active) {
        const Rect clipped = IntersectRects({static_cast<float>(rect.x), static_cast<float>(rect.y),
                                             static_cast<float>(rect.w), static_cast<float>(rect.h)},
                                            draw.clip.pixels);
        if (clipped.width <= 0 || clipped.height <= 0)
            return false;
        // The extra pixel makes up for flooring the left edge: x 10.6 with width 5.6 ends at 16.2,
        // but 10 + 6 stops at 16. With one more the rectangle reaches 17 and covers the last,
        // partly covered pixel.
        rect = {static_cast<int>(std::floor(clipped.x)), static_cast<int>(std::floor(clipped.y)),
                static_cast<int>(std::ceil(clipped.width)) + 1,
                static_cast<int>(std::ceil(clipped.height)) + 1};
    }
    // A clipped draw may leave edge pixels of its widened rectangle unpainted, so it does not
    // count as opaque.
    record = {rect, draw.key, draw.opaque && !draw.clip.active};
    if (draw.keyBefore != 0) {
        record.keyBefore = draw.keyBefore;
        // What changed inside and is clipped away changed nothing.
        if (!SDL_IntersectRect(&draw.changedInside, &rect, &record.inside))
            record.inside = {};
    }
    return true;
}

void FrameDiff::Match(const std::vector<Record>& before, const std::vector<Record>& now,
                      std::vector<bool>& keptBefore, std::vector<bool>& keptNow,
                      std::vector<bool>* changedInside) {
    // The last frame's draws by what they are, each list in drawing order with a cursor past the
    // ones already matched or passed over.
    struct Candidates {
        std::vector<std::size_t> indices;
        std::size_t next = 0;
    };
    std::unordered_map<std::size_t, Candidates> earlier;
    earlier.reserve(before.size());
    for (std::size_t i = 0; i < before.size(); ++i)
        earlier[HashOf(before[i])].indices.push_back(i);

    keptBefore.assign(before.size(), false);
    keptNow.assign(now.size(), false);
    if (changedInside)
        changedInside->assign(now.size(), false);
    std::size_t after = 0; // the index past the last kept draw of the last frame
    // The first draw of the last frame equal to `wanted` past the last kept one; taken if found.
    const auto take = [&](const Record& wanted) -> bool {
        const auto found = earlier.find(HashOf(wanted));
        if (found == earlier.end())
            return false;
        Candidates& candidates = found->second;
        // Indices before `after` can be skipped for good, since `after` only grows.
        while (candidates.next < candidates.indices.size() && candidates.indices[candidates.next] < after)
            ++candidates.next;
        for (std::size_t k = candidates.next; k < candidates.indices.size(); ++k) {
            const std::size_t index = candidates.indices[k];
            // Different records can share a hash, so each candidate is still compared.
            if (before[index] == wanted) {
                keptBefore[index] = true;
                after = index + 1;
                candidates.next = k + 1;
                return true;
            }
        }
        return false;
    };
    // With A B C before and B A C now, B takes index 1 and `after` becomes 2. A, at index 0, is
    // then out of reach and stays unkept in both frames, while C at index 2 is kept. A failed take
    // leaves `after` alone, so a new draw does not disturb those behind it.
    for (std::size_t n = 0; n < now.size(); ++n) {
        const Record& record = now[n];
        if (take(record)) {
            keptNow[n] = true;
            continue;
        }
        if (!changedInside || record.keyBefore == 0)
            continue;
        // Only the key is put back, so the draw must still have the same rectangle. A match also
        // marks the old draw kept, which stops Changed from adding its whole rectangle.
        Record earlierSelf = record;
        earlierSelf.key = record.keyBefore;
        if (take(earlierSelf))
            (*changedInside)[n] = true;
    }
}

std::vector<SDL_Rect> FrameDiff::Changed(const std::vector<Record>& before, const std::vector<Record>& now) {
    std::vector<bool> keptBefore;
    std::vector<bool> keptNow;
    std::vector<bool> inside;
    Match(before, now, keptBefore, keptNow, &inside);
    std::vector<SDL_Rect> changed;
    const auto add = [&changed](const SDL_Rect& rect) {
        // A change that was wholly clipped away has an empty `inside` and adds nothing here.
        if (rect.w > 0 && rect.h > 0)
            changed.push_back(rect);
    };
    for (std::size_t i = 0; i < now.size(); ++i)
        if (!keptNow[i])
            add(inside[i] ? now[i].inside : now[i].rect);
    for (std::size_t i = 0; i < before.size(); ++i)
        if (!keptBefore[i])
            add(before[i].rect);
    Merge(changed);
    return changed;
}

void FrameDiff::Merge(std::vector<SDL_Rect>& rects) {
    // A union can reach a rectangle already passed over, so passes repeat until one merges
    // nothing. Spans 0-10, 20-30 and 5-25 in one row: the first joins the third as 0-25, and only
    // the next pass joins that with 20-30.
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t i = 0; i < rects.size(); ++i)
            for (std::size_t j = i + 1; j < rects.size();) {
                if (SDL_HasIntersection(&rects[i], &rects[j])) {
                    SDL_UnionRect(&rects[i], &rects[j], &rects[i]);
                    // The last rectangle fills the gap, and j stays put so that it is tested too.
                    rects[j] = rects.back();
                    rects.pop_back();
                    merged = true;
                } else {
                    ++j;
                }
            }
    }
    if (rects.size() > MostRectangles) {
        SDL_Rect bounds = rects.front();
        for (const SDL_Rect& rect : rects)
            SDL_UnionRect(&bounds, &rect, &bounds);
        rects = {bounds};
    }
}

} // namespace Engine
