#pragma once

#include "engine/render/Texture.h"

#include <cstdint>
#include <map>
#include <string>
#include <tuple>

struct SDL_Renderer;

namespace Engine {

class FontLibrary;

// Rasterised texts. Glyphs are white and tinted when drawn, so a colour change costs nothing;
// everything that changes the pixels is part of the key, so nothing is rasterised twice.
// Entries unused for a while are dropped (counters that change leave old numbers behind).
class TextCache {
public:
    struct Key {
        std::string text;
        int pixelSize = 0;
        int wrapWidth = 0; // pixels; 0 breaks at newlines only
        int outline = 0;   // pixels
        int align = 0;     // line alignment of a wrapped block: 0 left, 1 centre, 2 right

        auto Tie() const { return std::tie(text, pixelSize, wrapWidth, outline, align); }
        bool operator<(const Key& other) const { return Tie() < other.Tie(); }
    };
    struct Entry {
        Texture fill;
        Texture outline; // empty without an outline; larger than fill by the outline on each side
        std::uint64_t lastUsed = 0;
        // Unique to this rasterisation: a later text drawn from a texture at the same address differs.
        std::uint64_t serial = 0;
    };

    TextCache(SDL_Renderer* renderer, FontLibrary& fonts) : _renderer(renderer), _fonts(fonts) {}

    // The textures of a text, rasterised on first use; nullptr when it cannot be drawn.
    const Entry* Get(const Key& key);
    void EndFrame();
    // Drops the texts not asked for in this frame (after a scene change, the old scene's).
    void DropUnused();
    void Clear() { _entries.clear(); }

    std::size_t Size() const { return _entries.size(); }
    std::uint64_t Rasterizations() const { return _rasterizations; }

private:
    Texture Rasterize(const Key& key, int outline);

    SDL_Renderer* _renderer;
    FontLibrary& _fonts;
    std::map<Key, Entry> _entries;
    std::uint64_t _frame = 0;
    std::uint64_t _rasterizations = 0;
};

} // namespace Engine
