/*
 * Supplies the rectangle, colour and hash arithmetic on which recording and preparing a frame's
 * draws rest. Rectangles stay fractional while clips narrow and become whole pixels by different
 * roundings, depending on whether edges must meet or everything touched must be covered. Hashes
 * build up in a seed passed by reference: CommandHash chains each command's key with the hash
 * stored in a nested group, which must therefore be set before its parent's is taken.
 */
#include "engine/render/DisplayList.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>

namespace Engine {

// Clamping first keeps the byte from wrapping; 0.5 gives 127.5, which lround takes to 128.
Uint8 ColorChannel(float value) {
    return static_cast<Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

// Rectangles that do not meet get size 0, never a negative one: spans 0..10 and 20..30 give left
// 20, right 10, width 0.
Rect IntersectRects(Rect a, Rect b) {
    const float left = std::max(a.x, b.x);
    const float top = std::max(a.y, b.y);
    const float right = std::min(a.x + a.width, b.x + b.width);
    const float bottom = std::min(a.y + a.height, b.y + b.height);
    return {left, top, std::max(0.0f, right - left), std::max(0.0f, bottom - top)};
}

// The size comes from the rounded edges, not from a rounded width: x 0.4 with width 1.2 ends at
// 1.6, so it takes columns 0 and 1, and a neighbour starting at 1.6 begins at 2.
SDL_Rect SnapToPixels(Rect r) {
    const int left = static_cast<int>(std::lround(r.x));
    const int top = static_cast<int>(std::lround(r.y));
    const int right = static_cast<int>(std::lround(r.x + r.width));
    const int bottom = static_cast<int>(std::lround(r.y + r.height));
    return {left, top, right - left, bottom - top};
}

// One pixel is left to spare past the rounded-up edge: 2.3 to 4.6 gives left 2 and width 5 - 2 + 1
// = 4.
SDL_Rect PixelBounds(const SDL_FRect& r) {
    const int left = static_cast<int>(std::floor(r.x));
    const int top = static_cast<int>(std::floor(r.y));
    return {left, top, static_cast<int>(std::ceil(r.x + r.w)) - left + 1,
            static_cast<int>(std::ceil(r.y + r.h)) - top + 1};
}

DrawClip DrawClip::Within(Rect rect) const {
    return {true, active ? IntersectRects(pixels, rect) : rect};
}

SDL_Rect DrawClip::Pixels() const {
    return {static_cast<int>(std::floor(pixels.x)), static_cast<int>(std::floor(pixels.y)),
            static_cast<int>(std::ceil(pixels.width)), static_cast<int>(std::ceil(pixels.height))};
}

bool CachedGroupRecording::Where::operator==(const Where& other) const {
    return position == other.position && scale == other.scale && size == other.size && pivot == other.pivot &&
           offset == other.offset && SDL_RectEquals(&texture, &other.texture) && origin == other.origin &&
           canvasScale == other.canvasScale && opaque == other.opaque && nested == other.nested;
}

std::size_t CommandKey(const DrawCommand& command) {
    std::size_t seed = 0;
    HashCombine(seed, static_cast<std::size_t>(command.kind));
    HashCombine(seed, static_cast<std::size_t>(command.clip.active));
    HashCombine(seed, Vec2{command.clip.pixels.x, command.clip.pixels.y});
    HashCombine(seed, Vec2{command.clip.pixels.width, command.clip.pixels.height});
    HashCombine(seed, command.color);
    HashCombine(seed, command.alpha);
    HashCombine(seed, Vec2{command.area.x, command.area.y});
    HashCombine(seed, Vec2{command.area.width, command.area.height});
    // Going through unsigned keeps a negative value, such as a rectangle left of the target, to
    // its 32 bits instead of spreading its sign over a wider size_t.
    for (const int value :
         {command.rect.x, command.rect.y, command.rect.w, command.rect.h, command.flip, command.made.width,
          command.made.height, command.text.pixelSize, command.text.wrapWidth, command.text.outline,
          command.text.align, static_cast<int>(command.align), static_cast<int>(command.verticalAlign)})
        HashCombine(seed, static_cast<std::size_t>(static_cast<unsigned>(value)));
    // The sprite counts by the address of its data, the text by its characters.
    HashCombine(seed, std::hash<const void*>{}(command.sprite.GetData()));
    HashCombine(seed, std::hash<std::string>{}(command.text.text));
    HashCombine(seed, command.factorX);
    HashCombine(seed, command.factorY);
    HashCombine(seed, command.outlineColor);
    return seed;
}

std::size_t DisplayList::CommandHash() const {
    std::size_t seed = commands.size();
    for (const DrawCommand& command : commands) {
        HashCombine(seed, CommandKey(command));
        if (command.kind == DrawCommand::Kind::Group)
            HashCombine(seed, groups[command.group]->commandHash);
    }
    return seed;
}

void DisplayList::Clear() {
    commands.clear();
    draws.clear();
    groups.clear();
    drawEnds.clear();
}

// The old seed is shifted into the sum, so the order of the values matters, and a zero value still
// changes a zero seed.
void HashCombine(std::size_t& seed, std::size_t value) {
    seed ^= value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
}

// Negative zero equals zero but has other bits, so it is replaced first and the two hash alike.
void HashCombine(std::size_t& seed, float value) {
    // The bits themselves: the standard float hash goes through a byte-string hash.
    const float normal = value == 0 ? 0.0f : value;
    std::uint32_t bits = 0;
    std::memcpy(&bits, &normal, sizeof bits);
    HashCombine(seed, static_cast<std::size_t>(bits));
}

void HashCombine(std::size_t& seed, Vec2 value) {
    HashCombine(seed, value.x);
    HashCombine(seed, value.y);
}

void HashCombine(std::size_t& seed, Color value) {
    HashCombine(seed, value.r);
    HashCombine(seed, value.g);
    HashCombine(seed, value.b);
    HashCombine(seed, value.a);
}

} // namespace Engine
