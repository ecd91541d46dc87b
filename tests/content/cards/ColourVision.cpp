/*
 * Turns 8-bit sRGB colours into linear light, applies a simulated kind of vision, and measures how
 * far apart two colours stand. A colour goes through FromSrgb and then Seen, and the result goes
 * either to ContrastRatio, which uses luminance alone, or through ToLab to DeltaE2000. The
 * simulation and luminance work on linear values, so FromSrgb has to come first. Nothing here
 * keeps state between calls.
 */
#include "content/cards/ColourVision.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace Quendal::Tests {

namespace {

using Matrix = std::array<std::array<double, 3>, 3>;

// Machado et al. 2009, severity 1.0, on linear RGB.
constexpr Matrix Deuteranopia{
    {{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}};
// The coefficients of each row sum to 1 within rounding, in both matrices, so a grey keeps its
// value.
constexpr Matrix Protanopia{
    {{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}};

double Luminance(ColourVision::Linear c) {
    return 0.2126729 * c.r + 0.7151522 * c.g + 0.0721750 * c.b;
}

} // namespace

ColourVision::Lab ColourVision::ToLab(Linear c) {
    const double x = (0.4124564 * c.r + 0.3575761 * c.g + 0.1804375 * c.b) / 0.95047;
    const double y = Luminance(c);
    const double z = (0.0193339 * c.r + 0.1191920 * c.g + 0.9503041 * c.b) / 1.08883;
    // The straight piece takes over near zero, where the cube root is too steep. Black gives t = 0
    // and f = 16/116, so its lightness is 116 * 16/116 - 16 = 0.
    const auto f = [](double t) { return t > 216.0 / 24389 ? std::cbrt(t) : (24389.0 / 27 * t + 16) / 116; };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

namespace {

double Degrees(double radians) {
    return radians * 180 / std::numbers::pi;
}

double Radians(double degrees) {
    return degrees * std::numbers::pi / 180;
}

} // namespace

ColourVision::Linear ColourVision::FromSrgb(int r, int g, int b) {
    const auto linear = [](int channel) {
        const double c = channel / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return {linear(r), linear(g), linear(b)};
}

ColourVision::Linear ColourVision::Seen(Linear c, Vision vision) {
    if (vision == Vision::Normal)
        return c;
    const Matrix& m = vision == Vision::Deuteranopia ? Deuteranopia : Protanopia;
    const auto row = [&](int i) {
        const auto& k = m[static_cast<std::size_t>(i)];
        // Saturated colours can leave the range: full blue for a deuteranope gives red -0.228,
        // which becomes 0.
        return std::clamp(k[0] * c.r + k[1] * c.g + k[2] * c.b, 0.0, 1.0);
    };
    return {row(0), row(1), row(2)};
}

// Sharma, Wu and Dalal's formulation.
double ColourVision::DeltaE2000(Lab p, Lab q) {
    const double meanChroma = (std::hypot(p.a, p.b) + std::hypot(q.a, q.b)) / 2;
    const double pow7 = std::pow(meanChroma, 7);
    // Near 0.5 for greyish pairs and near 0 for vivid ones, so a is stretched mostly close to the
    // grey axis.
    const double g = 0.5 * (1 - std::sqrt(pow7 / (pow7 + std::pow(25.0, 7))));
    const double a1 = (1 + g) * p.a;
    const double a2 = (1 + g) * q.a;
    const double c1 = std::hypot(a1, p.b);
    const double c2 = std::hypot(a2, q.b);
    const auto hue = [](double b, double a) {
        const double h = Degrees(std::atan2(b, a));
        return h < 0 ? h + 360 : h;
    };
    const double h1 = hue(p.b, a1);
    const double h2 = hue(q.b, a2);
    double dh = 0;
    // A grey has no hue, so dh stays 0. Otherwise the short way round is taken: hues 350 and 10
    // differ by -340, which becomes 20.
    if (c1 * c2 != 0) {
        dh = h2 - h1;
        if (dh > 180)
            dh -= 360;
        else if (dh < -180)
            dh += 360;
    }
    const double dL = q.l - p.l;
    const double dC = c2 - c1;
    const double dH = 2 * std::sqrt(c1 * c2) * std::sin(Radians(dh / 2));
    const double meanL = (p.l + q.l) / 2;
    const double meanC = (c1 + c2) / 2;
    double meanH = h1 + h2;
    // The mean hue wraps too: 350 and 10 give (360 - 360) / 2 = 0, not 180. With a grey the plain
    // sum stands.
    if (c1 * c2 != 0) {
        if (std::abs(h1 - h2) <= 180)
            meanH = (h1 + h2) / 2;
        else
            meanH = h1 + h2 < 360 ? (h1 + h2 + 360) / 2 : (h1 + h2 - 360) / 2;
    }
    const double t = 1 - 0.17 * std::cos(Radians(meanH - 30)) + 0.24 * std::cos(Radians(2 * meanH)) +
                     0.32 * std::cos(Radians(3 * meanH + 6)) - 0.20 * std::cos(Radians(4 * meanH - 63));
    const double theta = 30 * std::exp(-std::pow((meanH - 275) / 25, 2));
    const double meanC7 = std::pow(meanC, 7);
    const double rc = 2 * std::sqrt(meanC7 / (meanC7 + std::pow(25.0, 7)));
    const double sl = 1 + 0.015 * std::pow(meanL - 50, 2) / std::sqrt(20 + std::pow(meanL - 50, 2));
    const double sc = 1 + 0.045 * meanC;
    const double sh = 1 + 0.015 * meanC * t;
    const double rt = -std::sin(Radians(2 * theta)) * rc;
    return std::sqrt(std::pow(dL / sl, 2) + std::pow(dC / sc, 2) + std::pow(dH / sh, 2) +
                     rt * (dC / sc) * (dH / sh));
}

double ColourVision::ContrastRatio(Linear a, Linear b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    // Taking the lighter colour on top makes the argument order irrelevant, and 0.05 keeps black
    // from dividing by zero.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

std::string_view ColourVision::Name(Vision vision) {
    switch (vision) {
    case Vision::Normal:
        return "normal vision";
    case Vision::Deuteranopia:
        return "deuteranopia";
    case Vision::Protanopia:
        break;
    }
    return "protanopia";
}

} // namespace Quendal::Tests
