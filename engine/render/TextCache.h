#pragma once

#include "engine/render/Texture.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;

namespace Engine {

class FontLibrary;
class PictureStore;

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
        std::uint64_t heldUntil = 0;
        // Unique to this rasterisation: a later text drawn from a texture at the same address differs.
        std::uint64_t serial = 0;
    };

    TextCache(SDL_Renderer* renderer, FontLibrary& fonts) : _renderer(renderer), _fonts(fonts) {}
    // Texts made together (MakeWanted) are then read from this store when it has them, and stored
    // when drawn; texts made one by one (Get) are drawn.
    void SetStore(std::shared_ptr<PictureStore> store) { _store = std::move(store); }

    // The textures of a text, rasterised on first use; nullptr when it cannot be drawn.
    const Entry* Get(const Key& key);
    // Notes a text that the next frame will draw, if it is missing; MakeWanted rasterises the noted
    // ones on worker threads (texts of one size on one thread, which owns that size's fonts).
    void Want(const Key& key);
    // The number of texts made.
    std::size_t MakeWanted();
    // Ends a drawn frame: drops the longest unused texts beyond a few megabytes once new ones were
    // made, and those unused for a while.
    void EndFrame();
    // Keeps a text through the next `frames` frames, used or not.
    void Hold(const Key& key, std::uint64_t frames);
    // Drops the texts not asked for in this frame (after a scene change, the old scene's).
    void DropUnused();
    void Clear() { _entries.clear(); }

    std::size_t Size() const { return _entries.size(); }
    std::uint64_t Rasterizations() const { return _rasterizations; }
    // Of the texts made together, the ones read from the store (a text with an outline counts once).
    std::uint64_t StoreReads() const { return _storeReads; }

private:
    // The white glyphs of a text as a surface (thread-safe for fonts no other thread draws with).
    SDL_Surface* Render(const Key& key, int outline);
    // The same, read from the store or drawn and stored (thread-safe as Render).
    SDL_Surface* Make(const Key& key, int outline, bool& read);
    // What the store finds a text's pixels by: everything that decides them.
    std::string Document(const Key& key, int outline) const;
    Texture Rasterize(const Key& key, int outline);
    void Store(const Key& key, Texture fill, Texture outline);

    SDL_Renderer* _renderer;
    FontLibrary& _fonts;
    std::map<Key, Entry> _entries;
    std::vector<Key> _wanted;
    std::uint64_t _frame = 0;
    std::uint64_t _trimmedAt = 0; // the rasterisations then
    std::uint64_t _rasterizations = 0;
    std::uint64_t _storeReads = 0;
    std::shared_ptr<PictureStore> _store;
};

} // namespace Engine
