#include "engine/render/FrameDiff.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace Engine {
namespace {

using Record = FrameDiff::Record;

// Three draws side by side and one over the first two, as a frame lists them.
const Record Left{{0, 0, 10, 10}, 1};
const Record Middle{{20, 0, 10, 10}, 2};
const Record Right{{40, 0, 10, 10}, 3};
const Record Over{{5, 0, 20, 10}, 4};

bool Covers(const std::vector<SDL_Rect>& rects, const SDL_Rect& area) {
    // Every pixel of the area lies in some rectangle.
    for (int y = area.y; y < area.y + area.h; ++y)
        for (int x = area.x; x < area.x + area.w; ++x) {
            const SDL_Point point{x, y};
            if (std::none_of(rects.begin(), rects.end(),
                             [&point](const SDL_Rect& rect) { return SDL_PointInRect(&point, &rect); }))
                return false;
        }
    return true;
}

long long Area(const std::vector<SDL_Rect>& rects) {
    long long area = 0;
    for (const SDL_Rect& rect : rects)
        area += static_cast<long long>(rect.w) * rect.h;
    return area;
}

TEST(FrameDiffTest, MarksWhatChangedAndNothingElse) {
    struct Case {
        std::string name;
        std::vector<Record> before;
        std::vector<Record> now;
        std::vector<SDL_Rect> mustCover;
        long long mostArea;
    };
    const Record leftRecoloured{Left.rect, 9};
    const Record rightMoved{{40, 20, 10, 10}, 3};
    // A layer's copy whose texture was drawn again in one corner since it had Left's key.
    const Record leftInPart{Left.rect, 9, false, Left.key, {2, 3, 4, 2}};
    const Record leftInPartOfAnother{Left.rect, 9, false, 8, {2, 3, 4, 2}};
    const Record leftInPartClippedAway{Left.rect, 9, false, Left.key, {}};
    const Record movedInPart{{0, 20, 10, 10}, 9, false, Left.key, {2, 23, 4, 2}};
    const std::vector<Case> cases{
        {"the same frame", {Left, Middle, Right}, {Left, Middle, Right}, {}, 0},
        {"one recoloured", {Left, Middle, Right}, {leftRecoloured, Middle, Right}, {Left.rect}, 100},
        {"one moved", {Left, Middle, Right}, {Left, Middle, rightMoved}, {Right.rect, rightMoved.rect}, 200},
        // Appearing or going early in the order marks only that draw, not all drawn after it.
        {"one appears early", {Middle, Right}, {Left, Middle, Right}, {Left.rect}, 100},
        {"one goes early", {Left, Middle, Right}, {Middle, Right}, {Left.rect}, 100},
        {"one appears over others", {Left, Middle, Right}, {Left, Middle, Over, Right}, {Over.rect}, 200},
        // The same draws in another order show differently where they overlap.
        {"two swap where they overlap", {Left, Over}, {Over, Left}, {{5, 0, 5, 10}}, 300},
        {"one of two equal draws goes", {Left, Left, Right}, {Left, Right}, {Left.rect}, 100},
        {"everything new", {Left}, {Right}, {Left.rect, Right.rect}, 200},
        {"one drawn again in part", {Left, Middle}, {leftInPart, Middle}, {{2, 3, 4, 2}}, 8},
        // Its key before is not what the last frame showed there: the whole of it changed.
        {"one drawn again in part of another look",
         {Left, Middle},
         {leftInPartOfAnother, Middle},
         {Left.rect},
         100},
        {"one drawn again where it is clipped away", {Left, Middle}, {leftInPartClippedAway, Middle}, {}, 0},
        {"one moved and drawn again in part",
         {Left, Middle},
         {movedInPart, Middle},
         {Left.rect, movedInPart.rect},
         200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<SDL_Rect> changed = FrameDiff::Changed(c.before, c.now);
        for (const SDL_Rect& area : c.mustCover)
            EXPECT_TRUE(Covers(changed, area)) << area.x << "," << area.y;
        EXPECT_LE(Area(changed), c.mostArea);
    }
}

TEST(FrameDiffTest, MergesOverlapsAndBoundsTooManyRectangles) {
    std::vector<SDL_Rect> overlapping{{0, 0, 10, 10}, {5, 5, 10, 10}, {30, 30, 5, 5}, {12, 12, 10, 10}};
    FrameDiff::Merge(overlapping);
    ASSERT_EQ(overlapping.size(), 2u);
    for (std::size_t i = 0; i < overlapping.size(); ++i)
        for (std::size_t j = i + 1; j < overlapping.size(); ++j)
            EXPECT_FALSE(SDL_HasIntersection(&overlapping[i], &overlapping[j]));
    EXPECT_TRUE(Covers(overlapping, {0, 0, 22, 22}));

    std::vector<SDL_Rect> many;
    for (int i = 0; i <= static_cast<int>(FrameDiff::MostRectangles); ++i)
        many.push_back({i * 3, (i % 7) * 3, 2, 2});
    FrameDiff::Merge(many);
    ASSERT_EQ(many.size(), 1u);
    EXPECT_EQ(many[0].x, 0);
    EXPECT_EQ(many[0].y, 0);
    EXPECT_EQ(many[0].w, static_cast<int>(FrameDiff::MostRectangles) * 3 + 2);
}

} // namespace
} // namespace Engine
