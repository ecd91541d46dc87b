#pragma once

#include "engine/render/Sprite.h"
#include "engine/render/SpriteBatch.h"
#include "engine/render/Texture.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <tuple>
#include <vector>

struct SDL_Renderer;

namespace Engine {

// Sprite textures, rasterised once per sprite and pixel size. A sprite drawn at a steady size gets
// a texture of exactly that size (copied without scaling); one that takes many new sizes in a short
// while (a growing tween) gets sizes rounded up to quarter octaves, and a cached texture up to twice
// the asked size is reused, so the tween costs a handful of rasterisations rather than one a frame.
// Textures unused for a while are dropped.
class SpriteCache {
public:
    explicit SpriteCache(SDL_Renderer* renderer) : _renderer(renderer) {}
    ~SpriteCache();
    SpriteCache(const SpriteCache&) = delete;
    SpriteCache& operator=(const SpriteCache&) = delete;

    // The texture to draw the sprite at about width x height pixels; nullptr when it cannot be drawn.
    const Texture* Get(const Sprite& sprite, int width, int height);
    // Whether the sprite's texture of exactly that size is made.
    bool Has(const Sprite& sprite, int width, int height) const {
        return _entries.contains({sprite.GetData(), width, height});
    }
    // The texture made at exactly width x height, if there is one; nothing is made or marked used.
    const Texture* Made(const Sprite& sprite, int width, int height) const;
    // Marks the picture made at exactly width x height used in this frame, if there is one.
    void KeepMade(const Sprite& sprite, int width, int height) { Find({sprite.GetData(), width, height}); }
    // Notes a picture that the next frame will draw at exactly width x height, if it is missing;
    // StartWanted rasterises the noted ones on worker threads and FinishWanted stores them.
    void Want(const Sprite& sprite, int width, int height);
    void StartWanted();
    void FinishWanted();
    // Notes a picture that a later frame will draw (a page shown later), if it is missing or to
    // keep it. PrepareAhead rasterises the noted ones after the frame, on low-priority workers
    // (without threads: in slices of about `seconds`), and takes in those done; true while some
    // are still being made. The frame that asks for one still being made
    // waits for it rather than drawing it again.
    // Each is held (Hold) through `heldFrames` frames from when it is made, or from now if it was.
    void WantAhead(const Sprite& sprite, int width, int height, std::uint64_t heldFrames);
    bool PrepareAhead(double seconds);
    void FinishAhead();
    bool PreparingAhead() const { return _aheadRunning || !_aheadWanted.empty(); }
    // Drops the pictures the last Want pass did not ask for: after a scene change, the old scene's
    // pictures are not kept alongside the new one's, while those both show are kept. Pictures
    // being made ahead for the old scene are dropped when done. Their textures are destroyed at
    // the end of the next frame drawn.
    void DropUnwanted();
    // Textures dropped and not destroyed yet.
    std::size_t DroppedTextures() const { return _dropped.size(); }
    // Ends a drawn frame: drops the longest unused pictures beyond a few megabytes once new ones were
    // made, and those unused for many frames.
    void EndFrame();
    // Keeps a picture made at exactly this size through the next `frames` frames, used or not.
    void Hold(const Sprite& sprite, int width, int height, std::uint64_t frames);
    void Clear();
    // A picture the store did not have (but a small one) is drawn coarsely by the batch that wants
    // it first, so that a first start shows its first frame soon; it is then drawn in full in the
    // background, after that frame is shown, and takes the coarse one's place in a later frame.
    // Off, every picture is drawn in full at once.
    void SetCoarseFirst(bool value) { _coarseFirst = value; }
    // TakeRefined waits for the refinement under way instead of leaving it to a later frame.
    void SetRefinedByNextFrame(bool value) { _refinedByNextFrame = value; }
    // StartRefining begins that after a presented frame; AdvanceRefining is called every frame
    // (it draws a slice where there are no threads) and says whether refined pictures are ready;
    // TakeRefined puts them in place before a frame is drawn and says whether any was.
    void StartRefining();
    bool AdvanceRefining();
    bool TakeRefined();
    // Waits until every coarse picture is refined and put in place (a screenshot shows the finished
    // pictures); says whether any was.
    bool FinishRefining();
    bool Refining() const { return !_coarse.empty() || _refiner.Running(); }
    // Pictures noted with Want are then read from this store when it has them, and stored when drawn.
    void SetStore(std::shared_ptr<PictureStore> store) {
        _store = store;
        _batch.SetStore(store);
        _refiner.SetStore(std::move(store));
    }

    std::size_t Size() const { return _entries.size(); }
    // Of the pictures' textures kept.
    std::size_t Bytes() const;
    // Textures made in frames (with a scene, one by one, or as a batch), whether drawn or read from
    // the store; and of those, the ones read. Pictures prepared ahead are counted apart.
    std::uint64_t Rasterizations() const { return _rasterizations; }
    std::uint64_t PreparedAhead() const { return _preparedAhead; }
    std::uint64_t StoreReads() const { return _storeReads; }
    // Of the textures made, those drawn coarsely; and the refined ones that took their place.
    std::uint64_t CoarseDrawings() const { return _coarseDrawings; }
    std::uint64_t Refinements() const { return _refinements; }
    // Rounds a pixel extent up to the next quarter octave (exact below 16).
    static int Quantize(int pixels);

private:
    using Key = std::tuple<const Sprite::Data*, int, int>;
    struct Entry {
        Sprite sprite; // keeps the picture alive, so its address is never reused while cached
        Texture texture;
        std::uint64_t lastUsed = 0;
        std::uint64_t heldUntil = 0;
    };
    // New exact sizes of one sprite since a frame.
    struct Recent {
        std::uint64_t since = 0;
        int exactSizes = 0;
    };

    Entry* Find(const Key& key);
    // Counts a new exact size of the sprite; false when it has taken too many lately.
    bool TakeExactSize(const Sprite::Data* data);
    // Whether the sprite has taken so many sizes lately that it is drawn scaled (Get's quantised
    // sizes), which no batch makes ahead of it.
    bool Changing(const Sprite::Data* data) const;
    // Whether the sprite took a few new sizes lately: a new one is not stored.
    bool SizeChanging(const Sprite::Data* data) const;
    // Whether a picture drawn at this size goes into the store: not a passing size of a tween, but
    // for one drawn before (remembered in _passing).
    bool Stored(const Key& key);
    // `keep` false: one drawn is not stored (a tween's passing size).
    const Texture* Rasterize(const Sprite& sprite, int width, int height, bool keep = true);
    // An SVG picture no batch prepared, read from the store or drawn now as a batch draws (in
    // bands on the workers) and stored if `keep`; an empty texture when it cannot be.
    Texture DrawNow(const Sprite& sprite, int width, int height, bool keep);
    // Locks a texture for each request, for workers to draw into.
    void LockTextures(std::vector<SpriteBatch::Request>& requests, std::vector<Texture>& textures);
    // Unlocks the textures of a finished batch and caches those drawn; returns how many.
    std::uint64_t TakeDrawn(std::vector<SpriteBatch::Request> results, std::vector<Texture>& textures,
                            std::uint64_t heldFrames = 0);
    void TakeAhead();
    // A picture noted to make ahead that a frame makes now instead.
    void ForgetNotedAhead(const Key& key);

    SDL_Renderer* _renderer;
    std::map<Key, Entry> _entries;
    std::map<const Sprite::Data*, Recent> _recent;
    std::set<Key> _passing;
    std::vector<Texture> _dropped; // by DropUnwanted in frame _droppedAt
    std::uint64_t _droppedAt = 0;
    std::vector<SpriteBatch::Request> _wanted;
    std::set<Key> _wantedKeys;
    SpriteBatch _batch;
    std::shared_ptr<PictureStore> _store;
    std::vector<Texture> _drawing; // the wanted pictures' textures while the batch draws them
    // Pictures drawn coarsely, waiting to be refined; the refiner and the textures it draws into.
    std::vector<SpriteBatch::Request> _coarse;
    SpriteBatch _refiner;
    std::vector<Texture> _refining;
    std::vector<SpriteBatch::Request> _aheadWanted;
    std::set<Key> _aheadNoted;  // those in _aheadWanted
    std::set<Key> _aheadMaking; // those the ahead batch is making
    std::vector<Texture> _aheadDrawing;
    // Declared after the textures its workers draw into, so it stops them before those go.
    SpriteBatch _aheadBatch;
    bool _aheadRunning = false;
    bool _aheadDiscarded = false;
    bool _waitForAhead = false; // a frame wants a picture being made ahead
    std::uint64_t _aheadHeldFrames = 0;
    std::uint64_t _frame = 0;
    std::uint64_t _trimmedAt = 0; // the rasterisations then
    std::uint64_t _rasterizations = 0;
    std::uint64_t _storeReads = 0;
    bool _coarseFirst = true;
    bool _refinedByNextFrame = false;
    std::uint64_t _coarseDrawings = 0;
    std::uint64_t _refinements = 0;
    std::uint64_t _preparedAhead = 0;
};

} // namespace Engine
