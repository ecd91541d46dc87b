#include "engine/render/SpriteCache.h"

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
constexpr std::uint64_t ChangingWindowFrames = 60;
constexpr std::size_t UnusedBytesKept = 1u << 20;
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
    if (Entry* exact = Find({data, width, height}))
        return exact->texture ? &exact->texture : nullptr;
    // A picture that keeps its size is drawn from a texture of exactly that size, which copies
    // without scaling; one whose size keeps changing (a tween) is drawn scaled from a few sizes.
    if (TakeExactSize(data))
        return Rasterize(sprite, width, height);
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

bool SpriteCache::TakeExactSize(const Sprite::Data* data) {
    Recent& recent = _recent[data];
    if (_frame - recent.since > ChangingWindowFrames)
        recent = {_frame, 0};
    if (recent.exactSizes >= ExactSizesBeforeScaling)
        return false;
    ++recent.exactSizes;
    return true;
}

void SpriteCache::Want(const Sprite& sprite, int width, int height) {
    const Sprite::Data* data = sprite.GetData();
    if (!data || width <= 0 || height <= 0)
        return;
    const Key key{data, width, height};
    if (Find(key) || _wantedKeys.contains(key) || !SpriteBatch::Handles(sprite))
        return;
    _wantedKeys.insert(key);
    _wanted.push_back({sprite, width, height});
}

void SpriteCache::StartWanted() {
    _wantedKeys.clear();
    if (_wanted.empty())
        return;
    // Each picture gets its texture now; the workers draw straight into its locked pixels.
    for (SpriteBatch::Request& request : _wanted) {
        _drawing.push_back(Texture::Streaming(_renderer, request.width, request.height));
        request.pixels = _drawing.back().Lock(request.pitch);
    }
    _batch.Start(std::exchange(_wanted, {}));
}

void SpriteCache::FinishWanted() {
    std::vector<SpriteBatch::Request> results = _batch.Finish();
    for (std::size_t i = 0; i < results.size() && i < _drawing.size(); ++i) {
        SpriteBatch::Request& request = results[i];
        Texture& texture = _drawing[i];
        texture.Unlock(request.opaque);
        // A failure is left to the drawing pass, which tries again and logs why.
        if (!request.drawn || !texture || !TakeExactSize(request.sprite.GetData()))
            continue;
        ++_rasterizations;
        if (request.stored)
            ++_storeReads;
        _entries.emplace(Key{request.sprite.GetData(), request.width, request.height},
                         Entry{request.sprite, std::move(texture), _frame});
    }
    _drawing.clear();
}

void SpriteCache::DropUnwanted() {
    std::erase_if(_entries, [this](const auto& item) { return item.second.lastUsed != _frame; });
}

SpriteCache::Entry* SpriteCache::Find(const Key& key) {
    auto found = _entries.find(key);
    if (found == _entries.end())
        return nullptr;
    found->second.lastUsed = _frame;
    return &found->second;
}

Texture SpriteCache::DrawNow(const Sprite& sprite, int width, int height) {
    Texture texture = Texture::Streaming(_renderer, width, height);
    SpriteBatch::Request request{sprite, width, height};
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

const Texture* SpriteCache::Rasterize(const Sprite& sprite, int width, int height) {
    Entry entry{sprite, {}, _frame};
    // A picture that was not prepared with its scene (shown later, or at a new size) is read from
    // the store when an earlier start drew it; the drawing of one that fails logs why.
    if (SpriteBatch::Handles(sprite))
        entry.texture = DrawNow(sprite, width, height);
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

void SpriteCache::EndFrame() {
    ++_frame;
    if (std::exchange(_trimmedAt, _rasterizations) != _rasterizations)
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
