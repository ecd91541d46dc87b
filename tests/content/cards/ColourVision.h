#pragma once

#include <string_view>

namespace Quendal::Tests {

// What a colour looks like to a viewer: sRGB to linear light, the simulation of dichromatic vision by
// Machado, Oliveira and Fernandes (2009) at severity 1, and two measures of how far apart two colours
// stand, CIEDE2000 and the WCAG contrast ratio.
class ColourVision {
public:
    enum class Vision { Normal, Deuteranopia, Protanopia };
    static constexpr Vision Visions[] = {Vision::Normal, Vision::Deuteranopia, Vision::Protanopia};

    // Linear-light red, green and blue, 0 to 1.
    struct Linear {
        double r = 0;
        double g = 0;
        double b = 0;
    };

    // CIELAB under D65.
    struct Lab {
        double l = 0;
        double a = 0;
        double b = 0;
    };

    static Linear FromSrgb(int r, int g, int b);
    static Linear Seen(Linear colour, Vision vision);
    static Lab ToLab(Linear colour);
    static double DeltaE2000(Lab a, Lab b);
    static double DeltaE2000(Linear a, Linear b) { return DeltaE2000(ToLab(a), ToLab(b)); }
    static double ContrastRatio(Linear a, Linear b);
    static std::string_view Name(Vision vision);
};

} // namespace Quendal::Tests
