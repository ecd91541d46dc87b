#include "engine/render/LayerChanges.h"

#include "engine/render/PixelMath.h"

#include <SDL_render.h>
#include <cmath>
#include <cstdint>

namespace Engine {

namespace {
using PixelMath::Contains;

void HashRect(std::size_t& seed, const SDL_Rect& rect) {
    HashCombine(seed, static_cast<std::size_t>(static_cast<unsigned>(rect.x)));
    HashCombine(seed, static_cast<std::size_t>(static_cast<unsigned>(rect.y)));
    HashCombine(seed, static_cast<std::size_t>(static_cast<unsigned>(rect.w)));
    HashCombine(seed, static_cast<std::size_t>(static_cast<unsigned>(rect.h)));
}

// The pixels a draw can paint on a width x height texture; false when none.
bool PaintedArea(const Draw& draw, const SDL_Rect& texture, SDL_Rect& area) {
    if (!SDL_IntersectRect(&draw.bounds, &texture, &area))
        return false;
    if (!draw.clip.active)
        return true;
    const SDL_Rect clip = draw.clip.Pixels();
    return SDL_IntersectRect(&area, &clip, &area);
}

// To a 256th of a pixel: a group recorded again where it moved (a card shaken) has the places of
// its texts and clips off by the last bits of a float.
void HashFraction(std::size_t& seed, float value) {
    HashCombine(seed, static_cast<std::size_t>(std::lround(value * 256.0f)));
}
} // namespace

std::size_t LayerChanges::Hash(const Draw& draw) {
    std::size_t seed = Placed(draw);
    HashCombine(seed, draw.key);
    return seed;
}

std::size_t LayerChanges::Placed(const Draw& draw) {
    std::size_t seed = 0;
    HashCombine(seed, static_cast<std::size_t>(draw.kind));
    HashRect(seed, draw.bounds);
    HashRect(seed, draw.target);
    HashRect(seed, draw.wholeSource ? SDL_Rect{} : draw.source);
    for (const float value : {draw.fractional.x, draw.fractional.y, draw.fractional.w, draw.fractional.h})
        HashFraction(seed, value);
    HashCombine(seed, static_cast<std::size_t>(draw.clip.active));
    if (draw.clip.active) {
        for (const float value :
             {draw.clip.pixels.x, draw.clip.pixels.y, draw.clip.pixels.width, draw.clip.pixels.height})
            HashFraction(seed, value);
    }
    return seed;
}

bool LayerChanges::SameWhenMadeAgain(const DrawCommand& command, const Draw& draw) {
    // A picture drawn at the size it is made (or in pieces whose sources say which size it took),
    // or a text at its own size: any texture made for it again holds the same pixels. One drawn
    // scaled may be drawn from another of its sizes.
    if (command.kind == DrawCommand::Kind::Picture)
        return !draw.wholeSource ||
               (command.made.width == command.rect.w && command.made.height == command.rect.h);
    if (command.kind == DrawCommand::Kind::Text)
        return std::fabs(command.factorX - 1) < 0.02f && std::fabs(command.factorY - 1) < 0.02f;
    return false;
}

void LayerChanges::RecordsOf(const DisplayList& list, std::vector<FrameDiff::Record>& records) {
    records.clear();
    // Known only for a list prepared from its commands.
    const bool commandsKnown = list.drawEnds.size() == list.commands.size();
    std::size_t command = 0;
    for (std::size_t i = 0; i < list.draws.size(); ++i) {
        const Draw& draw = list.draws[i];
        while (commandsKnown && command < list.commands.size() && list.drawEnds[command] <= i)
            ++command;
        FrameDiff::Record record;
        if (!FrameDiff::RecordOf(draw, record))
            continue;
        record.key = Hash(draw);
        // A nested layer drawn again in part: its key before, keyed the same way.
        if (draw.keyBefore != 0) {
            record.keyBefore = Placed(draw);
            HashCombine(record.keyBefore, draw.keyBefore);
        }
        // Keyed by what it draws, not by its texture: a picture or text made again after its
        // texture went is not a change.
        if (commandsKnown && command < list.commands.size() &&
            SameWhenMadeAgain(list.commands[command], draw)) {
            record.key = Placed(draw);
            HashCombine(record.key, CommandKey(list.commands[command]));
            HashCombine(record.key, i - (command == 0 ? 0 : list.drawEnds[command - 1]));
            HashCombine(record.key, static_cast<std::size_t>(draw.r) << 24 |
                                        static_cast<std::size_t>(draw.g) << 16 |
                                        static_cast<std::size_t>(draw.b) << 8 | draw.a);
        }
        records.push_back(record);
    }
}

bool LayerChanges::Scaled(const Draw& draw) {
    switch (draw.kind) {
    case Draw::Kind::Fill:
        return false;
    case Draw::Kind::CopyFractional:
        return true;
    case Draw::Kind::Copy:
    case Draw::Kind::Group: {
        // A lent draw's texture may be gone; taken whole, it makes its layer prepared in full.
        if (draw.lent)
            return true;
        if (!draw.texture)
            return false;
        if (draw.flip != SDL_FLIP_NONE)
            return true;
        int width = draw.source.w;
        int height = draw.source.h;
        if (draw.kind == Draw::Kind::Group || draw.wholeSource)
            SDL_QueryTexture(draw.texture, nullptr, nullptr, &width, &height);
        return width != draw.target.w || height != draw.target.h;
    }
    }
    return true;
}

bool LayerChanges::Find(const std::vector<FrameDiff::Record>& before,
                        const std::vector<FrameDiff::Record>& now, const DisplayList& list, int width,
                        int height, std::vector<SDL_Rect>& changed) {
    const SDL_Rect texture{0, 0, width, height};
    changed = FrameDiff::Changed(before, now);
    std::erase_if(changed, [&texture](SDL_Rect& rect) { return !SDL_IntersectRect(&rect, &texture, &rect); });
    // Widening one rectangle can reach another scaled copy, or merge with a neighbour.
    for (bool widened = !changed.empty(); widened;) {
        widened = false;
        for (const Draw& draw : list.draws) {
            SDL_Rect area;
            if (!PaintedArea(draw, texture, area))
                continue;
            bool scaled = false;
            bool known = false;
            for (SDL_Rect& rect : changed) {
                if (!SDL_HasIntersection(&rect, &area) || Contains(rect, area))
                    continue;
                if (!known) {
                    scaled = Scaled(draw);
                    known = true;
                }
                if (!scaled)
                    break;
                SDL_UnionRect(&rect, &area, &rect);
                widened = true;
            }
        }
        if (widened)
            FrameDiff::Merge(changed);
    }
    std::uint64_t pixels = 0;
    for (const SDL_Rect& rect : changed)
        pixels += static_cast<std::uint64_t>(rect.w) * static_cast<std::uint64_t>(rect.h);
    return static_cast<double>(pixels) <=
           MostShare * static_cast<double>(width) * static_cast<double>(height);
}

} // namespace Engine
