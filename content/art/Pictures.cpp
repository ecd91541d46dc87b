/*
 * Builds pictures as SVG text and wraps them in sprites. Small string helpers turn colours and
 * numbers into attributes, shapes build on those, and each picture joins its shapes into a body
 * that Document closes into a whole SVG. Fixed-size icons go through Icon, while panels and theme
 * backgrounds hand the sprite a callback that writes the SVG for a given pixel size. Both routes
 * end in Cached, whose map is shared by name, so a name must identify all that affects the
 * drawing. Within a body, later shapes paint over earlier ones, so the order of the joined strings
 * matters.
 */
#include "content/art/Pictures.h"

#include "content/art/Palette.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <mutex>
#include <numbers>
#include <tuple>

namespace Quendal::Content {

namespace {

using Code::Infrastructure::Models::BingoLetter;
using Engine::Color;
using Engine::Sprite;

// Pictures are made once: a second call returns the same sprite, so the renderer's cache keeps
// one texture per picture and size.
Sprite Cached(const std::string& name, const std::function<Sprite()>& make) {
    // The lock is held while make runs, so two threads can't build the same picture twice. The
    // mutex is not recursive: a make function must never call Cached, directly or through another
    // picture.
    static std::mutex mutex;
    static std::map<std::string, Sprite> made;
    const std::lock_guard lock(mutex);
    // Only the name is compared. If two callers use one name for different drawings, both get
    // whichever was made first.
    if (auto found = made.find(name); found != made.end())
        return found->second;
    // make() is evaluated before the entry is inserted, so if it throws, nothing is stored and the
    // next call tries again. Entries are never removed.
    return made.emplace(name, make()).first->second;
}

// Maps 0..1 to 0..255, rounding halves away from zero: 0.5 gives 127.5, which becomes 128. Values
// outside the range are clamped first, which Hex relies on to get two digits per channel.
int Channel(float value) {
    return static_cast<int>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

std::string Hex(Color color) {
    // Exactly enough room: '#', six hex digits and the terminator. Colour (1, 0.5, 0) becomes
    // "#ff8000". Alpha is left out here and written as a separate opacity attribute by the
    // callers.
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", Channel(color.r), Channel(color.g), Channel(color.b));
    return text;
}

// Two decimals are enough for positions, but values closer than that turn into the same text. This
// matters in StyleKey, where the text is part of a cache name.
std::string Num(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
    return text;
}

Color Lighter(Color color, float amount) {
    // The blend is given the original alpha back, so lightening a translucent colour doesn't
    // change how much shows through it.
    return Color::Lerp(color, Color::White(), amount).WithAlpha(color.a);
}

Color Darker(Color color, float amount) {
    return Color::Lerp(color, Color::Black(), amount).WithAlpha(color.a);
}

// A fill or stroke colour with its opacity, for SVG attributes.
std::string Fill(Color color) {
    return "fill=\"" + Hex(color) + "\" fill-opacity=\"" + Num(color.a) + "\"";
}

// Sets only the stroke. SVG fills a shape with black when no fill is given, so outlines need
// fill="none" beside this. Half the width falls on each side of the path, and the round caps reach
// half a width past its ends.
std::string Stroke(Color color, float width) {
    return "stroke=\"" + Hex(color) + "\" stroke-opacity=\"" + Num(color.a) + "\" stroke-width=\"" +
           Num(width) + "\" stroke-linecap=\"round\" stroke-linejoin=\"round\"";
}

std::string Stop(float offset, Color color) {
    return "<stop offset=\"" + Num(offset) + "\" stop-color=\"" + Hex(color) + "\" stop-opacity=\"" +
           Num(color.a) + "\"/>";
}

// The percentages refer to the box of the shape being filled, not to the page, so the gradient
// always runs over that shape's full height. The id must be unique within one document.
std::string VerticalGradient(const std::string& id, Color top, Color bottom) {
    return "<linearGradient id=\"" + id + "\" x1=\"0%\" y1=\"0%\" x2=\"0%\" y2=\"100%\">" + Stop(0, top) +
           Stop(1, bottom) + "</linearGradient>";
}

std::string Document(float width, float height, const std::string& body) {
    // The viewBox has the same size as the document, so one unit in the body is one pixel at the
    // design size.
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + Num(width) + "\" height=\"" + Num(height) +
           "\" viewBox=\"0 0 " + Num(width) + " " + Num(height) + "\">" + body + "</svg>";
}

std::string RoundedRect(float x, float y, float width, float height, float radius, const std::string& paint) {
    // Limits the radius to half the shorter side, which lets callers ask for a pill with a huge
    // radius: 999 on a 300 x 40 box becomes 20. A negative radius, as the panel's shine can pass,
    // becomes 0.
    radius = std::max(0.0f, std::min(radius, std::min(width, height) / 2));
    return "<rect x=\"" + Num(x) + "\" y=\"" + Num(y) + "\" width=\"" + Num(width) + "\" height=\"" +
           Num(height) + "\" rx=\"" + Num(radius) + "\" ry=\"" + Num(radius) + "\" " + paint + "/>";
}

std::string Circle(float cx, float cy, float r, const std::string& paint) {
    return "<circle cx=\"" + Num(cx) + "\" cy=\"" + Num(cy) + "\" r=\"" + Num(r) + "\" " + paint + "/>";
}

std::string Ellipse(float cx, float cy, float rx, float ry, const std::string& paint) {
    return "<ellipse cx=\"" + Num(cx) + "\" cy=\"" + Num(cy) + "\" rx=\"" + Num(rx) + "\" ry=\"" + Num(ry) +
           "\" " + paint + "/>";
}

std::string Path(const std::string& d, const std::string& paint) {
    return "<path d=\"" + d + "\" " + paint + "/>";
}

// A star of `points` tips around (cx, cy) as path data.
std::string StarPath(float cx, float cy, float outer, float inner, int points) {
    std::string d;
    for (int i = 0; i < points * 2; ++i) {
        // Even steps are the tips and odd steps the notches between them, so the path has twice as
        // many corners as points.
        const float r = i % 2 == 0 ? outer : inner;
        // Subtracting 0.5 turns the start a quarter turn back, so the first tip points up, as y
        // grows downwards. With five points each step is 36 degrees, starting at -90; centre (64,
        // 68) and outer radius 58 put the first tip at (64, 10).
        const float angle =
            std::numbers::pi_v<float> * (static_cast<float>(i) / static_cast<float>(points) - 0.5f);
        d += (i == 0 ? "M" : " L") + Num(cx + r * std::cos(angle)) + " " + Num(cy + r * std::sin(angle));
    }
    return d + " Z";
}

std::string PanelSvg(const Pictures::PanelStyle& style, float width, float height) {
    // Never above 1, so a panel taller than its design height keeps its stated corners. A cell
    // with design height 100, radius 14 and border 3, drawn 50 pixels tall, gets 0.5, hence radius
    // 7 and border 1.5.
    const float shrink = style.designHeight > 0 ? std::min(1.0f, height / style.designHeight) : 1.0f;
    const float radius = style.radius * shrink;
    // A shrinking border stops at one pixel so it doesn't fade away: at 20 pixels tall the cell's
    // border would be 0.6 and is drawn as 1. A style with no border stays without one.
    const float borderWidth = style.designHeight > 0 && style.borderWidth > 0
                                  ? std::max(1.0f, style.borderWidth * shrink)
                                  : style.borderWidth;
    // At most a quarter of the shorter side, so the two opposite borders together leave at least
    // half of it for the face.
    const float border = std::min(borderWidth, std::min(width, height) / 4);
    // The lip is 7% of the height, held between 3 and 14 pixels: 40 tall gives 3, 100 gives 7, and
    // from 200 upwards it stays at 14.
    const float lip = style.raised ? std::clamp(height * 0.07f, 3.0f, 14.0f) : 0.0f;
    std::string body = "<defs>" + VerticalGradient("face", style.top, style.bottom) + "</defs>";
    // A stroke is centred on the rectangle's edge, so the rectangle moves in by half the border.
    // Its outer side then meets the document's edge instead of being cut off.
    const float inset = border / 2;
    // The lip is a darker copy of the face, the same size but lower by the lip's height. It must
    // be drawn first: the face then covers all but a strip along the bottom.
    if (lip > 0)
        body += RoundedRect(inset, inset + lip, width - border, height - border - lip, radius,
                            Fill(Darker(style.border, 0.15f)) +
                                (border > 0 ? " " + Stroke(Darker(style.border, 0.15f), border) : ""));
    // The leading space separates this from the fill attribute before it; with no border the
    // string is empty and no stroke is written.
    const std::string edge = border > 0 ? " " + Stroke(style.border, border) : "";
    body += RoundedRect(inset, inset, width - border, height - border - lip, radius,
                        "fill=\"url(#face)\"" + edge);
    // A soft shine across the upper half makes a button look pressable.
    const float shineHeight = (height - border - lip) * 0.42f;
    // The shine starts one and a half borders in, leaving a gap of half a border inside the
    // outline. On a 100 pixel button with border 5 and lip 7 it is about 37 high. At 6 pixels or
    // less it is left out.
    if (style.gloss && shineHeight > 6)
        body += RoundedRect(border * 1.5f, border * 1.5f, width - border * 3, shineHeight, radius - border,
                            Fill(Color::White().WithAlpha(0.16f)));
    return Document(width, height, body);
}

// Must contain every style field that PanelSvg reads. A new field has to be added here and to the
// value tuple in Panel, or styles that differ only in that field would share one picture. Flags
// and the design height add text only when set.
std::string StyleKey(const Pictures::PanelStyle& style) {
    return "panel " + Hex(style.top) + Num(style.top.a) + Hex(style.bottom) + Num(style.bottom.a) +
           Hex(style.border) + Num(style.border.a) + " r" + Num(style.radius) + " b" +
           Num(style.borderWidth) + (style.raised ? " up" : "") + (style.gloss ? " gloss" : "") +
           (style.designHeight > 0 ? " h" + Num(style.designHeight) : "");
}

// A picture drawn in a fixed square box, rasterised at whatever size it is drawn. Its document is
// written only the first time it is asked for: pages are built with a coin on every price.
Sprite Icon(const std::string& name, const std::function<std::string()>& body, int box = 128) {
    // The captures by reference are fine because Cached runs this before it returns. The body is
    // written in units of the box, so with the default every coordinate lies in 0..128.
    return Cached(name, [&] {
        return Sprite::FromSvg(name, Document(static_cast<float>(box), static_cast<float>(box), body()), box,
                               box);
    });
}

const Color Symbol = Color::White();

std::string BallSvg(Color color) {
    // The shell's gradient is centred up and to the left, with its lightest colour there, so the
    // ball looks lit from that side. The disc uses a weaker version of the same shift, fading from
    // white to a pale violet grey.
    const std::string defs =
        "<defs>"
        "<radialGradient id=\"shell\" cx=\"36%\" cy=\"30%\" r=\"78%\" fx=\"36%\" fy=\"30%\">" +
        Stop(0, Lighter(color, 0.6f)) + Stop(0.45f, color) + Stop(1, Darker(color, 0.45f)) +
        "</radialGradient>"
        "<radialGradient id=\"disc\" cx=\"42%\" cy=\"36%\" r=\"75%\">" +
        Stop(0, Color::White()) + Stop(0.7f, Palette::Cell) + Stop(1, ColorFromRgb(0xE4E0EC)) +
        "</radialGradient></defs>";
    // The radius of 124 leaves 4 units to the edge of the 256 box, and the 4 wide outline uses 2
    // of them. The two white ellipses come last so that they lie over the shell as reflections.
    return Document(256, 256,
                    defs + Circle(128, 128, 124, "fill=\"url(#shell)\"") +
                        Circle(128, 128, 124, "fill=\"none\" " + Stroke(Darker(color, 0.55f), 4)) +
                        Circle(128, 130, 76, "fill=\"url(#disc)\" " + Stroke(Darker(color, 0.3f), 5)) +
                        Ellipse(86, 56, 34, 18, Fill(Color::White().WithAlpha(0.55f))) +
                        Ellipse(186, 206, 26, 12, Fill(Color::White().WithAlpha(0.12f))));
}

// --- Theme backgrounds. Each draws for the exact pixel size, so wide canvases stay undistorted.

struct Theme {
    // Also becomes part of the background's cache name, so no two themes may share it.
    const char* name;
    // Returns a whole SVG document for the given pixel size.
    std::string (*draw)(float width, float height);
};

// Covers the whole canvas, so it has to be the first thing in a background's body.
std::string Sky(float w, float h, Color top, Color bottom) {
    return "<defs>" + VerticalGradient("sky", top, bottom) + "</defs>" + "<rect x=\"0\" y=\"0\" width=\"" +
           Num(w) + "\" height=\"" + Num(h) + "\" fill=\"url(#sky)\"/>";
}

// A hill band across the width: its crest at `crest` (fraction of height) rolling by `swell`.
std::string Hill(float w, float h, float crest, float swell, float phase, Color color) {
    // The outline starts at the bottom left, climbs to the crest line, rolls across and returns
    // along the bottom. The band is filled all the way down, so hills must be drawn from the
    // highest crest to the lowest, far to near.
    std::string d = "M0 " + Num(h) + " L0 " + Num(h * crest);
    const int steps = 6;
    for (int i = 0; i < steps; ++i) {
        const float x1 = w * (static_cast<float>(i) + 0.5f) / steps;
        const float x2 = w * static_cast<float>(i + 1) / steps;
        // Lifts the curve's control point up or down in turn, which also makes neighbouring curves
        // meet without a kink. The curve itself reaches only half of that: height 1000, crest 0.74
        // and swell 0.05 put the control at 690 and the top of the wave at 715. Only whether phase
        // is odd or even counts; odd starts with a dip.
        const float lift = ((i + static_cast<int>(phase)) % 2 == 0 ? -1.0f : 1.0f) * swell * h;
        d += " Q" + Num(x1) + " " + Num(h * crest + lift) + " " + Num(x2) + " " + Num(h * crest);
    }
    d += " L" + Num(w) + " " + Num(h) + " Z";
    return Path(d, Fill(color));
}

std::string Classic(float w, float h) {
    // Sizes of round things follow the shorter side, while positions follow width and height. That
    // way circles stay round and sensibly sized on any canvas shape.
    const float u = std::min(w, h);
    std::string body = Sky(w, h, ColorFromRgb(0x4A2A86), ColorFromRgb(0x8E3A9E));
    // Soft rays from the centre top.
    for (int i = 0; i < 9; ++i) {
        // Nine rays fan out downwards, starting at 12.6 degrees and 18 degrees apart, each 8.1
        // degrees wide. They meet a tenth of the height above the top edge, so the point itself is
        // out of sight.
        const float a0 = std::numbers::pi_v<float> * (0.05f + 0.1f * static_cast<float>(i) + 0.02f);
        const float a1 = a0 + std::numbers::pi_v<float> * 0.045f;
        // Long enough for the rays' far ends to fall off the page: at 1920 x 1080 this is 2304,
        // while the bottom corners are about 1527 from the meeting point.
        const float r = std::max(w, h) * 1.2f;
        body += Path("M" + Num(w / 2) + " " + Num(-h * 0.1f) + " L" + Num(w / 2 + r * std::cos(a0)) + " " +
                         Num(-h * 0.1f + r * std::sin(a0)) + " L" + Num(w / 2 + r * std::cos(a1)) + " " +
                         Num(-h * 0.1f + r * std::sin(a1)) + " Z",
                     Fill(Color::White().WithAlpha(0.05f)));
    }
    // Blurred balls in the letter colours, near the edges so the middle stays calm.
    const std::array<std::array<float, 3>, 10> spots{{{0.06f, 0.18f, 0.13f},
                                                      {0.2f, 0.86f, 0.09f},
                                                      {0.94f, 0.14f, 0.1f},
                                                      {0.84f, 0.82f, 0.14f},
                                                      {0.5f, 0.95f, 0.06f},
                                                      {0.33f, 0.08f, 0.05f},
                                                      {0.68f, 0.06f, 0.07f},
                                                      {0.03f, 0.62f, 0.06f},
                                                      {0.97f, 0.52f, 0.05f},
                                                      {0.62f, 0.9f, 0.045f}}};
    for (std::size_t i = 0; i < spots.size(); ++i) {
        // Ten spots over five columns, so each letter's colour appears twice.
        const Color color = Palette::Column(static_cast<int>(i % 5));
        // Each spot is x and y as fractions of the canvas, then a radius as a fraction of the
        // shorter side, enlarged by 1.6. At 1920 x 1080 the first is at (115.2, 194.4) with radius
        // 224.6.
        const float cx = spots[i][0] * w, cy = spots[i][1] * h, r = spots[i][2] * u * 1.6f;
        // The soft edge is only a larger, fainter circle beneath the main one; no SVG blur filter
        // is used.
        body += Circle(cx, cy, r * 1.25f, Fill(color.WithAlpha(0.10f)));
        body += Circle(cx, cy, r, Fill(Lighter(color, 0.2f).WithAlpha(0.22f)));
        body += Ellipse(cx - r * 0.35f, cy - r * 0.4f, r * 0.32f, r * 0.18f,
                        Fill(Color::White().WithAlpha(0.14f)));
    }
    return Document(w, h, body);
}

std::string Ocean(float w, float h) {
    const float u = std::min(w, h);
    std::string body = Sky(w, h, ColorFromRgb(0x0B3C7A), ColorFromRgb(0x16A4C4));
    // The three bands are translucent and each reaches the bottom, so they add up and the water
    // gets denser further down.
    body += Hill(w, h, 0.74f, 0.035f, 0, ColorFromRgb(0x1BC0D8, 0.35f));
    body += Hill(w, h, 0.82f, 0.03f, 1, ColorFromRgb(0x2ED3DF, 0.35f));
    body += Hill(w, h, 0.9f, 0.025f, 0, ColorFromRgb(0x7EE6E8, 0.35f));
    // x and y as fractions of the canvas, then the radius as a fraction of the shorter side before
    // the 1.5 scaling below.
    const std::array<std::array<float, 3>, 12> bubbles{{{0.05f, 0.3f, 0.03f},
                                                        {0.1f, 0.5f, 0.018f},
                                                        {0.08f, 0.7f, 0.024f},
                                                        {0.9f, 0.2f, 0.028f},
                                                        {0.95f, 0.42f, 0.016f},
                                                        {0.88f, 0.62f, 0.022f},
                                                        {0.25f, 0.12f, 0.015f},
                                                        {0.75f, 0.1f, 0.018f},
                                                        {0.45f, 0.06f, 0.012f},
                                                        {0.6f, 0.14f, 0.01f},
                                                        {0.15f, 0.9f, 0.02f},
                                                        {0.82f, 0.88f, 0.025f}}};
    for (const auto& b : bubbles) {
        const float r = b[2] * u * 1.5f;
        // The outline is 18% of the radius, so small and large bubbles keep the same look.
        body += Circle(b[0] * w, b[1] * h, r,
                       "fill=\"none\" " + Stroke(Color::White().WithAlpha(0.35f), r * 0.18f));
        body += Circle(b[0] * w - r * 0.35f, b[1] * h - r * 0.35f, r * 0.22f,
                       Fill(Color::White().WithAlpha(0.4f)));
    }
    return Document(w, h, body);
}

std::string Sunset(float w, float h) {
    const float u = std::min(w, h);
    std::string body = Sky(w, h, ColorFromRgb(0xFF6F61), ColorFromRgb(0xFFC371));
    // A wide faint disc under a smaller, stronger one makes the glow. Both come before the hills,
    // whose first crest at 0.72 of the height hides part of the sun's lower half.
    body += Circle(w * 0.5f, h * 0.7f, u * 0.34f, Fill(ColorFromRgb(0xFFE29A, 0.35f)));
    body += Circle(w * 0.5f, h * 0.7f, u * 0.24f, Fill(ColorFromRgb(0xFFF1C1, 0.6f)));
    body += Hill(w, h, 0.72f, 0.05f, 1, ColorFromRgb(0xC2477E, 0.75f));
    body += Hill(w, h, 0.82f, 0.04f, 0, ColorFromRgb(0x8B2F74, 0.85f));
    body += Hill(w, h, 0.92f, 0.03f, 1, ColorFromRgb(0x5B2163));
    for (int i = 0; i < 3; ++i) {
        const float y = h * (0.14f + 0.09f * static_cast<float>(i));
        // Three clouds step down to the right at 0.12, 0.42 and 0.72 of the width. Each has a
        // slightly smaller partner mirrored across the middle and 5% of the height lower.
        const float x = w * (0.12f + 0.3f * static_cast<float>(i));
        body += Ellipse(x, y, u * 0.16f, u * 0.03f, Fill(Color::White().WithAlpha(0.25f)));
        body += Ellipse(w - x, y + h * 0.05f, u * 0.12f, u * 0.025f, Fill(Color::White().WithAlpha(0.2f)));
    }
    return Document(w, h, body);
}

std::string Meadow(float w, float h) {
    const float u = std::min(w, h);
    std::string body = Sky(w, h, ColorFromRgb(0x5EC4F7), ColorFromRgb(0xD7F3FF));
    body += Circle(w * 0.88f, h * 0.16f, u * 0.13f, Fill(ColorFromRgb(0xFFE066, 0.35f)));
    body += Circle(w * 0.88f, h * 0.16f, u * 0.09f, Fill(ColorFromRgb(0xFFD93B)));
    // One flat ellipse with two round puffs on top, all scaled by s, which is half the width of
    // the base.
    auto cloud = [&](float cx, float cy, float s) {
        std::string c;
        c += Ellipse(cx, cy, s * 1.0f, s * 0.38f, Fill(Color::White().WithAlpha(0.9f)));
        c += Circle(cx - s * 0.35f, cy - s * 0.2f, s * 0.36f, Fill(Color::White().WithAlpha(0.9f)));
        c += Circle(cx + s * 0.2f, cy - s * 0.32f, s * 0.44f, Fill(Color::White().WithAlpha(0.9f)));
        return c;
    };
    body += cloud(w * 0.12f, h * 0.16f, u * 0.14f);
    body += cloud(w * 0.42f, h * 0.09f, u * 0.09f);
    body += Hill(w, h, 0.74f, 0.05f, 0, ColorFromRgb(0x8BD66B));
    body += Hill(w, h, 0.84f, 0.04f, 1, ColorFromRgb(0x5DBB4F));
    body += Hill(w, h, 0.93f, 0.03f, 0, ColorFromRgb(0x3E9E3F));
    // Positions as fractions of the canvas. All lie at 0.88 of the height or lower, beneath the
    // crest of the middle hill, so none floats in the sky; they are drawn after the hills to stay
    // visible.
    const std::array<std::array<float, 2>, 9> flowers{{{0.05f, 0.9f},
                                                       {0.14f, 0.95f},
                                                       {0.27f, 0.88f},
                                                       {0.72f, 0.91f},
                                                       {0.84f, 0.96f},
                                                       {0.95f, 0.89f},
                                                       {0.38f, 0.97f},
                                                       {0.6f, 0.96f},
                                                       {0.5f, 0.9f}}};
    for (std::size_t i = 0; i < flowers.size(); ++i) {
        const float cx = flowers[i][0] * w, cy = flowers[i][1] * h, r = u * 0.012f;
        // Petals are a disc of 1.8 r with a centre of 0.8 r on top, alternating between white and
        // pink by index.
        body += Circle(cx, cy, r * 1.8f, Fill(i % 2 == 0 ? Color::White() : ColorFromRgb(0xFFD1E8)));
        body += Circle(cx, cy, r * 0.8f, Fill(ColorFromRgb(0xFFC83D)));
    }
    return Document(w, h, body);
}

std::string Candy(float w, float h) {
    const float u = std::min(w, h);
    std::string body = Sky(w, h, ColorFromRgb(0xFF8CC6), ColorFromRgb(0xFFD3E9));
    // Diagonal stripes, faint.
    const float band = u * 0.09f;
    // Each stripe leans right by the full height, so it runs at 45 degrees. Starting at -h fills
    // the bottom left corner, which a start at 0 would leave bare. The step of two bands makes
    // gaps as wide as the stripes.
    for (float x = -h; x < w + h; x += band * 2)
        body += Path("M" + Num(x) + " 0 L" + Num(x + band) + " 0 L" + Num(x + band + h) + " " + Num(h) +
                         " L" + Num(x + h) + " " + Num(h) + " Z",
                     Fill(Color::White().WithAlpha(0.1f)));
    // Polka dots in the letter colours along the edges.
    int n = 0;
    // The row number n drives both the zigzag, at 0.06 or 0.12 of the shorter side from the edge,
    // and the colour. On a square canvas this gives six rows, at 0.08 to 0.88 of the height.
    for (float y = u * 0.08f; y < h; y += u * 0.16f, ++n) {
        const float r = u * 0.025f;
        const Color color = Lighter(Palette::Column(n % 5), 0.35f).WithAlpha(0.7f);
        body += Circle(u * 0.06f + (n % 2) * u * 0.06f, y, r, Fill(color));
        // Two letters ahead of the left side, so the dots in one row never use the same column.
        body += Circle(w - u * 0.06f - (n % 2) * u * 0.06f, y, r,
                       Fill(Lighter(Palette::Column((n + 2) % 5), 0.35f).WithAlpha(0.7f)));
    }
    return Document(w, h, body);
}

// The position here is the theme number callers pass in, and the first entry is also the fallback.
// Add new themes at the end to keep the existing numbers valid.
const std::array<Theme, 5> Themes{
    {{"CLASSIC", &Classic}, {"OCEAN", &Ocean}, {"SUNSET", &Sunset}, {"MEADOW", &Meadow}, {"CANDY", &Candy}}};

// Gives the sprite the width of its rounded ends along with the drawing callback. A button with
// radius 40 and border 5 gets 51: 40 plus 10, and one pixel to spare. Any radius of 200 or more
// counts as a pill and gets 0.
Sprite NamedPanel(const Pictures::PanelStyle& style) {
    const std::string name = StyleKey(style);
    // Between its rounded ends (corners, border, shine and lip) every column of a panel is alike;
    // a pill's ends take its whole width.
    const int sideWidth =
        style.radius < 200 ? static_cast<int>(std::ceil(style.radius + 2 * style.borderWidth)) + 1 : 0;
    return Cached(name, [&] {
        return Sprite::FromSidedSvgAtSize(
            name,
            [style](int width, int height) {
                // The style is captured by value, so the callback doesn't depend on the caller's
                // reference still being alive. Shrink, border and lip are worked out anew for each
                // size.
                return PanelSvg(style, static_cast<float>(width), static_cast<float>(height));
            },
            256, 256, sideWidth);
    });
}
} // namespace

Sprite Pictures::Panel(const PanelStyle& style) {
    // Pages ask for a few styles hundreds of times; each style's name is written once.
    using Channels = std::array<float, 4>;
    using Values = std::tuple<Channels, Channels, Channels, float, float, bool, bool, float>;
    // Colours are compared as arrays of channels, because the map needs an ordering and std::array
    // and std::tuple supply one.
    const auto channels = [](Color color) { return Channels{color.r, color.g, color.b, color.a}; };
    // Every field of the style must be listed. This key is exact, while the name from StyleKey is
    // rounded, so two nearly equal styles can have separate entries here and still receive the
    // same sprite.
    const Values values{channels(style.top), channels(style.bottom), channels(style.border),
                        style.radius,        style.borderWidth,      style.raised,
                        style.gloss,         style.designHeight};
    static std::mutex mutex;
    static std::map<Values, Sprite> asked;
    // Stays locked while NamedPanel takes the lock inside Cached. The order is always this one
    // first, so nothing run under Cached's lock may call Panel.
    const std::lock_guard lock(mutex);
    if (auto found = asked.find(values); found != asked.end())
        return found->second;
    return asked.emplace(values, NamedPanel(style)).first->second;
}

Sprite Pictures::CardPanel() {
    // Styles here are filled by position: top, bottom, border colour, radius, border width,
    // raised, gloss, design height. Reordering the struct's fields would change these calls
    // without an error wherever the types still fit.
    return Panel({Palette::Panel, Palette::PanelShade, Palette::Border, 30, 6, false});
}

Sprite Pictures::DialogPanel() {
    return Panel({Palette::Panel, Palette::PanelShade, Palette::Border, 44, 8, true});
}

Sprite Pictures::ButtonFace(Color color) {
    // The face runs from a lighter tint down to the colour itself, and its border is a darker
    // shade of it, so a single colour defines the button. The lip is darker again.
    return Panel({Lighter(color, 0.22f), color, Darker(color, 0.35f), 40, 5, true, true});
}

Sprite Pictures::Cell() {
    // The only preset with a design height, so its corners and border shrink on cells less than
    // 100 pixels tall.
    return Panel({Palette::Cell, ColorFromRgb(0xF7F3FC), Palette::CellBorder, 14, 3, false, false, 100});
}

Sprite Pictures::Ball(BingoLetter letter) {
    static constexpr std::array<const char*, 5> names{"ball B", "ball I", "ball N", "ball G", "ball O"};
    // Keeps the lookup in names within its five entries. The names double as cache keys, so each
    // letter has its own picture.
    const int index = std::clamp(static_cast<int>(letter), 0, 4);
    return Cached(names[static_cast<std::size_t>(index)], [&] {
        return Sprite::FromSvg(names[static_cast<std::size_t>(index)], BallSvg(Palette::Letter(letter)), 256,
                               256);
    });
}

Sprite Pictures::DaubMark() {
    // A ring as well as a colour, so a marked number reads without colour vision.
    return Icon("daub", [] {
        // The outer ring reaches 57 from the centre, within the 64 available. The thin white ring
        // lies inside it with a gap, so the two stay separate lines.
        return Circle(64, 64, 52, Fill(Palette::Daub.WithAlpha(0.5f))) +
               Circle(64, 64, 52, "fill=\"none\" " + Stroke(Darker(Palette::Daub, 0.15f), 10)) +
               Circle(64, 64, 40, "fill=\"none\" " + Stroke(Color::White().WithAlpha(0.5f), 3));
    });
}

Sprite Pictures::DaubTick() {
    return Icon("daub tick", [] {
        // Placed as far into the corner as it can go: 105 plus radius 21 plus half the stroke is
        // 127.5 of 128.
        return Circle(105, 105, 21, Fill(Color::White()) + " " + Stroke(Palette::ContrastDaub, 3)) +
               Path("M94 105 L102 113 L116 97", "fill=\"none\" " + Stroke(Palette::ContrastDaub, 7));
    });
}

Sprite Pictures::CheckMark() {
    return Icon("check", [] {
        const std::string tick = "M28 68 L54 92 L102 36";
        // The same line is drawn twice, wide white and then narrower colour, which leaves a white
        // edge of 7 on each side. Swapping the order would hide the colour.
        return Path(tick, "fill=\"none\" " + Stroke(Color::White(), 32)) +
               Path(tick, "fill=\"none\" " + Stroke(Palette::Primary, 18));
    });
}

Sprite Pictures::Cross() {
    return Icon("cross", [] {
        const std::string cross = "M36 36 L92 92 M92 36 L36 92";
        return Path(cross, "fill=\"none\" " + Stroke(Color::White(), 32)) +
               Path(cross, "fill=\"none\" " + Stroke(Palette::BadClaim, 18));
    });
}

Sprite Pictures::PadlockShut() {
    return Icon("padlock shut", [] {
        // The shackle's arc has radius 24 across a gap of 48, exactly a half circle. Its legs end
        // at 58, just below the body's top at 56, so the body drawn over them hides the ends.
        return Path("M40 58 L40 42 A24 24 0 0 1 88 42 L88 58", "fill=\"none\" " + Stroke(Symbol, 13)) +
               RoundedRect(24, 56, 80, 62, 14, Fill(Symbol)) +
               Circle(64, 82, 9, Fill(Color::Black().WithAlpha(0.35f))) +
               RoundedRect(60, 84, 8, 18, 4, Fill(Color::Black().WithAlpha(0.35f)));
    });
}

Sprite Pictures::PadlockOpen() {
    return Icon("padlock open", [] {
        // The same lock with the shackle raised by 12. The left leg still enters the body, while
        // the right one stops at 38, clear of the body's top at 56.
        return Path("M40 58 L40 30 A24 24 0 0 1 88 30 L88 38", "fill=\"none\" " + Stroke(Symbol, 13)) +
               RoundedRect(24, 56, 80, 62, 14, Fill(Symbol)) +
               Circle(64, 82, 9, Fill(Color::Black().WithAlpha(0.35f))) +
               RoundedRect(60, 84, 8, 18, 4, Fill(Color::Black().WithAlpha(0.35f)));
    });
}

namespace {
// Shared by both speaker icons so that the body doesn't move when one replaces the other; the
// space to its right is for the waves or the cross.
const std::string SpeakerBody = "M18 50 L40 50 L66 26 L66 102 L40 78 L18 78 Z";
}

Sprite Pictures::SpeakerOn() {
    return Icon("speaker on", [] {
        return Path(SpeakerBody, Fill(Symbol) + " " + Stroke(Symbol, 6)) +
               Path("M80 48 A22 22 0 0 1 80 80", "fill=\"none\" " + Stroke(Symbol, 9)) +
               Path("M92 32 A42 42 0 0 1 92 96", "fill=\"none\" " + Stroke(Symbol, 9));
    });
}

Sprite Pictures::SpeakerOff() {
    return Icon("speaker off", [] {
        return Path(SpeakerBody, Fill(Symbol) + " " + Stroke(Symbol, 6)) +
               Path("M82 46 L112 82 M112 46 L82 82", "fill=\"none\" " + Stroke(Symbol, 10));
    });
}

Sprite Pictures::Pause() {
    return Icon("pause", [] {
        return RoundedRect(32, 24, 24, 80, 9, Fill(Symbol)) + RoundedRect(72, 24, 24, 80, 9, Fill(Symbol));
    });
}

Sprite Pictures::History() {
    return Icon("history", [] {
        std::string rows;
        // Each row is a ball with a bar beside it. The bar is 14 high, so starting it 7 above y
        // centres it on the ball.
        for (const int y : {34, 64, 94})
            rows += Circle(30, static_cast<float>(y), 10, Fill(Symbol)) +
                    RoundedRect(50, static_cast<float>(y) - 7, 56, 14, 7, Fill(Symbol));
        return rows;
    });
}

Sprite Pictures::CloseCross() {
    return Icon("close cross",
                [] { return Path("M38 38 L90 90 M90 38 L38 90", "fill=\"none\" " + Stroke(Symbol, 18)); });
}

Sprite Pictures::BackArrow() {
    return Icon("back arrow", [] {
        return Path("M100 64 L34 64 M62 34 L32 64 L62 94", "fill=\"none\" " + Stroke(Symbol, 18));
    });
}

Sprite Pictures::BarChart() {
    return Icon("bar chart", [] {
        // Top and height add up to 110 for each bar, so they stand on one line.
        return RoundedRect(18, 70, 24, 40, 7, Fill(Symbol)) + RoundedRect(52, 46, 24, 64, 7, Fill(Symbol)) +
               RoundedRect(86, 20, 24, 90, 7, Fill(Symbol));
    });
}

Sprite Pictures::ChevronDown() {
    return Icon("chevron down",
                [] { return Path("M30 48 L64 82 L98 48", "fill=\"none\" " + Stroke(Symbol, 16)); });
}

Sprite Pictures::Coin() {
    return Icon("coin", [] {
        const std::string defs = "<defs><radialGradient id=\"gold\" cx=\"38%\" cy=\"32%\" r=\"80%\">" +
                                 Stop(0, ColorFromRgb(0xFFF1B0)) + Stop(0.5f, Palette::Coin) +
                                 Stop(1, Palette::CoinDeep) + "</radialGradient></defs>";
        // The gradient definitions are simply part of the body, since Document accepts any
        // content. The star's centre is at 66, not 64, because a star with its tip up reaches less
        // far down than up.
        return defs +
               Circle(64, 64, 60, "fill=\"url(#gold)\" " + Stroke(Darker(Palette::CoinDeep, 0.2f), 4)) +
               Circle(64, 64, 46, "fill=\"none\" " + Stroke(Darker(Palette::CoinDeep, 0.05f), 4)) +
               Path(StarPath(64, 66, 30, 13, 5),
                    Fill(ColorFromRgb(0xFFE27A)) + " " + Stroke(Darker(Palette::CoinDeep, 0.1f), 3)) +
               Ellipse(46, 34, 16, 8, Fill(Color::White().WithAlpha(0.55f)));
    });
}

Sprite Pictures::SliderKnob() {
    return Icon("slider knob", [] {
        return Ellipse(64, 72, 52, 50, Fill(Color::Black().WithAlpha(0.2f))) +
               Circle(64, 62, 52, Fill(Color::White()) + " " + Stroke(Palette::Border, 7)) +
               Circle(64, 62, 20, Fill(Palette::Primary));
    });
}

Sprite Pictures::SliderTrack() {
    // The radius of 999 is cut to half the shorter side when drawn, which gives fully round ends
    // at any height.
    return Panel({Darker(Palette::PanelDeep, 0.2f).WithAlpha(0.55f), Palette::PanelDeep.WithAlpha(0.4f),
                  Palette::Border, 999, 3, false});
}

Sprite Pictures::SliderFill() {
    return Panel({Lighter(Palette::Primary, 0.25f), Palette::Primary, Palette::PrimaryDeep, 999, 3, false});
}

Sprite Pictures::Bar(Color color) {
    return Panel({Lighter(color, 0.25f), color, Darker(color, 0.3f), 999, 3, false, true});
}

Sprite Pictures::Star() {
    return Icon("star", [] {
        // The centre is 4 below the middle of the box to balance the shape: the tip is at 10 and
        // the lower points at about 115. The small pale star up and to the left is a highlight.
        return Path(StarPath(64, 68, 58, 25, 5), Fill(Palette::Win) + " " + Stroke(Palette::WinDeep, 6)) +
               Path(StarPath(58, 58, 20, 9, 5), Fill(Color::White().WithAlpha(0.35f)));
    });
}

Sprite Pictures::UnearnedStar() {
    return Icon("star unearned", [] {
        // Uses the same outline as the earned star, so swapping one for the other doesn't shift
        // the shape.
        return Path(StarPath(64, 68, 58, 25, 5),
                    Fill(Palette::Disabled) + " " + Stroke(Darker(Palette::Disabled, 0.25f), 6));
    });
}

Sprite Pictures::Strike(const std::string& name, const std::vector<Engine::Vec2>& points, float width,
                        float height, bool rings) {
    // The name alone is the key. Points, size and rings are ignored once a name is known, so every
    // different line, box or ring setting needs its own name.
    return Cached("strike " + name, [&] {
        std::string d;
        for (std::size_t i = 0; i < points.size(); ++i)
            d += (i == 0 ? "M" : " L") + Num(points[i].x) + " " + Num(points[i].y);
        std::string body;
        if (rings) {
            for (const Engine::Vec2 point : points) {
                // Dark ring first, gold on top, leaving 3.5 of dark on each side. The dark ring
                // reaches 52 from its point, so a point closer than that to the box's edge has its
                // ring cut off.
                body += Circle(point.x, point.y, 44,
                               "fill=\"none\" " + Stroke(Palette::Outline.WithAlpha(0.7f), 16));
                body += Circle(point.x, point.y, 44, "fill=\"none\" " + Stroke(Palette::Win, 9));
            }
        } else {
            // The gold is 11 narrower than the dark line beneath, so a dark edge of 5.5 shows on
            // both sides. With no points the path is empty and nothing is drawn.
            body = Path(d, "fill=\"none\" " + Stroke(Palette::Outline.WithAlpha(0.7f), 26)) +
                   Path(d, "fill=\"none\" " + Stroke(Palette::Win, 15));
        }
        // The document keeps the exact size, while the sprite's size drops any fraction: 300.7
        // becomes 300.
        return Sprite::FromSvg("strike " + name, Document(width, height, body), static_cast<int>(width),
                               static_cast<int>(height));
    });
}

Sprite Pictures::Sparkle() {
    return Icon("sparkle", [] {
        // Four curves join the tips, with their control points only 6 from the centre lines. That
        // pulls the sides inwards and makes the points thin.
        const std::string d = "M64 6 Q70 58 122 64 Q70 70 64 122 Q58 70 6 64 Q58 58 64 6 Z";
        return Path(d, Fill(ColorFromRgb(0xFFF4C2)) + " " + Stroke(Palette::Win, 3)) +
               Circle(64, 64, 10, Fill(Color::White()));
    });
}

int Pictures::ThemeCount() {
    return static_cast<int>(Themes.size());
}

std::string Pictures::ThemeName(int theme) {
    // The same fallback as in ThemeBackground, so the name and the picture agree for a bad index:
    // -1 and 5 both mean theme 0.
    if (theme < 0 || theme >= ThemeCount())
        theme = 0;
    return Themes[static_cast<std::size_t>(theme)].name;
}

Sprite Pictures::ThemeBackground(int theme) {
    if (theme < 0 || theme >= ThemeCount())
        theme = 0;
    const Theme& chosen = Themes[static_cast<std::size_t>(theme)];
    // Uses the chosen entry's name, not the number passed in, so an index that falls back shares
    // theme 0's sprite.
    const std::string name = std::string("theme ") + chosen.name;
    // Gradients and large faint shapes: drawn at half size and smoothed up, they look the same for a
    // quarter of the rasterising, most of the menu's start-up.
    return Cached(name, [&] {
        return Sprite::FromSoftSvgAtSize(
            name,
            [draw = chosen.draw](int width, int height) {
                // Only the function pointer is captured, by value, so the callback needs nothing
                // from this call later on.
                return draw(static_cast<float>(width), static_cast<float>(height));
            },
            1920, 1080, 0.5f);
    });
}

Sprite Pictures::DarkStar() {
    return Icon("star dark", [] {
        // The same outline as the gold star again, with a wider edge of 8, which still leaves 6
        // units above the tip.
        return Path(StarPath(64, 68, 58, 25, 5), Fill(Palette::Text) + " " + Stroke(Color::White(), 8));
    });
}

std::vector<Pictures::Entry> Pictures::All() {
    std::vector<Entry> all{{"CardPanel", CardPanel()},
                           {"DialogPanel", DialogPanel()},
                           {"PrimaryFace", ButtonFace(Palette::Primary)},
                           {"SecondaryFace", ButtonFace(Palette::Secondary)},
                           {"Cell", Cell()}};
    for (int letter = 0; letter < Code::Infrastructure::Models::BingoLettersCount; ++letter) {
        // Indexed by the letter's number, so the enum's values must run in the order B, I, N, G, O
        // from 0.
        const char names[] = "BINGO";
        all.push_back({std::string("Ball") + names[letter], Ball(static_cast<BingoLetter>(letter))});
    }
    // These names are labels for the list and differ from the cache names: "CheckMark" here is
    // cached as "check". A new picture has to be added by hand to appear in the list.
    const std::vector<Entry> rest{{"DaubMark", DaubMark()},
                                  {"CheckMark", CheckMark()},
                                  {"Cross", Cross()},
                                  {"PadlockShut", PadlockShut()},
                                  {"PadlockOpen", PadlockOpen()},
                                  {"SpeakerOn", SpeakerOn()},
                                  {"SpeakerOff", SpeakerOff()},
                                  {"Pause", Pause()},
                                  {"History", History()},
                                  {"CloseCross", CloseCross()},
                                  {"BackArrow", BackArrow()},
                                  {"BarChart", BarChart()},
                                  {"ChevronDown", ChevronDown()},
                                  {"Coin", Coin()},
                                  {"SliderKnob", SliderKnob()},
                                  {"SliderTrack", SliderTrack()},
                                  {"SliderFill", SliderFill()},
                                  {"Bar", Bar(Palette::B)},
                                  {"Star", Star()},
                                  {"UnearnedStar", UnearnedStar()},
                                  {"Sparkle", Sparkle()}};
    all.insert(all.end(), rest.begin(), rest.end());
    // Taken from the theme table, so a new theme is included without a change here, with names
    // such as "ThemeCLASSIC".
    for (int theme = 0; theme < ThemeCount(); ++theme)
        all.push_back({"Theme" + ThemeName(theme), ThemeBackground(theme)});
    return all;
}

} // namespace Quendal::Content
