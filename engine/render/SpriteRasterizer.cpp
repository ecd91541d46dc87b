/*
 * Turns a sprite into a new SDL surface from whichever source its data carries, and can cut one
 * horizontal band out of an SVG as a document of its own. Rasterize checks the input, picks one
 * helper and logs when no surface comes back. The helpers around sprite callbacks turn standard
 * exceptions into nullptr, so a failing callback ends as a failed picture. BandDocument draws
 * nothing: it rewrites the text of the root tag and keeps no state.
 */
#include "engine/render/SpriteRasterizer.h"

#include "engine/core/Log.h"
#include "engine/render/Sprite.h"

#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <exception>

namespace Engine {

namespace {
SDL_Surface* FromSvg(const std::string& svg, int width, int height) {
    // Reads the string's memory in place, so svg must outlive the stream.
    SDL_RWops* source = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    if (!source)
        return nullptr;
    SDL_Surface* surface = IMG_LoadSizedSVG_RW(source, width, height);
    // The loader leaves the stream open, so it is closed here whether or not a surface was made.
    SDL_RWclose(source);
    return surface;
}

SDL_Surface* FromSvgAtSize(const Sprite::Data& data, int width, int height) {
    try {
        // The temporary string lives until FromSvg returns, which is long enough for the stream
        // reading it.
        return FromSvg(data.svgAtSize(width, height), width, height);
    } catch (const std::exception& error) {
        Log::Error("Picture of sprite " + data.name + " failed: " + error.what());
        return nullptr;
    }
}

SDL_Surface* FromPainter(const Sprite::Data& data, int width, int height) {
    try {
        return data.painter(width, height);
    } catch (const std::exception& error) {
        Log::Error("Painter of sprite " + data.name + " failed: " + error.what());
        return nullptr;
    }
}
} // namespace

SDL_Surface* SpriteRasterizer::Rasterize(const Sprite& sprite, int width, int height) {
    const Sprite::Data* data = sprite.GetData();
    if (!data || width <= 0 || height <= 0)
        return nullptr;
    SDL_Surface* surface = nullptr;
    // The first source present wins: painter, then svgAtSize, then the fixed svg. With none,
    // surface stays null and the error below is logged.
    if (data->painter)
        surface = FromPainter(*data, width, height);
    else if (data->svgAtSize)
        surface = FromSvgAtSize(*data, width, height);
    else if (!data->svg.empty())
        surface = FromSvg(data->svg, width, height);
    if (!surface)
        Log::Error("Sprite " + data->name + " could not be drawn: " + SDL_GetError());
    return surface;
}

std::string SpriteRasterizer::BandDocument(const std::string& svg, int width, int height, int top,
                                           int bandHeight) {
    const std::size_t open = svg.find("<svg");
    const std::size_t close = open == std::string::npos ? open : svg.find('>', open);
    // Covers both searches, since close is npos too when there is no root tag.
    if (close == std::string::npos || width <= 0 || height <= 0)
        return {};
    // The root's attributes, less those that size it; its view box (without one, user units are
    // pixels) is narrowed to the band's rows.
    std::string kept;
    float view[4] = {0, 0, static_cast<float>(width), static_cast<float>(height)};
    std::size_t at = open + 4;
    const auto space = [&](std::size_t i) {
        return i < close && std::isspace(static_cast<unsigned char>(svg[i]));
    };
    while (at < close) {
        while (space(at))
            ++at;
        const std::size_t nameStart = at;
        while (at < close && svg[at] != '=' && !space(at) && svg[at] != '/')
            ++at;
        const std::string name = svg.substr(nameStart, at - nameStart);
        while (space(at))
            ++at;
        if (name.empty() || at >= close || svg[at] != '=') {
            if (at < close && svg[at] == '/')
                ++at;
            else if (!name.empty())
                return {};
            continue;
        }
        ++at;
        while (space(at))
            ++at;
        if (at >= close || (svg[at] != '"' && svg[at] != '\''))
            return {};
        const char quote = svg[at];
        const std::size_t valueEnd = svg.find(quote, at + 1);
        // A closing quote past close means the '>' found earlier was inside this value, so the
        // tag's end was misjudged.
        if (valueEnd == std::string::npos || valueEnd > close)
            return {};
        const std::string value = svg.substr(at + 1, valueEnd - at - 1);
        at = valueEnd + 1;
        if (name == "viewBox") {
            std::string numbers = value;
            // strtof skips spaces but not commas, so "0,0,24 24" is read as four numbers; fewer
            // than four reject the document.
            std::replace(numbers.begin(), numbers.end(), ',', ' ');
            const char* cursor = numbers.c_str();
            for (float& v : view) {
                char* end = nullptr;
                v = std::strtof(cursor, &end);
                if (end == cursor)
                    return {};
                cursor = end;
            }
        } else if (name != "width" && name != "height" && name != "preserveAspectRatio") {
            // Reusing the original quote keeps a value valid when it contains the other kind. The
            // skipped attributes are written anew below, and having them twice would be malformed
            // XML.
            kept += " " + name + "=" + quote + value + quote;
        }
    }
    // A view box 24 high drawn at 48 rows gives 0.5 units per row, so a band with top 16 and
    // height 16 shows 8 units starting 8 below the box's top.
    const float unitsPerRow = view[3] / static_cast<float>(height);
    char sizing[256];
    std::snprintf(sizing, sizeof sizing,
                  " width=\"%d\" height=\"%d\" viewBox=\"%g %g %g %g\" preserveAspectRatio=\"none\"", width,
                  bandHeight, view[0], view[1] + static_cast<float>(top) * unitsPerRow, view[2],
                  static_cast<float>(bandHeight) * unitsPerRow);
    // All content after the root tag is kept; the narrowed view box alone selects the band.
    return svg.substr(0, open) + "<svg" + sizing + kept + svg.substr(close);
}

} // namespace Engine
