#include "engine/render/LayerCache.h"

#include "engine/core/Log.h"
#include "engine/render/DrawPreparer.h"
#include "engine/render/LayerChanges.h"
#include "engine/render/ListReplayer.h"
#include "engine/render/RenderStats.h"

#include <SDL.h>
#include <algorithm>
#include <functional>
#include <set>
#include <string>

namespace Engine {

namespace {
constexpr std::uint64_t UnusedFramesBeforeLayerDrop = 120;
// As long as an unused text was kept before the caches kept only a little of what goes unused.
constexpr std::uint64_t GroupContentHeldFrames = 300;
} // namespace

bool LayerCache::DrawsDirectly(const void* group, const ObjectHandle& owner) {
    const auto known = _layers.find(group);
    if (known != _layers.end() && known->second.owner == owner) {
        known->second.lastUsed = _stats.framesDrawn;
        if (known->second.texture || known->second.failed)
            return false;
        // A new scene's groups get their textures a few a frame, the others drawn directly
        // meanwhile: all at once they made a frame several times as long as any other.
        if (_newLayersFrame != _stats.framesDrawn) {
            _newLayersFrame = _stats.framesDrawn;
            _newLayers = 0;
        }
        return ++_newLayers > NewLayersPerFrame;
    }
    Layer& met = _layers[group];
    met = {};
    met.owner = owner;
    met.lastUsed = _stats.framesDrawn;
    return true;
}

bool LayerCache::Failed(const void* group) const {
    const auto known = _layers.find(group);
    return known != _layers.end() && known->second.failed;
}

void LayerCache::Lend(DisplayList& list, const DrawPreparer& preparer) {
    if (!_changesOnly)
        return;
    for (const auto& recording : list.groups) {
        CachedGroupRecording& group = *recording;
        if (group.kept)
            continue;
        const auto found = _layers.find(group.id);
        if (found != _layers.end()) {
            const Layer& layer = found->second;
            if (layer.owner == group.owner && layer.texture && !layer.fresh &&
                layer.texture.use_count() == 1 && layer.texture->Width() == group.where.texture.w &&
                layer.texture->Height() == group.where.texture.h)
                LayerReuse::Lend(layer.drawing, group.list, group.where.texture.w, group.where.texture.h,
                                 preparer);
        }
        Lend(group.list, preparer);
    }
}

void LayerCache::ForgetDrawings() {
    // What each texture was drawn from is forgotten too: drawn again, it is drawn whole.
    for (auto& [id, layer] : _layers) {
        layer.drawing = {};
        layer.drawnKnown = false;
    }
}

void LayerCache::Update(DisplayList& list, DrawPreparer& preparer, ListReplayer& replayer) {
    for (Draw& draw : list.draws) {
        if (draw.kind != Draw::Kind::Group)
            continue;
        CachedGroupRecording& group = *list.groups[draw.group];
        const Layer* layer = Bring(group, preparer, replayer);
        if (!layer) {
            draw.texture = nullptr;
            continue;
        }
        draw.texture = layer->texture->Get();
        const auto keyOf = [&draw](std::size_t signature) {
            std::size_t key = signature;
            HashCombine(key, std::hash<const void*>{}(draw.texture));
            HashCombine(key, draw.key);
            return key;
        };
        const SDL_Rect& texture = group.where.texture;
        const bool scaled = draw.target.w != texture.w || draw.target.h != texture.h;
        // Copied one for one, a texture drawn again in part changes the copy only there.
        draw.keyBefore = 0;
        if (layer->signatureBefore != 0 && !scaled && draw.flip == SDL_FLIP_NONE) {
            draw.keyBefore = keyOf(layer->signatureBefore);
            const SDL_Rect& inside = layer->changedInside;
            draw.changedInside = {draw.target.x + inside.x, draw.target.y + inside.y, inside.w, inside.h};
        }
        draw.key = keyOf(group.signature);
        draw.stretch = _softwareDrawing && !draw.opaque && !group.where.nested && scaled;
    }
}

bool LayerCache::UpdateShown(CachedGroupRecording& group, DrawPreparer& preparer, ListReplayer& replayer) {
    return Bring(group, preparer, replayer) != nullptr;
}

std::size_t LayerCache::SignatureOf(CachedGroupRecording& group, DrawPreparer& preparer,
                                    ListReplayer& replayer) {
    if (group.kept)
        preparer.Resolve(group.list);
    Update(group.list, preparer, replayer);
    std::size_t signature = group.seed;
    for (const Draw& draw : group.list.draws)
        HashCombine(signature, LayerChanges::Hash(draw));
    group.signature = signature;
    return signature;
}

LayerCache::Layer* LayerCache::Bring(CachedGroupRecording& group, DrawPreparer& preparer,
                                     ListReplayer& replayer) {
    // A kept recording whose texture is still there and unchanged costs nothing.
    const bool kept = group.kept;
    if (!kept)
        SignatureOf(group, preparer, replayer);
    Layer& layer = LayerFor(group);
    layer.lastUsed = _stats.framesDrawn;
    if (layer.texture && layer.signature == group.signature && group.signature != 0)
        return &layer;
    if (kept)
        SignatureOf(group, preparer, replayer);
    const std::size_t signature = group.signature;
    std::size_t content = 0;
    HashCombine(content, static_cast<std::size_t>(group.where.texture.w));
    HashCombine(content, static_cast<std::size_t>(group.where.texture.h));
    HashCombine(content, static_cast<std::size_t>(group.where.opaque));
    for (const Draw& draw : group.list.draws)
        HashCombine(content, LayerChanges::Hash(draw));
    if (Share(layer, group, content)) {
        layer.signatureBefore = 0;
        layer.signature = signature;
        layer.content = content;
        LayerChanges::RecordsOf(group.list, layer.drawn);
        LayerReuse::Keep(group.list, layer.drawing);
        layer.drawnKnown = true;
        // What it was drawn from is held as if it had been drawn into it.
        preparer.Hold(group.list, GroupContentHeldFrames);
        return &layer;
    }
    if (!OwnTexture(layer, group))
        return nullptr;
    const int width = group.where.texture.w;
    const int height = group.where.texture.h;
    bool partly = FindChanged(layer, group);
    // A change reached draws lent by the last drawing, whose textures may be gone: prepared in full.
    if (LayerReuse::Reached(group.list, partly ? &_changed : nullptr)) {
        preparer.Resolve(group.list);
        Update(group.list, preparer, replayer);
        partly = FindChanged(layer, group);
    }
    SDL_Texture* outerTarget = SDL_GetRenderTarget(_renderer);
    SDL_SetRenderTarget(_renderer, layer.texture->Get());
    SDL_RenderSetClipRect(_renderer, nullptr);
    layer.signatureBefore = partly ? layer.signature : 0;
    if (partly) {
        layer.changedInside = {};
        for (const SDL_Rect& rect : _changed)
            SDL_UnionRect(&layer.changedInside, &rect, &layer.changedInside);
        SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 0);
        for (const SDL_Rect& rect : _changed) {
            _stats.layerPixelsDrawn +=
                static_cast<std::uint64_t>(rect.w) * static_cast<std::uint64_t>(rect.h);
            if (!group.where.opaque)
                SDL_RenderFillRect(_renderer, &rect);
        }
        replayer.ReplayChanged(group.list, _changed);
    } else {
        _stats.layerPixelsDrawn += static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height);
        // An opaque group paints every pixel of its texture anyway; a software texture starts clear.
        if (!group.where.opaque && !(layer.fresh && _softwareDrawing)) {
            SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 0);
            SDL_RenderClear(_renderer);
        }
        replayer.ReplayAll(group.list);
    }
    std::swap(layer.drawn, _records);
    LayerReuse::Keep(group.list, layer.drawing);
    layer.drawnKnown = true;
    // What the texture was drawn from is not drawn again until the group changes (a daub): kept
    // for a while, not left to go with the leftovers of tweens and counters.
    preparer.Hold(group.list, GroupContentHeldFrames);
    SDL_SetRenderTarget(_renderer, outerTarget);
    layer.signature = signature;
    layer.content = content;
    layer.fresh = false;
    ++_stats.layersDrawn;
    return &layer;
}

bool LayerCache::FindChanged(const Layer& layer, const CachedGroupRecording& group) {
    LayerChanges::RecordsOf(group.list, _records);
    _changed.clear();
    // A texture of its own that holds an earlier drawing of this group: a daubed cell is drawn
    // again, not the whole card.
    return _changesOnly && !layer.fresh && layer.drawnKnown && layer.texture.use_count() == 1 &&
           LayerChanges::Find(layer.drawn, _records, group.list, group.where.texture.w, group.where.texture.h,
                              _changed);
}

LayerCache::Layer& LayerCache::LayerFor(const CachedGroupRecording& group) {
    Layer& layer = _layers[group.id];
    if (layer.owner == group.owner && layer.texture && layer.texture->Width() == group.where.texture.w &&
        layer.texture->Height() == group.where.texture.h)
        return layer;
    layer = {};
    layer.owner = group.owner;
    return layer;
}

bool LayerCache::Share(Layer& layer, const CachedGroupRecording& group, std::size_t content) {
    // Moved by whole pixels, or changed and back: what it holds is what it would draw.
    if (layer.texture && layer.content == content && !layer.fresh)
        return true;
    for (auto& [id, other] : _layers)
        if (&other != &layer && other.texture && other.content == content && !other.fresh &&
            other.texture->Width() == group.where.texture.w &&
            other.texture->Height() == group.where.texture.h) {
            layer.texture = other.texture;
            layer.fresh = false;
            return true;
        }
    return false;
}

bool LayerCache::OwnTexture(Layer& layer, const CachedGroupRecording& group) {
    // A texture shared with groups that still show the old content is left to them.
    if (layer.texture && layer.texture.use_count() == 1)
        return true;
    const int width = group.where.texture.w;
    const int height = group.where.texture.h;
    auto texture = std::make_shared<Texture>(Texture::Target(_renderer, width, height));
    if (!*texture) {
        // Drawn directly from the next frame on.
        Log::Error("Renderer: a cached group's texture of " + std::to_string(width) + " x " +
                   std::to_string(height) + " could not be made (" + SDL_GetError() +
                   "); it is drawn directly");
        layer.texture = nullptr;
        layer.failed = true;
        layer.lastUsed = _stats.framesDrawn;
        return false;
    }
    layer.texture = std::move(texture);
    layer.fresh = true;
    return true;
}

bool LayerCache::KeepScratch(int width, int height) {
    if (!_scratch || _scratch.Width() < width || _scratch.Height() < height) {
        const int keptWidth = std::max(width, _scratch.Width());
        const int keptHeight = std::max(height, _scratch.Height());
        _scratch = {};
        _scratch = Texture::Target(_renderer, keptWidth, keptHeight);
        if (!_scratch)
            return false;
    }
    _scratchUsed = _stats.framesDrawn;
    return true;
}

SDL_Texture* LayerCache::Stretched(SDL_Texture* texture, int width, int height) {
    // Sized for the group at rest, so a panel growing in is not given a new scratch every frame.
    int textureWidth = 0;
    int textureHeight = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &textureWidth, &textureHeight);
    if (!KeepScratch(std::max(width, textureWidth), std::max(height, textureHeight)))
        return nullptr;
    SDL_Texture* outer = SDL_GetRenderTarget(_renderer);
    SDL_SetRenderTarget(_renderer, _scratch.Get());
    SDL_RenderSetClipRect(_renderer, nullptr);
    const SDL_Rect part{0, 0, width, height};
    // Every pixel of the part is written: nothing to clear.
    SDL_SetTextureAlphaMod(texture, 255);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(_renderer, texture, nullptr, &part);
    SDL_SetRenderTarget(_renderer, outer);
    return _scratch.Get();
}

std::size_t LayerCache::Textures() const {
    std::set<const Texture*> textures;
    for (const auto& [group, layer] : _layers)
        if (layer.texture)
            textures.insert(layer.texture.get());
    return textures.size();
}

std::size_t LayerCache::Bytes() const {
    std::set<const Texture*> textures;
    std::size_t bytes = _scratch.Bytes();
    for (const auto& [group, layer] : _layers)
        if (layer.texture && textures.insert(layer.texture.get()).second)
            bytes += layer.texture->Bytes();
    return bytes;
}

void LayerCache::Drop(bool all) {
    if (_scratch && (all || _stats.framesDrawn - _scratchUsed > UnusedFramesBeforeLayerDrop))
        _scratch = {};
    std::erase_if(_layers, [this, all](const auto& item) {
        return all || _stats.framesDrawn - item.second.lastUsed > UnusedFramesBeforeLayerDrop;
    });
}

} // namespace Engine
