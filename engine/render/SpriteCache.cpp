#include "engine/render/SpriteCache.h"

#include "engine/core/WorkerThreads.h"
#include "engine/render/SpriteRasterizer.h"
#include "engine/render/UnusedTrim.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <utility>

namespace Engine {

namespace {
constexpr std::uint64_t UnusedFramesBeforeDrop = 600;
// More new sizes than this within the window mark a sprite whose size is changing.
constexpr int ExactSizesBeforeScaling = 6;
// Of a sprite's new sizes within the window, only so many are stored: more is a tween passing.
constexpr int ExactSizesStored = 3;
constexpr std::uint64_t ChangingWindowFrames = 60;
// Smaller pictures cost little to draw in full at once.
constexpr int CoarseFirstPixels = 64 * 64;
// Passing sizes drawn lately, remembered so that one drawn again is stored.
constexpr std::size_t PassingSizesRemembered = 256;
} // namespace

int SpriteCache::Quantize(int pixels) {
    if (pixels <= 16)
        return std::max(pixels, 1);
    const double step = std::ceil(std::log2(static_cast<double>(pixels)) * 4.0 - 1e-9);
    return static_cast<int>(std::ceil(std::exp2(step / 4.0) - 1e-6));
}

const Texture* SpriteCache::Get(const Sprite& sprite, int width, int height) {
    const Sprite::Data* data = sprite.GetData();
    if (!data || width <= 0 || height <= 0)
        return nullptr;
    if (_aheadMaking.contains({data, width, height}))
        TakeAhead();
    else
        ForgetNotedAhead({data, width, height});
    if (Entry* exact = Find({data, width, height}))
        return exact->texture ? &exact->texture : nullptr;
    // A picture that keeps its size is drawn from a texture of exactly that size, which copies
    // without scaling; one whose size keeps changing (a tween) is drawn scaled from a few sizes.
    if (TakeExactSize(data))
        return Rasterize(sprite, width, height, Stored({data, width, height}));
    const int quantizedWidth = Quantize(width);
    const int quantizedHeight = Quantize(height);
    if (Entry* quantized = Find({data, quantizedWidth, quantizedHeight}))
        return quantized->texture ? &quantized->texture : nullptr;
    // A larger picture of the same sprite scales down well enough.
    for (auto it = _entries.lower_bound(Key{data, width, 0});
         it != _entries.end() && std::get<0>(it->first) == data; ++it) {
        const auto [_, w, h] = it->first;
        if (w >= width && w <= 2 * width && h >= height && h <= 2 * height && it->second.texture) {
            it->second.lastUsed = _frame;
            return &it->second.texture;
        }
    }
    return Rasterize(sprite, quantizedWidth, quantizedHeight);
}

const Texture* SpriteCache::Made(const Sprite& sprite, int width, int height) const {
    const auto found = _entries.find({sprite.GetData(), width, height});
    return found != _entries.end() && found->second.texture ? &found->second.texture : nullptr;
}

bool SpriteCache::TakeExactSize(const Sprite::Data* data) {
    Recent& recent = _recent[data];
    if (_frame - recent.since > ChangingWindowFrames)
        recent = {_frame, 0};
    if (recent.exactSizes >= ExactSizesBeforeScaling)
        return false;
    ++recent.exactSizes;
    return true;
}

bool SpriteCache::Changing(const Sprite::Data* data) const {
    const auto recent = _recent.find(data);
    return recent != _recent.end() && _frame - recent->second.since <= ChangingWindowFrames &&
           recent->second.exactSizes >= ExactSizesBeforeScaling;
}

void SpriteCache::Want(const Sprite& sprite, int width, int height) {
    const Sprite::Data* data = sprite.GetData();
    if (!data || width <= 0 || height <= 0)
        return;
    const Key key{data, width, height};
    if (Find(key) || _wantedKeys.contains(key) || !SpriteBatch::Handles(sprite) || Changing(data))
        return;
    // One being made ahead is waited for (FinishWanted); one only noted is made with the frame's.
    if (_aheadMaking.contains(key)) {
        _waitForAhead = true;
        return;
    }
    ForgetNotedAhead(key);
    _wantedKeys.insert(key);
    _wanted.push_back({sprite, width, height});
    SpriteBatch::Request& request = _wanted.back();
    // A tween's passing size is drawn in full: refined, it would be shown at most a frame or two.
    request.coarseFirst = _coarseFirst && !SizeChanging(data) && width * height >= CoarseFirstPixels;
    request.keep = Stored(key);
}

bool SpriteCache::SizeChanging(const Sprite::Data* data) const {
    const auto recent = _recent.find(data);
    return recent != _recent.end() && _frame - recent->second.since <= ChangingWindowFrames &&
           recent->second.exactSizes >= ExactSizesStored;
}

bool SpriteCache::Stored(const Key& key) {
    if (!SizeChanging(std::get<0>(key)))
        return true;
    // A tween that runs the same way each time (a called ball settling in its announcement) passes
    // the same sizes again: those are worth storing, the rest of a tween's sizes are not.
    if (_passing.contains(key))
        return true;
    if (_passing.size() >= PassingSizesRemembered)
        _passing.clear();
    _passing.insert(key);
    return false;
}

void SpriteCache::StartWanted() {
    _wantedKeys.clear();
    if (_wanted.empty())
        return;
    LockTextures(_wanted, _drawing);
    _batch.Start(std::exchange(_wanted, {}));
}

void SpriteCache::FinishWanted() {
    _rasterizations += TakeDrawn(_batch.Finish(), _drawing);
    if (std::exchange(_waitForAhead, false) && _aheadRunning)
        TakeAhead();
}

void SpriteCache::ForgetNotedAhead(const Key& key) {
    if (_aheadNoted.erase(key) == 0)
        return;
    std::erase_if(_aheadWanted, [&key](const SpriteBatch::Request& request) {
        return Key{request.sprite.GetData(), request.width, request.height} == key;
    });
}

void SpriteCache::LockTextures(std::vector<SpriteBatch::Request>& requests, std::vector<Texture>& textures) {
    // Each picture gets its texture now; the workers draw straight into its locked pixels.
    for (SpriteBatch::Request& request : requests) {
        textures.push_back(Texture::Streaming(_renderer, request.width, request.height));
        request.pixels = textures.back().Lock(request.pitch);
    }
}

std::uint64_t SpriteCache::TakeDrawn(std::vector<SpriteBatch::Request> results,
                                     std::vector<Texture>& textures, std::uint64_t heldFrames) {
    std::uint64_t taken = 0;
    for (std::size_t i = 0; i < results.size() && i < textures.size(); ++i) {
        SpriteBatch::Request& request = results[i];
        Texture& texture = textures[i];
        texture.Unlock(request.opaque);
        // A failure is left to the drawing pass, which tries again and logs why.
        if (!request.drawn || !texture || !TakeExactSize(request.sprite.GetData()))
            continue;
        const auto [entry, added] =
            _entries.emplace(Key{request.sprite.GetData(), request.width, request.height},
                             Entry{request.sprite, std::move(texture), _frame});
        if (!added)
            continue;
        entry->second.heldUntil = _frame + heldFrames;
        ++taken;
        if (request.stored)
            ++_storeReads;
        if (request.coarse) {
            ++_coarseDrawings;
            _coarse.push_back({request.sprite, request.width, request.height});
        }
    }
    textures.clear();
    return taken;
}

void SpriteCache::WantAhead(const Sprite& sprite, int width, int height, std::uint64_t heldFrames) {
    const Sprite::Data* data = sprite.GetData();
    if (!data || width <= 0 || height <= 0)
        return;
    const Key key{data, width, height};
    _aheadHeldFrames = heldFrames;
    Hold(sprite, width, height, heldFrames);
    if (Find(key) || _aheadNoted.contains(key) || _aheadMaking.contains(key) || !SpriteBatch::Handles(sprite))
        return;
    _aheadNoted.insert(key);
    _aheadWanted.push_back({sprite, width, height});
}

bool SpriteCache::PrepareAhead(double seconds) {
    if (!_aheadRunning && !_aheadWanted.empty()) {
        LockTextures(_aheadWanted, _aheadDrawing);
        _aheadMaking = std::exchange(_aheadNoted, {});
        // At the frames' own priority where there are threads: a page may open at any moment, and
        // its frame then waits for them. Without threads, only in slices (below).
        _aheadBatch.Start(std::exchange(_aheadWanted, {}),
                          WorkerThreads::Available ? SpriteBatch::Mode::Now : SpriteBatch::Mode::Background);
        _aheadRunning = true;
        _aheadDiscarded = false;
    }
    if (_aheadRunning && seconds > 0)
        _aheadBatch.WorkSome(seconds);
    if (_aheadRunning && _aheadBatch.Done())
        TakeAhead();
    return PreparingAhead();
}

void SpriteCache::FinishAhead() {
    if (_aheadRunning)
        TakeAhead();
    // Those noted and not started yet are made now too: the frame asking for one waits anyway.
    if (!_aheadWanted.empty()) {
        PrepareAhead(0);
        if (_aheadRunning)
            TakeAhead();
    }
}

void SpriteCache::TakeAhead() {
    // Finish makes whatever is left on this thread and waits for the workers.
    std::vector<SpriteBatch::Request> results = _aheadBatch.Finish();
    if (_aheadDiscarded)
        for (SpriteBatch::Request& request : results)
            request.drawn = false;
    _preparedAhead += TakeDrawn(std::move(results), _aheadDrawing, _aheadHeldFrames);
    _aheadMaking.clear();
    _aheadRunning = false;
}

void SpriteCache::DropUnwanted() {
    // Their textures go at the end of the next frame: destroying a whole scene's in the new scene's
    // first frame, the slowest, took a millisecond or more.
    for (auto it = _entries.begin(); it != _entries.end();) {
        if (it->second.lastUsed == _frame) {
            ++it;
            continue;
        }
        _dropped.push_back(std::move(it->second.texture));
        it = _entries.erase(it);
    }
    _droppedAt = _frame;
    _aheadWanted.clear();
    _aheadNoted.clear();
    _aheadMaking.clear();
    _aheadDiscarded = _aheadRunning;
}

SpriteCache::Entry* SpriteCache::Find(const Key& key) {
    auto found = _entries.find(key);
    if (found == _entries.end())
        return nullptr;
    found->second.lastUsed = _frame;
    return &found->second;
}

Texture SpriteCache::DrawNow(const Sprite& sprite, int width, int height, bool keep) {
    Texture texture = Texture::Streaming(_renderer, width, height);
    SpriteBatch::Request request{sprite, width, height};
    request.keep = keep;
    request.pixels = texture ? texture.Lock(request.pitch) : nullptr;
    if (!request.pixels)
        return {};
    SpriteBatch batch;
    batch.SetStore(_store);
    batch.Start({request});
    const std::vector<SpriteBatch::Request> done = batch.Finish();
    const bool drawn = !done.empty() && done.front().drawn;
    texture.Unlock(drawn && done.front().opaque);
    if (!drawn)
        return {};
    if (done.front().stored)
        ++_storeReads;
    return texture;
}

const Texture* SpriteCache::Rasterize(const Sprite& sprite, int width, int height, bool keep) {
    Entry entry{sprite, {}, _frame};
    // A picture that was not prepared with its scene (shown later, or at a new size) is read from
    // the store when an earlier start drew it; the drawing of one that fails logs why.
    if (SpriteBatch::Handles(sprite))
        entry.texture = DrawNow(sprite, width, height, keep);
    if (!entry.texture) {
        if (SDL_Surface* surface = SpriteRasterizer::Rasterize(sprite, width, height)) {
            entry.texture = Texture::FromSurface(_renderer, surface);
            SDL_FreeSurface(surface);
        }
    }
    ++_rasterizations;
    // A failed picture is remembered too, so it is not retried every frame.
    auto& stored = _entries.emplace(Key{sprite.GetData(), width, height}, std::move(entry)).first->second;
    return stored.texture ? &stored.texture : nullptr;
}

void SpriteCache::Hold(const Sprite& sprite, int width, int height, std::uint64_t frames) {
    if (auto found = _entries.find({sprite.GetData(), width, height}); found != _entries.end())
        found->second.heldUntil = std::max(found->second.heldUntil, _frame + frames);
}

SpriteCache::~SpriteCache() {
    // The refiner's workers draw into textures of ours, so they end first; what they draw is
    // stored, and a game quit at once starts with it the next time.
    _refiner.Wait();
    _refiner.Finish();
}

void SpriteCache::Clear() {
    DropUnwanted();
    if (_aheadRunning)
        TakeAhead();
    _refiner.Cancel();
    _refiner.Finish();
    _refining.clear();
    _coarse.clear();
    _entries.clear();
    _dropped.clear();
}

void SpriteCache::StartRefining() {
    if (_refiner.Running() || _coarse.empty())
        return;
    std::vector<SpriteBatch::Request> requests;
    for (SpriteBatch::Request& coarse : std::exchange(_coarse, {})) {
        // One that went (a scene change) is not drawn for nothing.
        if (!_entries.contains(Key{coarse.sprite.GetData(), coarse.width, coarse.height}))
            continue;
        _refining.push_back(Texture::Streaming(_renderer, coarse.width, coarse.height));
        coarse.pixels = _refining.back().Lock(coarse.pitch);
        requests.push_back(std::move(coarse));
    }
    if (!requests.empty())
        _refiner.Start(std::move(requests), SpriteBatch::Mode::Background);
}

bool SpriteCache::AdvanceRefining() {
    // Where there are no threads, a slice of a frame; well under one at 60 frames a second.
    constexpr double SliceSeconds = 0.004;
    // Pictures drawn coarsely while others were refined go next.
    StartRefining();
    _refiner.WorkSome(SliceSeconds);
    return _refiner.Running() && _refiner.Done();
}

bool SpriteCache::TakeRefined() {
    if (_refinedByNextFrame && _refiner.Running())
        _refiner.Wait();
    if (!_refiner.Running() || !_refiner.Done())
        return false;
    const std::vector<SpriteBatch::Request> results = _refiner.Finish();
    bool replaced = false;
    for (std::size_t i = 0; i < results.size() && i < _refining.size(); ++i) {
        const SpriteBatch::Request& request = results[i];
        Texture& texture = _refining[i];
        texture.Unlock(request.opaque);
        auto entry = _entries.find(Key{request.sprite.GetData(), request.width, request.height});
        // A picture that could not be drawn in full keeps its coarse one.
        if (!request.drawn || !texture || entry == _entries.end())
            continue;
        // The coarse texture goes only now, after its successor was made: the draws that name the
        // refined one cannot be mistaken for last frame's.
        entry->second.texture = std::move(texture);
        ++_refinements;
        replaced = true;
    }
    _refining.clear();
    return replaced;
}

bool SpriteCache::FinishRefining() {
    bool replaced = false;
    while (Refining()) {
        StartRefining();
        if (!_refiner.Running())
            break;
        _refiner.Wait();
        replaced = TakeRefined() || replaced;
    }
    return replaced;
}

std::size_t SpriteCache::Bytes() const {
    std::size_t bytes = 0;
    for (const auto& [key, entry] : _entries)
        bytes += entry.texture.Bytes();
    return bytes;
}

void SpriteCache::EndFrame() {
    if (!_dropped.empty() && _frame > _droppedAt)
        _dropped.clear();
    ++_frame;
    // Also now and then: what a hold kept (a page made ahead, what a group's texture was drawn
    // from) is let go of once the hold ends, on a screen that makes nothing new as on any other.
    const bool made = std::exchange(_trimmedAt, _rasterizations) != _rasterizations;
    if (made || _frame % 64 == 0)
        TrimUnused(_entries, _frame, UnusedBytesKept,
                   [](const Entry& entry) { return entry.texture.Bytes(); });
    if (_frame % 64 != 0)
        return;
    std::erase_if(_entries, [this](const auto& item) {
        return _frame - item.second.lastUsed > UnusedFramesBeforeDrop;
    });
    std::erase_if(_recent,
                  [this](const auto& item) { return _frame - item.second.since > ChangingWindowFrames; });
}

} // namespace Engine
