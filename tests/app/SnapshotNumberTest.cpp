#include "app/Snapshot.h"

#include <gtest/gtest.h>
#include <limits>

namespace Quendal::App {
namespace {

// A float shows in the snapshot with the fewest digits that read back as the same float.
TEST(SnapshotNumberTest, FloatsShowTheirShortestDecimal) {
    const struct {
        float value;
        double shown;
    } cases[] = {
        {0.1f, 0.1},
        {1.5f, 1.5},
        {-0.25f, -0.25},
        {1.0f / 3.0f, 0.33333334},
        {16777216.0f, 16777216},
        {1e-7f, 1e-7},
        {3.4028235e38f, 3.4028235e38},
        {0.0f, 0.0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Snapshot::Number(c.value), c.shown) << c.value;
    EXPECT_EQ(Snapshot::Number(std::numeric_limits<float>::infinity()),
              std::numeric_limits<double>::infinity());
}

} // namespace
} // namespace Quendal::App
