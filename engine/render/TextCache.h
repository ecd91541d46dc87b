#pragma once

#include "engine/render/Texture.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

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
        bool operator==(const Key& other) const { return Tie() == other.Tie(); }
    };
    struct Entry {
        Texture fill;
        Texture outline; // empty without an outline; larger than fill by the outline on each side
        std::uint64_t lastUsed = 0;
        std::uint64_t heldUntil = 0;
        // Unique to this rasterisation: a later text drawn from a texture at the same address differs.
        std::uint64_t serial = 0;
    };

    using Clock = std::chrono::steady_clock;

    TextCache(SDL_Renderer* renderer, FontLibrary& fonts) : _renderer(renderer), _fonts(fonts) {}
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;
    // Texts made together (MakeWanted) are then read from this store when it has them, and stored
    // when drawn; texts made one by one (Get) are drawn.
    void SetStore(std::shared_ptr<PictureStore> store) { _store = std::move(store); }

    // The textures of a text, rasterised on first use; nullptr when it cannot be drawn.
    const Entry* Get(const Key& key);
    // Whether the text's textures are made (Get would not make them).
    bool Has(const Key& key) const { return _entries.contains(key); }
    // Notes a text that the next frame will draw, if it is missing; StartWanted begins to make the
    // noted ones on worker threads (texts of one size on one thread, which owns that size's fonts),
    // FinishWanted makes those no worker began, waits for the rest, makes their textures and says
    // how many there were. MakeWanted does both.
    void Want(const Key& key);
    void StartWanted();
    std::size_t FinishWanted();
    std::size_t MakeWanted() {
        StartWanted();
        return FinishWanted();
    }
    // Notes a text that a later frame will draw (a page shown later), if it is missing or to keep
    // it. PrepareAhead makes the noted ones after the frame, on a thread with fonts of its own
    // (without threads: one by one until `until`), read from the store or drawn and stored, and
    // takes in those done; true while some are still being made. The frame that asks for one
    // still being made waits for it.
    // Each is held (Hold) through `heldFrames` frames from when it is made, or from now if it was.
    void WantAhead(const Key& key, std::uint64_t heldFrames);
    bool PrepareAhead(Clock::time_point until);
    void FinishAhead();
    bool PreparingAhead() const { return _ahead != nullptr || !_aheadWanted.empty(); }
    // Ends a drawn frame: drops the longest unused texts beyond a few megabytes once new ones were
    // made, and those unused for a while.
    void EndFrame();
    // Keeps a text through the next `frames` frames, used or not.
    void Hold(const Key& key, std::uint64_t frames);
    // Marks the text used in this frame, if it is made.
    void KeepMade(const Key& key) {
        if (auto found = _entries.find(key); found != _entries.end())
            found->second.lastUsed = _frame;
    }
    // Drops the texts not asked for in this frame (after a scene change, the old scene's).
    void DropUnused();
    void Clear();

    std::size_t Size() const { return _entries.size(); }
    // The pixels of every text's textures cached.
    std::size_t Bytes() const;
    // Whether the text (with an outline or without) took more than a few new sizes lately, as a
    // tween's does.
    bool SizeKeepsChanging(const std::string& text, bool outlined) const;
    // Texts made in frames; those prepared ahead are counted apart.
    std::uint64_t Rasterizations() const { return _rasterizations; }
    std::uint64_t PreparedAhead() const { return _preparedAhead; }
    // Of the texts made together, the ones read from the store (a text with an outline counts once).
    std::uint64_t StoreReads() const { return _storeReads; }

private:
    using FontSource = std::function<TTF_Font*(int pixelSize, int outline)>;
    struct Rendered {
        SDL_Surface* fill = nullptr;
        SDL_Surface* outline = nullptr;
        bool read = false;
    };
    using Fonts = std::map<std::pair<int, int>, TTF_Font*>;
    // Texts being made ahead: by workers taking a size each, or (without threads) in order, in
    // slices, with fonts kept from slice to slice.
    struct Ahead {
        std::vector<Key> keys;
        std::set<Key> making;
        std::vector<Rendered> rendered;
        std::vector<std::vector<std::size_t>> groups;
        std::atomic<std::size_t> nextGroup{0};
        std::atomic<std::size_t> done{0};
        std::size_t taken = 0; // of those done, the ones whose textures are made
        std::vector<std::thread> workers;
        Fonts fonts;
        bool discarded = false;
    };

    // A frame's texts being made together, between StartWanted and FinishWanted.
    struct Making {
        std::vector<Key> wanted;
        std::vector<std::vector<std::size_t>> groups;
        std::vector<Rendered> rendered;
        std::vector<char> keep; // whether the store keeps it (not a text whose size keeps changing)
        std::atomic<std::size_t> next{0};
        std::vector<std::thread> workers;
    };

    // Makes the groups of texts no thread has begun yet.
    void WorkOn(Making& making);
    // The white glyphs of a text as a surface (thread-safe for fonts no other thread draws with).
    static SDL_Surface* Render(const Key& key, TTF_Font* font);
    // The same, read from the store or drawn and stored (thread-safe as Render); the font is
    // asked for only when the text must be drawn. `keep` false: a drawn one is not stored.
    SDL_Surface* Make(const Key& key, int outline, bool& read, const FontSource& font, bool keep);
    // A text and its outline.
    Rendered MakeBoth(const Key& key, const FontSource& font, bool keep = true);
    // Counts a new size of the text made in a frame; true once it has taken so many lately that it
    // is growing or shrinking (a tween), whose passing sizes are not worth storing.
    bool SizeChanging(const Key& key);
    void StartAhead();
    // Fonts opened for the caller alone, kept in `fonts` (closed by the caller).
    FontSource OwnFonts(Fonts& fonts);
    // Without threads: makes the ahead texts not made yet, until the time has come.
    void MakeAheadInline(Clock::time_point until);
    void TakeAhead();
    // A text noted to make ahead that a frame makes now instead.
    void ForgetNotedAhead(const Key& key);
    // Turns the surfaces into textures (on this thread: the renderer is not to be used from
    // others) and caches them, from `first` on until the time has come (at least one); returns
    // where it stopped.
    std::size_t TakeRendered(const std::vector<Key>& keys, std::vector<Rendered>& rendered, bool ahead,
                             std::size_t first, Clock::time_point until);
    // What the store finds a text's pixels by: everything that decides them.
    std::string Document(const Key& key, int outline) const;
    Texture Rasterize(const Key& key, int outline);
    void Store(const Key& key, Texture fill, Texture outline, bool ahead = false);

    SDL_Renderer* _renderer;
    FontLibrary& _fonts;
    std::map<Key, Entry> _entries;
    // New sizes of a text (with its outline) made lately.
    struct Recent {
        std::uint64_t since = 0;
        int sizes = 0;
    };
    std::map<std::pair<std::string, bool>, Recent> _recentSizes;
    std::vector<Key> _wanted;
    std::vector<Key> _aheadWanted;
    std::set<Key> _aheadNoted;
    std::unique_ptr<Ahead> _ahead;
    std::unique_ptr<Making> _making;
    bool _waitForAhead = false; // a frame wants a text being made ahead
    std::uint64_t _aheadHeldFrames = 0;
    std::uint64_t _frame = 0;
    std::uint64_t _trimmedAt = 0; // the rasterisations then
    std::uint64_t _serial = 0;
    std::uint64_t _rasterizations = 0;
    std::uint64_t _preparedAhead = 0;
    std::uint64_t _storeReads = 0;
    std::shared_ptr<PictureStore> _store;
};

} // namespace Engine
