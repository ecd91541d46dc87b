/*
 * Checks where a LayoutGroup puts its children as a row, a column or a grid. A helper builds a 600
 * x 400 group centred at (100, 50), a world step lets the layout run, and the children's world
 * centres are then compared with values worked out by hand. Since the group is off the origin,
 * each expected centre includes its offset.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/objects/Object.h"
#include "engine/objects/World.h"
#include "tests/engine/ui/UiTestObjects.h"

#include <gtest/gtest.h>
#include <vector>

namespace Engine::Testing {
namespace {

// Collects the centres in child order and leaves out inactive children, so an index here may
// differ from the child's index in the group.
std::vector<Vec2> Centres(const Object& group) {
    std::vector<Vec2> centres;
    for (const auto& child : group.Children())
        if (child->ActiveSelf())
            centres.push_back(child->GetPlacement().WorldRect().Center());
    return centres;
}

void ExpectCentres(const std::vector<Vec2>& actual, const std::vector<Vec2>& expected, const char* name) {
    // A mismatch in size leaves this helper before the loop can index past the shorter list; the
    // calling test itself runs on.
    ASSERT_EQ(actual.size(), expected.size()) << name;
    for (std::size_t i = 0; i < actual.size(); ++i) {
        EXPECT_NEAR(actual[i].x, expected[i].x, 0.01f) << name << ", child " << i;
        EXPECT_NEAR(actual[i].y, expected[i].y, 0.01f) << name << ", child " << i;
    }
}

// A group at (100, 50) holding children of the given sizes.
Object& GroupWith(World& world, LayoutDirection direction, const std::vector<Vec2>& sizes,
                  LayoutGroup** group = nullptr) {
    // The children get their sizes before the layout component is added, and nothing is arranged
    // until the caller steps the world. That leaves time to set spacing or cells through the
    // optional group pointer.
    Object& object = Place(world.Spawn("Group"), {100, 50}, {600, 400});
    for (std::size_t i = 0; i < sizes.size(); ++i)
        object.AddChild("Child " + std::to_string(i)).GetPlacement().SetSize(sizes[i]);
    auto& layout = object.AddComponent<LayoutGroup>(direction);
    if (group)
        *group = &layout;
    return object;
}

// The row starts at 100 - 160 = -60, so its centres are -60 + 50 = -10, then 50 + 25 = 75, then
// 110 + 75 = 185. The column starts at the top, 50 + 160 = 210, and runs downwards in the same
// way: 160, 75, -35.
TEST(LayoutGroupTest, RowsAndColumnsCentreTheirChildrenWithSpacing) {
    struct Case {
        const char* name;
        LayoutDirection direction;
        std::vector<Vec2> expected;
    };
    // Children 100, 50 and 150 wide (and as tall), 10 apart: 320 in all, centred on the group.
    const Case cases[] = {
        {"row", LayoutDirection::Horizontal, {{-10, 50}, {75, 50}, {185, 50}}},
        {"column", LayoutDirection::Vertical, {{100, 160}, {100, 75}, {100, -35}}},
    };
    for (const Case& c : cases) {
        // A new world for each direction, so no group is left over from the case before.
        World world;
        LayoutGroup* layout = nullptr;
        Object& group = GroupWith(world, c.direction, {{100, 100}, {50, 50}, {150, 150}}, &layout);
        layout->SetSpacing({10, 10});
        world.Step(Frame);
        ExpectCentres(Centres(group), c.expected, c.name);
    }
}

TEST(LayoutGroupTest, AGridFillsRowsLeftToRightAndSizesItsCells) {
    World world;
    LayoutGroup* layout = nullptr;
    Object& group = GroupWith(world, LayoutDirection::Grid, std::vector<Vec2>(5, Vec2{10, 10}), &layout);
    layout->SetCellSize({100, 80});
    layout->SetSpacing({20, 10});
    // Five children in three columns leave a last row of two. It stays aligned with the left
    // columns and is not centred.
    layout->SetColumns(3);
    world.Step(Frame);
    // Three columns of 100 with gaps of 20 (340 wide), two rows of 80 with a gap of 10 (170 high).
    ExpectCentres(
        Centres(group),
        {{100 - 120, 50 + 45}, {100, 50 + 45}, {100 + 120, 50 + 45}, {100 - 120, 50 - 45}, {100, 50 - 45}},
        "grid");
    // The child was created 10 x 10; the grid has replaced that size with the cell's.
    EXPECT_EQ(group.Child(4).GetPlacement().RectSize(), (Vec2{100, 80}));
}

TEST(LayoutGroupTest, AGridWithoutAColumnCountFitsAsManyAsTheWidthHolds) {
    World world;
    LayoutGroup* layout = nullptr;
    Object& group = GroupWith(world, LayoutDirection::Grid, std::vector<Vec2>(7, Vec2{10, 10}), &layout);
    layout->SetCellSize({180, 100});
    layout->SetSpacing({30, 0});
    world.Step(Frame);
    // 600 units hold three cells of 180 with gaps of 30 (600 exactly); the fourth starts row two.
    const std::vector<Vec2> centres = Centres(group);
    // The y axis points up, so a smaller y means a lower row. A fourth cell in the first row would
    // need 4 x 180 + 3 x 30 = 810 units.
    EXPECT_NEAR(centres[0].y, centres[2].y, 0.01f);
    EXPECT_LT(centres[3].y, centres[2].y);
    EXPECT_NEAR(centres[3].x, centres[0].x, 0.01f);
}

TEST(LayoutGroupTest, HidingOrAddingAChildRearrangesTheRest) {
    World world;
    LayoutGroup* layout = nullptr;
    Object& group =
        GroupWith(world, LayoutDirection::Horizontal, {{100, 100}, {100, 100}, {100, 100}}, &layout);
    world.Step(Frame);
    ExpectCentres(Centres(group), {{0, 50}, {100, 50}, {200, 50}}, "three");

    // A hidden child leaves no gap: the two others, 200 wide together, are centred on x = 100 and
    // so stand at 50 and 150.
    group.Child(1).SetActive(false);
    world.Step(Frame);
    ExpectCentres(Centres(group), {{50, 50}, {150, 50}}, "middle hidden");

    // The child shown again returns to its old slot and the new one goes last. Four children are
    // 400 wide and start at x = -100.
    group.Child(1).SetActive(true);
    group.AddChild("Late").GetPlacement().SetSize({100, 100});
    world.Step(Frame);
    ExpectCentres(Centres(group), {{-50, 50}, {50, 50}, {150, 50}, {250, 50}}, "one more");
}

} // namespace
} // namespace Engine::Testing
