/*
 * Checks the colour arithmetic that the card colour tests rest on, in three steps. The difference
 * formula is held against published pairs, the conversions against black and white, whose results
 * are known exactly, and the simulations against colours that should stay the same, merge or stay
 * apart.
 */
#include "content/cards/ColourVision.h"

#include <gtest/gtest.h>

namespace Quendal::Tests {
namespace {

using Vision = ColourVision::Vision;

// Pairs from the CIEDE2000 test data of Sharma, Wu and Dalal (2005).
TEST(ColourVisionTest, DeltaE2000MatchesThePublishedTestData) {
    // The first two pairs lie near hue 270, where the formula's blue rotation term is strong. The
    // third has hues of 0 and about 332, so both the hue difference and the mean hue must wrap.
    const struct {
        ColourVision::Lab a;
        ColourVision::Lab b;
        double expected;
    } pairs[] = {{{50, 2.6772, -79.7751}, {50, 0, -82.7485}, 2.0425},
                 {{50, -1.3802, -84.2814}, {50, 0, -82.7485}, 1.0000},
                 {{50, 2.5, 0}, {73, 25, -18}, 27.1492},
                 {{50, 2.5, 0}, {50, 3.2972, 0}, 1.0000},
                 {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
                 {{22.7233, 20.0904, -46.6940}, {23.0331, 14.9730, -42.5619}, 2.0373},
                 {{2.0776, 0.0795, -1.1350}, {0.9033, -0.0636, -0.5514}, 0.9082}};
    // The expected values have four decimals, hence the tolerance of 1e-4.
    for (const auto& pair : pairs)
        EXPECT_NEAR(ColourVision::DeltaE2000(pair.a, pair.b), pair.expected, 1e-4) << pair.expected;
}

TEST(ColourVisionTest, WhiteOnBlackHasTheLargestContrastAndWhiteSitsAtLightnessHundred) {
    const auto white = ColourVision::FromSrgb(255, 255, 255);
    const auto black = ColourVision::FromSrgb(0, 0, 0);
    // Luminances 1 and 0 give 1.05 / 0.05 = 21, whichever colour comes first.
    EXPECT_NEAR(ColourVision::ContrastRatio(white, black), 21, 1e-5);
    EXPECT_NEAR(ColourVision::ContrastRatio(black, white), 21, 1e-5);
    EXPECT_NEAR(ColourVision::ToLab(white).l, 100, 1e-3);
    EXPECT_NEAR(ColourVision::ToLab(white).a, 0, 1e-3);
}

TEST(ColourVisionTest, TheSimulationsKeepGreysAndMergeWhatOnlyRedAndGreenTellApart) {
    const auto grey = ColourVision::FromSrgb(128, 128, 128);
    // The matrix rows sum to 1 only within about 1e-6, so the grey is compared with a small
    // tolerance.
    for (const Vision vision : ColourVision::Visions) {
        const auto seen = ColourVision::Seen(grey, vision);
        EXPECT_NEAR(seen.r, grey.r, 1e-5) << ColourVision::Name(vision);
        EXPECT_NEAR(seen.g, grey.g, 1e-5);
        EXPECT_NEAR(seen.b, grey.b, 1e-5);
    }
    // A red and a green of one lightness: far apart to normal vision, close for both dichromats.
    const auto red = ColourVision::FromSrgb(200, 90, 60);
    const auto green = ColourVision::FromSrgb(110, 140, 60);
    EXPECT_GT(ColourVision::DeltaE2000(red, green), 30);
    for (const Vision vision : {Vision::Deuteranopia, Vision::Protanopia})
        EXPECT_LT(
            ColourVision::DeltaE2000(ColourVision::Seen(red, vision), ColourVision::Seen(green, vision)), 12)
            << ColourVision::Name(vision);
    // Blue against yellow stays apart.
    const auto blue = ColourVision::FromSrgb(30, 60, 200);
    const auto yellow = ColourVision::FromSrgb(240, 200, 30);
    // Normal vision is in this loop as well, so the pair is shown to be far apart before any
    // simulation.
    for (const Vision vision : ColourVision::Visions)
        EXPECT_GT(
            ColourVision::DeltaE2000(ColourVision::Seen(blue, vision), ColourVision::Seen(yellow, vision)),
            50)
            << ColourVision::Name(vision);
}

} // namespace
} // namespace Quendal::Tests
