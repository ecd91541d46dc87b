#pragma once

#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/core/Vec2.h"
#include "engine/objects/ObjectHandle.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextAlign.h"
#include "engine/render/TextCache.h"

#include <SDL_blendmode.h>
#include <SDL_rect.h>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

struct SDL_Texture;

namespace Engine {

// A clip rectangle in target pixels (top-left origin), as the walk narrowed it.
struct DrawClip {
    bool active = false;
    Rect pixels;
    // This clip narrowed to a rectangle too.
    DrawClip Within(Rect rect) const;
    // The whole pixels it keeps.
    SDL_Rect Pixels() const;
    bool operator==(const DrawClip& other) const = default;
};

struct Draw;

// What the walk recorded for one picture, text or cached group, before its textures exist.
struct DrawCommand {
    enum class Kind : std::uint8_t { Fill, Picture, Text, Group };
    Kind kind = Kind::Fill;
    DrawClip clip;
    Color color;       // the colour drawn (a fill's, a picture's tint, a text's fill)
    float alpha = 1;   // the alpha drawn, the colour's own included (a group's: its copy's)
    Rect area;         // Fill: fractional pixels; Text: the text's box
    SDL_Rect rect{};   // Picture: whole pixels; Group: where its copy lies
    int flip = 0;      // SDL_RendererFlip of a picture
    Sprite sprite;     // Picture
    Sprite::Size made; // Picture: the size to rasterise it at
    TextCache::Key text;
    TextAlign align = TextAlign::Center;
    TextVerticalAlign verticalAlign = TextVerticalAlign::Middle;
    float factorX = 1; // Text: drawn pixels per rasterised pixel
    float factorY = 1;
    Color outlineColor;
    std::size_t group = 0; // Group: its index in DisplayList::groups
    // Picture, Text: the draws it made in its layer's last drawing, which stand for it while no
    // change reaches them (its textures need not be made again); taken by the preparation.
    const Draw* lent = nullptr;
    std::uint32_t lentCount = 0;
};

// One call on the target, every texture known: what the change finding compares and the replay does.
struct Draw {
    enum class Kind : std::uint8_t { Fill, Copy, CopyFractional, Group };
    Kind kind = Kind::Fill;
    DrawClip clip;
    SDL_Rect bounds{};   // every pixel it may paint, unclipped
    std::size_t key = 0; // a hash of what it paints there
    bool opaque = false; // paints every pixel of its bounds over whatever was there
    SDL_Texture* texture = nullptr;
    bool wholeSource = true;
    SDL_Rect source{};
    SDL_Rect target{};
    SDL_FRect fractional{}; // Fill, CopyFractional
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    int flip = 0;
    std::size_t group = 0; // Group: its index in DisplayList::groups
    // Group, Copy: the copy is scaled, and stretched unblended into a scratch texture first.
    bool stretch = false;
    // Copied from its layer's last drawing: its texture may be gone, so it is never replayed.
    bool lent = false;
    // Group: its texture was last drawn again only in part (a daubed cell of a card). Its key before
    // that drawing (0: none), and where on its target its pixels changed then.
    std::size_t keyBefore = 0;
    SDL_Rect changedInside{};
};

struct CachedGroupRecording;

// A frame's drawing, recorded by one walk of the scene: commands as the walk met them, then (after
// preparation) the plain draws they make. A cached group holds its own nested list.
struct DisplayList {
    std::vector<DrawCommand> commands;
    std::vector<Draw> draws;
    // Shared with the walk, which keeps a clean group's recording from frame to frame.
    std::vector<std::shared_ptr<CachedGroupRecording>> groups;
    // For each command, the end of its draws in `draws` (set by the preparation).
    std::vector<std::uint32_t> drawEnds;
    void Clear();
    // A hash of the commands, nested groups' included: what the recording says to draw.
    std::size_t CommandHash() const;
};

// A cached group's subtree, recorded in its texture's pixels.
struct CachedGroupRecording {
    // Where and how large the group was drawn: a recording is kept only while this holds.
    struct Where {
        Vec2 position, scale, size, pivot, offset;
        SDL_Rect texture{}; // where the texture lies on the target it is copied to
        // Where the subtree's pixels are taken from, relative to `offset`: the texture's corner, or
        // while the group moves, its place less the sub-pixel phase it had at rest.
        Vec2 origin;
        float canvasScale = 1;
        bool opaque = false;
        bool nested = false; // copied into another group's texture
        bool operator==(const Where& other) const;
    };
    const void* id = nullptr;
    ObjectHandle owner;
    Where where;
    bool asShown = false;      // recorded while its root was hidden, as it will show
    bool liveMet = false;      // it has live parts, drawn over its copy
    bool kept = false;         // recorded in an earlier frame and unchanged since
    std::size_t seed = 0;      // of `where`
    std::size_t signature = 0; // of everything it draws, set by the layer pass
    std::size_t commandHash = 0;
    DisplayList list;
};

// Everything that decides what a command draws (a group's recording aside).
std::size_t CommandKey(const DrawCommand& command);

Rect IntersectRects(Rect a, Rect b);
// A colour channel or an alpha in 0..255.
Uint8 ColorChannel(float value);
// Edges rounded to whole pixels: neighbours that touch keep touching.
SDL_Rect SnapToPixels(Rect r);
// Every pixel a fractional rectangle touches.
SDL_Rect PixelBounds(const SDL_FRect& r);

// Hash mixing for the keys and signatures of draws.
void HashCombine(std::size_t& seed, std::size_t value);
void HashCombine(std::size_t& seed, float value);
void HashCombine(std::size_t& seed, Vec2 value);
void HashCombine(std::size_t& seed, Color value);

} // namespace Engine
