#include "engine/render/Renderer.h"

#include "engine/objects/Object.h"
#include "engine/objects/Placement.h"
#include "engine/objects/Scene.h"
#include "engine/objects/World.h"
#include "engine/render/FrameDiff.h"
#include "engine/ui/CachedGroup.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LiveLayer.h"
#include "engine/ui/Overlay.h"
#include "engine/ui/ShownLater.h"
#include "engine/ui/Text.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <algorithm>
#include <bit>
#include <cmath>
#include <functional>
#include <utility>

namespace Engine {

namespace {
Uint8 Channel(float value) {
    return static_cast<Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

// Font sizes follow the object's scale in eighth octaves, so a scaling tween rasterises a few
// sizes instead of one per frame; scale 1 stays exact.
float QuantizeScale(float scale) {
    if (std::fabs(scale - 1.0f) < 1e-4f)
        return 1.0f;
    return std::exp2(std::round(std::log2(scale) * 8.0f) / 8.0f);
}

Rect Intersect(Rect a, Rect b) {
    const float left = std::max(a.x, b.x);
    const float top = std::max(a.y, b.y);
    const float right = std::min(a.x + a.width, b.x + b.width);
    const float bottom = std::min(a.y + a.height, b.y + b.height);
    return {left, top, std::max(0.0f, right - left), std::max(0.0f, bottom - top)};
}

SDL_FRect ToSdl(Rect r) {
    return {r.x, r.y, r.width, r.height};
}

// Edges rounded to whole pixels: neighbours that touch keep touching.
SDL_Rect Snap(Rect r) {
    const int left = static_cast<int>(std::lround(r.x));
    const int top = static_cast<int>(std::lround(r.y));
    const int right = static_cast<int>(std::lround(r.x + r.width));
    const int bottom = static_cast<int>(std::lround(r.y + r.height));
    return {left, top, right - left, bottom - top};
}

bool Contains(const SDL_Rect& outer, const SDL_Rect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

// Every pixel a fractional rectangle touches.
SDL_Rect Bounds(const SDL_FRect& r) {
    const int left = static_cast<int>(std::floor(r.x));
    const int top = static_cast<int>(std::floor(r.y));
    return {left, top, static_cast<int>(std::ceil(r.x + r.w)) - left + 1,
            static_cast<int>(std::ceil(r.y + r.h)) - top + 1};
}

constexpr std::uint64_t UnusedFramesBeforeLayerDrop = 120;
// A frame that rasterised this many pictures one by one has the next frame gather its pictures first.
constexpr std::uint64_t PrefetchAfterRasterizations = 4;
// Well within the frames after which the caches drop what was not used.
constexpr std::uint64_t KeepReadyEveryFrames = 64;

void Combine(std::size_t& seed, std::size_t value) {
    seed ^= value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
}
void Combine(std::size_t& seed, float value) {
    // The bits themselves: the standard float hash goes through a byte-string hash.
    Combine(seed, static_cast<std::size_t>(std::bit_cast<std::uint32_t>(value == 0 ? 0.0f : value)));
}
void Combine(std::size_t& seed, Vec2 value) {
    Combine(seed, value.x);
    Combine(seed, value.y);
}
void Combine(std::size_t& seed, Color value) {
    Combine(seed, value.r);
    Combine(seed, value.g);
    Combine(seed, value.b);
    Combine(seed, value.a);
}

bool IsLive(const Object& object) {
    return object.GetComponent<LiveLayer>() != nullptr;
}

bool ClipsChildren(const Object& object) {
    for (const auto& component : object.Components())
        if (const auto* graphic = Object::As<Graphic>(component.get()); graphic && graphic->ClipsChildren())
            return true;
    return false;
}

// Everything in a subtree that shows in its cached drawing (live parts are drawn over it, so they
// do not count; nor does the root's own scale when it applies on copy). False when the subtree
// holds an overlay, which a cached texture cannot hold.
// `rootShown`: the signature the subtree will have when its hidden root is shown.
bool Signature(const Object& object, std::size_t& seed, bool root = true, bool rootScale = true,
               bool rootShown = false) {
    if (!root && IsLive(object))
        return true;
    const bool active = object.ActiveSelf() || (root && rootShown);
    Combine(seed, std::hash<const void*>{}(&object));
    Combine(seed, static_cast<std::size_t>(active));
    if (!active)
        return true;
    const Placement& placement = object.GetPlacement();
    Combine(seed, placement.AnchoredPosition());
    if (!root || rootScale)
        Combine(seed, placement.LocalScale().XY());
    Combine(seed, placement.Size());
    Combine(seed, placement.AnchorMin());
    Combine(seed, placement.AnchorMax());
    Combine(seed, placement.Pivot());
    for (const auto& component : object.Components()) {
        const Component* c = component.get();
        if (Object::As<Overlay>(c))
            return false;
        if (const auto* group = Object::As<CanvasGroup>(c)) {
            Combine(seed, group->Alpha());
        } else if (const auto* image = Object::As<Image>(c)) {
            Combine(seed, std::hash<const void*>{}(image->GetSprite().GetData()));
            Combine(seed, image->DrawColor());
            Combine(seed, static_cast<std::size_t>(image->PreserveAspect()) * 2 +
                              static_cast<std::size_t>(image->ClipsChildren()));
        } else if (const auto* text = Object::As<Text>(c)) {
            Combine(seed, text->TextHash());
            Combine(seed, static_cast<std::size_t>(text->FontSize()));
            Combine(seed, static_cast<std::size_t>(text->Align()) * 16 +
                              static_cast<std::size_t>(text->VerticalAlign()) * 4 +
                              static_cast<std::size_t>(text->Wrap()) * 2 +
                              static_cast<std::size_t>(text->ClipsChildren()));
            Combine(seed, static_cast<std::size_t>(text->OutlineWidth()));
            Combine(seed, text->OutlineColor());
            Combine(seed, text->DrawColor());
            Combine(seed, text->Tint());
        } else if (const auto* graphic = Object::As<Graphic>(c)) {
            Combine(seed, static_cast<std::size_t>(graphic->ClipsChildren()));
        }
    }
    for (const auto& child : object.Children())
        if (!Signature(*child, seed, false))
            return false;
    return true;
}

int WrappedAlign(TextAlign align) {
    switch (align) {
    case TextAlign::Left:
        return TTF_WRAPPED_ALIGN_LEFT;
    case TextAlign::Right:
        return TTF_WRAPPED_ALIGN_RIGHT;
    case TextAlign::Center:
        break;
    }
    return TTF_WRAPPED_ALIGN_CENTER;
}
} // namespace

Renderer::Renderer(SDL_Renderer* renderer)
    : _renderer(renderer), _sprites(renderer), _texts(renderer, _fonts) {}

Renderer::~Renderer() {
    DropLayers(true);
}

void Renderer::DropLayers(bool all) {
    if (_scratch.texture && (all || _stats.framesDrawn - _scratch.lastUsed > UnusedFramesBeforeLayerDrop)) {
        SDL_DestroyTexture(_scratch.texture);
        _scratch = {};
    }
    for (auto it = _layers.begin(); it != _layers.end();) {
        const Layer& layer = it->second;
        if (!all && _stats.framesDrawn - layer.lastUsed <= UnusedFramesBeforeLayerDrop) {
            ++it;
            continue;
        }
        if (layer.texture)
            SDL_DestroyTexture(layer.texture);
        it = _layers.erase(it);
    }
}

void Renderer::SetOutputSize(int pixelWidth, int pixelHeight) {
    _mapping = CanvasMapping(pixelWidth, pixelHeight);
    _redrawAll = true;
}

void Renderer::SetRedrawsChangesOnly(bool value) {
    _changesOnly = value;
    _redrawAll = true;
}

void Renderer::ClearCaches() {
    _sprites.Clear();
    _texts.Clear();
    DropLayers(true);
    _redrawAll = true;
}

Renderer::Clip Renderer::Clip::Within(Rect rect) const {
    return {true, active ? Intersect(pixels, rect) : rect};
}

Rect Renderer::Node::WorldRect() const {
    const Vec2 scaled = size * scale;
    return {position.x - pivot.x * scaled.x, position.y - pivot.y * scaled.y, scaled.x, scaled.y};
}

Renderer::Node Renderer::Resolve(const Placement& placement, const Node& parent) {
    // The same arithmetic as Placement::WorldRect, from the parent's resolved node.
    const Vec2 parentOrigin{-parent.pivot.x * parent.size.x, -parent.pivot.y * parent.size.y};
    const Vec2 anchorMin = placement.AnchorMin();
    const Vec2 anchorMax = placement.AnchorMax();
    const Vec2 pivot = placement.Pivot();
    const Vec2 min = parentOrigin + anchorMin * parent.size;
    const Vec2 max = parentOrigin + anchorMax * parent.size;
    const Vec2 reference{min.x + (max.x - min.x) * pivot.x, min.y + (max.y - min.y) * pivot.y};
    const Vec3 localScale = placement.LocalScale();
    Node node;
    node.size = (anchorMax - anchorMin) * parent.size + placement.Size();
    node.pivot = pivot;
    node.scale = parent.scale * Vec2{localScale.x, localScale.y};
    node.position = parent.position + parent.scale * (reference + placement.AnchoredPosition());
    return node;
}

void Renderer::Draw(const Scene* scene) {
    // The frame after texts were made together closes the fonts (not the frame itself, which a
    // player waits for); a text made later opens its font again.
    if (std::exchange(_closeFonts, false))
        _fonts.CloseAll();
    // A new scene (or one that just showed many new pictures) has its pictures rasterised all at
    // once on worker threads, and its texts too, before the frame draws.
    if (scene && (scene != _lastScene || _rasterizedLastFrame >= PrefetchAfterRasterizations)) {
        _collect = Collect::Pictures;
        Walk(*scene);
        // The old scene's pictures and cached groups (and then texts) go before the new one's are made.
        const bool newScene = scene != _lastScene;
        if (newScene) {
            _sprites.DropUnwanted();
            DropLayers(true);
        }
        _sprites.StartWanted();
        _collect = Collect::Texts;
        Walk(*scene);
        _closeFonts = _texts.MakeWanted() > 0 || _closeFonts;
        _sprites.FinishWanted();
        _collect = Collect::None;
        if (newScene)
            _texts.DropUnused();
    }
    // Subtrees shown later have theirs made while still hidden, and kept used so they stay made.
    if (_shownLaterMet || _stats.framesDrawn % KeepReadyEveryFrames == 0)
        MakeShownLaterReady();
    if (scene != _lastScene)
        _redrawAll = true;
    _lastScene = scene;
    const std::uint64_t rasterizedBefore = _sprites.Rasterizations();
    _stats.drawCalls = 0;
    _stats.objectsVisited = 0;
    _stats.pixelsRedrawn = 0;
    _stats.pixelsCleared = 0;
    SDL_RenderSetClipRect(_renderer, nullptr);
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(_renderer, Channel(_clearColor.r), Channel(_clearColor.g), Channel(_clearColor.b),
                           255);
    if (_changesOnly && scene) {
        // List the frame's draws (cached groups redraw their textures meanwhile), then redraw the
        // scene clipped to each rectangle where the list differs from the last frame's.
        _records.clear();
        _listing = true;
        Walk(*scene);
        _listing = false;
        std::vector<SDL_Rect> changed;
        const Vec2 output = _mapping.OutputSize();
        const SDL_Rect whole{0, 0, static_cast<int>(output.x), static_cast<int>(output.y)};
        if (_redrawAll)
            changed.push_back(whole);
        else
            changed = FrameDiff::Changed(_lastRecords, _records);
        // Draws reach past the output's edges; what is redrawn (and shown) stays inside it.
        std::erase_if(changed, [&whole](SDL_Rect& rect) { return !SDL_IntersectRect(&rect, &whole, &rect); });
        _redrewPartly = !_redrawAll;
        _redrawAll = false;
        _redrawn = changed;
        std::swap(_records, _lastRecords);
        if (!changed.empty()) {
            // Listing may have drawn cached groups, which leaves its own drawing state.
            SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(_renderer, Channel(_clearColor.r), Channel(_clearColor.g),
                                   Channel(_clearColor.b), 255);
            // Where the first draw paints every pixel (a full-screen background), clearing first
            // would only be painted over.
            const FrameDiff::Record* first = _lastRecords.empty() ? nullptr : &_lastRecords.front();
            for (const SDL_Rect& rect : changed) {
                const std::uint64_t pixels =
                    static_cast<std::uint64_t>(rect.w) * static_cast<std::uint64_t>(rect.h);
                _stats.pixelsRedrawn += pixels;
                if (first && first->opaque && Contains(first->rect, rect))
                    continue;
                SDL_RenderFillRect(_renderer, &rect);
                _stats.pixelsCleared += pixels;
            }
            // One walk: each draw repeats for every changed rectangle it touches, clipped to it.
            _changed = std::move(changed);
            _redrawing = true;
            Walk(*scene);
            _redrawing = false;
            _changed.clear();
        }
        SDL_RenderSetClipRect(_renderer, nullptr);
    } else {
        _redrawAll = true;
        _redrewPartly = false;
        _redrawn.clear();
        const Vec2 output = _mapping.OutputSize();
        _stats.pixelsRedrawn = static_cast<std::uint64_t>(output.x) * static_cast<std::uint64_t>(output.y);
        _stats.pixelsCleared = _stats.pixelsRedrawn;
        SDL_RenderClear(_renderer);
        if (scene)
            Walk(*scene);
    }
    _rasterizedLastFrame = _sprites.Rasterizations() - rasterizedBefore;
    _sprites.EndFrame();
    _texts.EndFrame();
    if (_stats.framesDrawn % 64 == 0)
        DropLayers(false);
    ++_stats.framesDrawn;
}

void Renderer::MakeShownLaterReady() {
    _shownLaterMet = false;
    std::erase_if(_shownLater, [](const ObjectHandle& handle) { return !handle.Alive(); });
    std::vector<std::pair<const Object*, Node>> waiting;
    for (const ObjectHandle& handle : _shownLater) {
        const Object* object = handle.Get();
        // Shown ones are drawn, and so made, as usual.
        if (!object || object->ActiveSelf())
            continue;
        std::vector<const Object*> chain;
        for (const Object* above = object->Parent(); above; above = above->Parent())
            chain.push_back(above);
        Node node;
        node.size = _mapping.CanvasSize();
        node.scale = {1, 1};
        node.pivot = {0.5f, 0.5f};
        for (auto it = chain.rbegin(); it != chain.rend(); ++it)
            node = Resolve((*it)->GetPlacement(), node);
        waiting.emplace_back(object, node);
    }
    if (waiting.empty())
        return;
    // Each at the scale its group's texture will be drawn at (a tween may have left it shrunk).
    const auto gather = [this, &waiting](Collect what) {
        _collect = what;
        for (const auto& [object, parent] : waiting) {
            const auto* group = object->GetComponent<CachedGroup>();
            _layerRoot = object;
            _layerUnscaled = group && group->ScalesOnCopy();
            DrawObject(*object, parent, 1.0f, {}, false);
        }
        _layerRoot = nullptr;
        _layerUnscaled = false;
        _collect = Collect::None;
    };
    gather(Collect::Pictures);
    _sprites.StartWanted();
    gather(Collect::Texts);
    _closeFonts = _texts.MakeWanted() > 0 || _closeFonts;
    _sprites.FinishWanted();
    // A group that scales on copy has its texture drawn too, as it will show, and kept while it waits:
    // the frame that shows it only copies it.
    for (const auto& [object, parent] : waiting) {
        const auto* group = object->GetComponent<CachedGroup>();
        if (!group || !group->ScalesOnCopy())
            continue;
        const Node node = Resolve(object->GetPlacement(), parent);
        Node drawn = node;
        drawn.scale = parent.scale;
        const SDL_Rect texture = Snap(_mapping.ToPixelRect(drawn.WorldRect()));
        if (texture.w > 0 && texture.h > 0 && UpdateLayer(*object, *group, parent, node, texture, true) &&
            _softwareDrawing)
            KeepScratch(texture.w, texture.h);
    }
    _overlays.clear();
}

void Renderer::Walk(const Scene& scene) {
    _clipNow = {};
    Node canvas;
    canvas.size = _mapping.CanvasSize();
    canvas.scale = {1, 1};
    canvas.pivot = {0.5f, 0.5f};
    _overlays.clear();
    for (const auto& root : scene.Roots())
        DrawObject(*root, canvas, 1.0f, {}, false);
    // Overlays float over everything, unclipped; the list can grow while it is drawn only
    // through nested overlays, which are drawn with their outer one.
    for (std::size_t i = 0; i < _overlays.size(); ++i) {
        const Deferred overlay = _overlays[i];
        ApplyClip({});
        DrawObject(*overlay.object, overlay.parent, overlay.alpha, {}, true);
    }
    SDL_RenderSetClipRect(_renderer, nullptr);
}

bool Renderer::Emit(SDL_Rect rect, std::size_t key, int pass, bool opaque) {
    if (_layerRoot || (!_listing && !_redrawing))
        return pass == 0;
    if (_redrawing) {
        if (pass == 0)
            _nextChanged = 0;
        for (; _nextChanged < _changed.size(); ++_nextChanged) {
            const SDL_Rect& changed = _changed[_nextChanged];
            SDL_Rect clip;
            if (!SDL_IntersectRect(&changed, &rect, &clip))
                continue;
            if (_clipNow.active) {
                // The same whole pixels ApplyClip keeps.
                const SDL_Rect own{static_cast<int>(std::floor(_clipNow.pixels.x)),
                                   static_cast<int>(std::floor(_clipNow.pixels.y)),
                                   static_cast<int>(std::ceil(_clipNow.pixels.width)),
                                   static_cast<int>(std::ceil(_clipNow.pixels.height))};
                SDL_Rect both;
                if (!SDL_IntersectRect(&clip, &own, &both))
                    continue;
                clip = both;
            }
            SDL_RenderSetClipRect(_renderer, &clip);
            ++_nextChanged;
            return true;
        }
        ApplyClip(_clipNow);
        return false;
    }
    if (pass > 0)
        return false;
    if (_clipNow.active) {
        const Rect clipped = Intersect({static_cast<float>(rect.x), static_cast<float>(rect.y),
                                        static_cast<float>(rect.w), static_cast<float>(rect.h)},
                                       _clipNow.pixels);
        rect = {static_cast<int>(std::floor(clipped.x)), static_cast<int>(std::floor(clipped.y)),
                static_cast<int>(std::ceil(clipped.width)) + 1,
                static_cast<int>(std::ceil(clipped.height)) + 1};
        if (clipped.width <= 0 || clipped.height <= 0)
            return false;
    }
    _records.push_back({rect, key, opaque && !_clipNow.active});
    return false;
}

void Renderer::ApplyClip(const Clip& clip) {
    if (!_layerRoot)
        _clipNow = clip;
    if (!clip.active) {
        SDL_RenderSetClipRect(_renderer, nullptr);
        return;
    }
    const SDL_Rect rect{
        static_cast<int>(std::floor(clip.pixels.x)), static_cast<int>(std::floor(clip.pixels.y)),
        static_cast<int>(std::ceil(clip.pixels.width)), static_cast<int>(std::ceil(clip.pixels.height))};
    // SDL treats an empty clip rectangle as "no clipping"; a one-pixel rectangle off-screen hides all.
    if (rect.w <= 0 || rect.h <= 0) {
        const SDL_Rect nothing{-2, -2, 1, 1};
        SDL_RenderSetClipRect(_renderer, &nothing);
        return;
    }
    SDL_RenderSetClipRect(_renderer, &rect);
}

void Renderer::DrawObject(const Object& object, const Node& parent, float alpha, Clip clip,
                          bool overlayPass) {
    // A hidden subtree shown later is noted, and made ready by itself (MakeShownLaterReady).
    const bool readying = (_collect != Collect::None || _preparing) && &object == _layerRoot;
    if (!object.ActiveSelf() && !readying) {
        if (object.GetComponent<ShownLater>() &&
            std::find(_shownLater.begin(), _shownLater.end(), object.Handle()) == _shownLater.end()) {
            _shownLater.push_back(object.Handle());
            _shownLaterMet = true;
        }
        return;
    }
    if (!overlayPass && Overlay::Marks(object)) {
        _overlays.push_back({&object, parent, alpha});
        return;
    }
    // A live part is drawn over its group's copy, never into the texture.
    if (_layerRoot && &object != _layerRoot && IsLive(object))
        return;
    ++_stats.objectsVisited;
    Node node = Resolve(object.GetPlacement(), parent);
    if (&object == _layerRoot && _layerUnscaled)
        node.scale = parent.scale;
    for (const auto& component : object.Components())
        if (const auto* group = Object::As<CanvasGroup>(component.get()); group && &object != _layerRoot)
            alpha *= group->Alpha();
    if (alpha <= 0)
        return;

    bool clippedToGroup = false;
    if (&object != _layerRoot && !overlayPass && _collect == Collect::None)
        if (const auto* cached = object.GetComponent<CachedGroup>(); cached && cached->Created())
            if (DrawCached(object, *cached, parent, node, alpha, clip, clippedToGroup))
                return;

    Rect pixels = _mapping.ToPixelRect(node.WorldRect());
    pixels.x -= _offset.x;
    pixels.y -= _offset.y;
    const Clip outer = clip;
    if (clippedToGroup) {
        clip = clip.Within(pixels.Normalized());
        ApplyClip(clip);
    }
    DrawContent(object, node, pixels, alpha, clip, overlayPass);
    if (clippedToGroup)
        ApplyClip(outer);
}

void Renderer::DrawContent(const Object& object, const Node& node, Rect pixels, float alpha, Clip clip,
                           bool overlayPass) {
    bool clipsChildren = false;
    for (const auto& component : object.Components()) {
        if (const auto* image = Object::As<Image>(component.get())) {
            DrawImage(*image, pixels, alpha);
            clipsChildren = clipsChildren || image->ClipsChildren();
        } else if (const auto* text = Object::As<Text>(component.get())) {
            DrawText(*text, pixels, node.scale, alpha);
            clipsChildren = clipsChildren || text->ClipsChildren();
        } else if (const auto* graphic = Object::As<Graphic>(component.get())) {
            clipsChildren = clipsChildren || graphic->ClipsChildren();
        }
    }
    if (object.Children().empty())
        return;
    const Clip before = clip;
    if (clipsChildren) {
        clip = clip.Within(pixels.Normalized());
        ApplyClip(clip);
    }
    for (const auto& child : object.Children())
        DrawObject(*child, node, alpha, clip, overlayPass);
    if (clipsChildren)
        ApplyClip(before);
}

Renderer::Layer* Renderer::UpdateLayer(const Object& object, const CachedGroup& group, const Node& parent,
                                       const Node& node, const SDL_Rect& texture, bool asShown) {
    const Vec2 drawnScale = group.ScalesOnCopy() ? parent.scale : node.scale;
    std::size_t signature = 0;
    const auto known = _layers.find(&group);
    if (!asShown && known != _layers.end() && known->second.checkedInFrame == _stats.framesDrawn + 1 &&
        known->second.texture && known->second.width == texture.w && known->second.height == texture.h) {
        signature = known->second.signature;
    } else {
        // The group's own alpha is drawn into the texture; what its ancestors add is applied on copy.
        if (!Signature(object, signature, true, !group.ScalesOnCopy(), asShown))
            return nullptr;
        Combine(signature, node.position);
        Combine(signature, drawnScale);
        Combine(signature, _mapping.Scale());
    }
    Layer* layer = LayerFor(group, texture.w, texture.h);
    if (!layer)
        return nullptr;
    layer->lastUsed = _stats.framesDrawn;
    if (!asShown)
        layer->checkedInFrame = _stats.framesDrawn + 1;
    if (layer->signature == signature && signature != 0)
        return layer;
    // Groups nest: a group inside another is drawn into the outer one's texture from its own.
    SDL_Texture* outerTarget = SDL_GetRenderTarget(_renderer);
    SDL_SetRenderTarget(_renderer, layer->texture);
    SDL_RenderSetClipRect(_renderer, nullptr);
    // An opaque group paints every pixel of its texture anyway; a software texture starts clear.
    if (!group.Opaque() && !(layer->fresh && _softwareDrawing)) {
        SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 0);
        SDL_RenderClear(_renderer);
    }
    const Vec2 offset = _offset;
    _offset = {offset.x + static_cast<float>(texture.x), offset.y + static_cast<float>(texture.y)};
    // Drawn opaque; the group's alpha and its ancestors' apply once, when the texture is copied.
    const Object* outerRoot = std::exchange(_layerRoot, &object);
    const bool outerUnscaled = std::exchange(_layerUnscaled, group.ScalesOnCopy());
    const bool outerPreparing = std::exchange(_preparing, asShown);
    DrawObject(object, parent, 1.0f, {}, false);
    _preparing = outerPreparing;
    _layerRoot = outerRoot;
    _layerUnscaled = outerUnscaled;
    _offset = offset;
    SDL_SetRenderTarget(_renderer, outerTarget);
    layer->signature = signature;
    layer->fresh = false;
    ++_stats.layersDrawn;
    return layer;
}

bool Renderer::KeepScratch(int width, int height) {
    if (!_scratch.texture || _scratch.width < width || _scratch.height < height) {
        const int keptWidth = std::max(width, _scratch.width);
        const int keptHeight = std::max(height, _scratch.height);
        if (_scratch.texture)
            SDL_DestroyTexture(_scratch.texture);
        _scratch = {};
        _scratch.texture = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                             keptWidth, keptHeight);
        if (!_scratch.texture)
            return false;
        _scratch.width = keptWidth;
        _scratch.height = keptHeight;
    }
    _scratch.lastUsed = _stats.framesDrawn;
    return true;
}

SDL_Texture* Renderer::Stretched(SDL_Texture* texture, int width, int height) {
    // Sized for the group at rest, so a panel growing in is not given a new scratch every frame.
    int textureWidth = 0;
    int textureHeight = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &textureWidth, &textureHeight);
    if (!KeepScratch(std::max(width, textureWidth), std::max(height, textureHeight)))
        return nullptr;
    SDL_Texture* outer = SDL_GetRenderTarget(_renderer);
    SDL_SetRenderTarget(_renderer, _scratch.texture);
    SDL_RenderSetClipRect(_renderer, nullptr);
    const SDL_Rect part{0, 0, width, height};
    // Every pixel of the part is written: nothing to clear.
    SDL_SetTextureAlphaMod(texture, 255);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(_renderer, texture, nullptr, &part);
    SDL_SetRenderTarget(_renderer, outer);
    return _scratch.texture;
}

Renderer::Layer* Renderer::LayerFor(const CachedGroup& group, int width, int height) {
    Layer& layer = _layers[&group];
    if (layer.texture && layer.owner == group.GetObject().Handle() && layer.width == width &&
        layer.height == height)
        return &layer;
    if (layer.texture)
        SDL_DestroyTexture(layer.texture);
    layer = {};
    layer.texture =
        SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!layer.texture) {
        _layers.erase(&group);
        return nullptr;
    }
    layer.width = width;
    layer.height = height;
    layer.owner = group.GetObject().Handle();
    layer.fresh = true;
    return &layer;
}

bool Renderer::DrawCached(const Object& object, const CachedGroup& group, const Node& parent,
                          const Node& node, float alpha, const Clip& clip, bool& clipped) {
    const auto toPixels = [this](const Node& n) {
        Rect pixels = _mapping.ToPixelRect(n.WorldRect());
        pixels.x -= _offset.x;
        pixels.y -= _offset.y;
        return pixels;
    };
    const Rect pixels = toPixels(node);
    const SDL_Rect rect = Snap(pixels);
    if (rect.w <= 0 || rect.h <= 0)
        return true;
    // What the texture holds: the group at its own scale 1 when that scale applies on copy.
    Node drawn = node;
    if (group.ScalesOnCopy())
        drawn.scale = parent.scale;
    const SDL_Rect texture = group.ScalesOnCopy() ? Snap(toPixels(drawn)) : rect;
    if (texture.w <= 0 || texture.h <= 0)
        return true;
    // A frame that redraws changed rectangles walks the scene several times; the subtree cannot
    // change in between, so what its first walk decided holds.
    const auto known = _layers.find(&group);
    // A group that scales on copy is drawn at its own scale 1 even when first met: drawn directly
    // at the scale it grows from, its pictures and texts would be made again at that size.
    if (!group.ScalesOnCopy() &&
        (known == _layers.end() || known->second.metInFrame == _stats.framesDrawn + 1)) {
        Layer& met = _layers[&group];
        met.metInFrame = _stats.framesDrawn + 1;
        met.lastUsed = _stats.framesDrawn;
        clipped = true;
        return false;
    }
    Layer* layer = UpdateLayer(object, group, parent, node, texture, false);
    if (!layer)
        return false;
    ApplyClip(clip);
    std::size_t key = layer->signature;
    Combine(key, std::hash<const void*>{}(layer->texture));
    Combine(key, alpha);
    const bool opaque = group.Opaque() && Channel(alpha) == 255;
    const bool stretch =
        _softwareDrawing && !opaque && !_layerRoot && (rect.w != texture.w || rect.h != texture.h);
    SDL_Texture* source = layer->texture;
    for (int pass = 0; Emit(rect, key, pass, opaque); ++pass) {
        // Stretched once, in the first pass that draws (the pass's clip is kept across it).
        if (stretch && source == layer->texture) {
            SDL_Rect passClip;
            SDL_RenderGetClipRect(_renderer, &passClip);
            const bool clipped = SDL_RenderIsClipEnabled(_renderer);
            if (SDL_Texture* stretched = Stretched(layer->texture, rect.w, rect.h))
                source = stretched;
            SDL_RenderSetClipRect(_renderer, clipped ? &passClip : nullptr);
        }
        const SDL_Rect part{0, 0, rect.w, rect.h};
        SDL_SetTextureAlphaMod(source, Channel(alpha));
        SDL_SetTextureBlendMode(source, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_RenderCopy(_renderer, source, source == layer->texture ? nullptr : &part, &rect);
        ++_stats.drawCalls;
    }
    // The outermost group draws the live parts of everything it holds over its copy.
    if (!_layerRoot) {
        const Clip own = clip.Within(pixels);
        ApplyClip(own);
        DrawLive(object, node, alpha, own);
        ApplyClip(clip);
    }
    return true;
}

void Renderer::DrawLive(const Object& object, const Node& node, float alpha, Clip clip) {
    const Clip before = clip;
    const bool clips = ClipsChildren(object);
    if (clips) {
        const Rect own = _mapping.ToPixelRect(node.WorldRect()).Normalized();
        clip.pixels = Intersect(clip.pixels, own);
        ApplyClip(clip);
    }
    for (const auto& child : object.Children()) {
        if (!child->ActiveSelf())
            continue;
        if (IsLive(*child)) {
            DrawObject(*child, node, alpha, clip, false);
            continue;
        }
        float childAlpha = alpha;
        for (const auto& component : child->Components())
            if (const auto* group = Object::As<CanvasGroup>(component.get()))
                childAlpha *= group->Alpha();
        if (childAlpha > 0 && !child->Children().empty())
            DrawLive(*child, Resolve(child->GetPlacement(), node), childAlpha, clip);
    }
    if (clips)
        ApplyClip(before);
}

void Renderer::DrawImage(const Image& image, Rect pixels, float alpha) {
    const Color color = image.DrawColor();
    alpha *= color.a;
    if (alpha <= 0)
        return;
    const int flip =
        (pixels.width < 0 ? SDL_FLIP_HORIZONTAL : 0) | (pixels.height < 0 ? SDL_FLIP_VERTICAL : 0);
    pixels = pixels.Normalized();
    if (pixels.width <= 0 || pixels.height <= 0)
        return;
    const Sprite& sprite = image.GetSprite();
    if (_collect == Collect::Texts || (_collect == Collect::Pictures && !sprite))
        return;
    if (!sprite) {
        std::size_t key = 0;
        Combine(key, color);
        Combine(key, alpha);
        const SDL_FRect rect = ToSdl(pixels);
        for (int pass = 0; Emit(Bounds(rect), key, pass); ++pass) {
            SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(_renderer, Channel(color.r), Channel(color.g), Channel(color.b),
                                   Channel(alpha));
            SDL_RenderFillRectF(_renderer, &rect);
            ++_stats.drawCalls;
        }
        return;
    }
    if (image.PreserveAspect() && sprite.Width() > 0 && sprite.Height() > 0) {
        const float aspect = static_cast<float>(sprite.Width()) / static_cast<float>(sprite.Height());
        const Vec2 centre = pixels.Center();
        if (pixels.width / pixels.height > aspect)
            pixels.width = pixels.height * aspect;
        else
            pixels.height = pixels.width / aspect;
        pixels.x = centre.x - pixels.width / 2;
        pixels.y = centre.y - pixels.height / 2;
    }
    // Whole pixels, so a picture cached at its drawn size is copied without any scaling.
    const SDL_Rect rect = Snap(pixels);
    if (rect.w <= 0 || rect.h <= 0)
        return;
    // A sided picture is made narrow and drawn in pieces (a flipped one is made whole); a soft one
    // is made small and drawn scaled up.
    const Sprite::Size made = flip == SDL_FLIP_NONE || sprite.GetData()->detail < 1.0f
                                  ? sprite.MadeSize(rect.w, rect.h)
                                  : Sprite::Size{rect.w, rect.h};
    const int madeWidth = made.width;
    if (_collect == Collect::Pictures) {
        _sprites.Want(sprite, made.width, made.height);
        return;
    }
    const Texture* texture = _sprites.Get(sprite, made.width, made.height);
    if (!texture)
        return;
    if (sprite.GetData()->detail < 1.0f)
        SDL_SetTextureScaleMode(texture->Get(),
                                _softwareDrawing ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    std::size_t key = std::hash<const void*>{}(texture->Get());
    Combine(key, std::hash<const void*>{}(sprite.GetData()));
    Combine(key, color);
    Combine(key, alpha);
    Combine(key, static_cast<std::size_t>(flip));
    SDL_SetTextureColorMod(texture->Get(), Channel(color.r), Channel(color.g), Channel(color.b));
    SDL_SetTextureAlphaMod(texture->Get(), Channel(alpha));
    // An opaque picture drawn opaque needs no blending, which software drawing pays per pixel.
    const bool opaque = texture->Opaque() && Channel(alpha) == 255;
    SDL_SetTextureBlendMode(texture->Get(), opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    const int side = sprite.GetData()->sideWidth;
    if (side > 0 && madeWidth < rect.w && texture->Width() < rect.w && texture->Width() > 2 * side) {
        DrawSided(*texture, side, rect, key);
        return;
    }
    for (int pass = 0; Emit(rect, key, pass, opaque && flip == SDL_FLIP_NONE); ++pass) {
        // The software renderer copies through temporary surfaces for any RenderCopyEx; a plain copy
        // blits directly.
        if (flip == SDL_FLIP_NONE)
            SDL_RenderCopy(_renderer, texture->Get(), nullptr, &rect);
        else
            SDL_RenderCopyEx(_renderer, texture->Get(), nullptr, &rect, 0, nullptr,
                             static_cast<SDL_RendererFlip>(flip));
        ++_stats.drawCalls;
    }
}

void Renderer::DrawSided(const Texture& texture, int side, SDL_Rect rect, std::size_t key) {
    // The sides at their own width, the middle repeated whole between them and cut at the end; any
    // difference in height is stretched.
    const int height = texture.Height();
    const int middle = texture.Width() - 2 * side;
    const auto copy = [this, &texture, key](SDL_Rect source, SDL_Rect target) {
        if (target.w <= 0)
            return;
        for (int pass = 0; Emit(target, key, pass); ++pass) {
            SDL_RenderCopy(_renderer, texture.Get(), &source, &target);
            ++_stats.drawCalls;
        }
    };
    const int sides = std::min(side, rect.w / 2);
    copy({0, 0, sides, height}, {rect.x, rect.y, sides, rect.h});
    for (int x = rect.x + sides; x < rect.x + rect.w - sides; x += middle) {
        const int width = std::min(middle, rect.x + rect.w - sides - x);
        copy({side, 0, width, height}, {x, rect.y, width, rect.h});
    }
    copy({texture.Width() - sides, 0, sides, height}, {rect.x + rect.w - sides, rect.y, sides, rect.h});
}

void Renderer::DrawText(const Text& text, Rect pixels, Vec2 scale, float alpha) {
    if (_collect == Collect::Pictures)
        return;
    const Color color = text.DrawColor();
    if (text.GetText().empty() || alpha * color.a <= 0 || text.FontSize() <= 0)
        return;
    const float scaleY = std::fabs(scale.y);
    const float scaleX = std::fabs(scale.x);
    if (scaleY <= 0 || scaleX <= 0)
        return;
    pixels = pixels.Normalized();
    const float rasterScale = _mapping.Scale() * QuantizeScale(scaleY);
    TextCache::Key key;
    key.pixelSize =
        std::max(1, static_cast<int>(std::lround(static_cast<float>(text.FontSize()) * rasterScale)));
    // Drawn pixels per rasterised pixel, on each axis.
    const float factorY =
        static_cast<float>(text.FontSize()) * _mapping.Scale() * scaleY / static_cast<float>(key.pixelSize);
    const float factorX = factorY * scaleX / scaleY;
    key.text = text.GetText();
    key.wrapWidth = text.Wrap() ? std::max(1, static_cast<int>(pixels.width / factorX)) : 0;
    key.outline =
        text.OutlineWidth() > 0
            ? std::max(1,
                       static_cast<int>(std::lround(static_cast<float>(text.OutlineWidth()) * rasterScale)))
            : 0;
    key.align = WrappedAlign(text.Align());
    if (_collect == Collect::Texts) {
        _texts.Want(key);
        return;
    }
    const TextCache::Entry* entry = _texts.Get(key);
    if (!entry)
        return;

    const float width = static_cast<float>(entry->fill.Width()) * factorX;
    const float height = static_cast<float>(entry->fill.Height()) * factorY;
    float x = pixels.x + (pixels.width - width) / 2;
    if (text.Align() == TextAlign::Left)
        x = pixels.x;
    else if (text.Align() == TextAlign::Right)
        x = pixels.x + pixels.width - width;
    float y = pixels.y + (pixels.height - height) / 2;
    if (text.VerticalAlign() == TextVerticalAlign::Top)
        y = pixels.y;
    else if (text.VerticalAlign() == TextVerticalAlign::Bottom)
        y = pixels.y + pixels.height - height;

    // A text rasterised at its drawn size is copied pixel for pixel, which also keeps it sharp.
    const bool exact = std::fabs(factorX - 1) < 0.02f && std::fabs(factorY - 1) < 0.02f;
    if (exact) {
        x = std::round(x);
        y = std::round(y);
    }
    if (entry->outline) {
        const Color outline = text.OutlineColor() * text.Tint();
        const float ox = static_cast<float>(key.outline) * (exact ? 1 : factorX);
        const float oy = static_cast<float>(key.outline) * (exact ? 1 : factorY);
        const SDL_FRect rect{x - ox, y - oy,
                             exact ? static_cast<float>(entry->outline.Width())
                                   : static_cast<float>(entry->outline.Width()) * factorX,
                             exact ? static_cast<float>(entry->outline.Height())
                                   : static_cast<float>(entry->outline.Height()) * factorY};
        std::size_t drawn = static_cast<std::size_t>(entry->serial);
        Combine(drawn, std::hash<const void*>{}(entry->outline.Get()));
        Combine(drawn, outline);
        Combine(drawn, alpha);
        for (int pass = 0; Emit(Bounds(rect), drawn, pass); ++pass) {
            SDL_SetTextureColorMod(entry->outline.Get(), Channel(outline.r), Channel(outline.g),
                                   Channel(outline.b));
            SDL_SetTextureAlphaMod(entry->outline.Get(), Channel(alpha * outline.a));
            SDL_RenderCopyF(_renderer, entry->outline.Get(), nullptr, &rect);
            ++_stats.drawCalls;
        }
    }
    const SDL_FRect rect{x, y, exact ? static_cast<float>(entry->fill.Width()) : width,
                         exact ? static_cast<float>(entry->fill.Height()) : height};
    std::size_t drawn = static_cast<std::size_t>(entry->serial);
    Combine(drawn, std::hash<const void*>{}(entry->fill.Get()));
    Combine(drawn, color);
    Combine(drawn, alpha);
    SDL_SetTextureColorMod(entry->fill.Get(), Channel(color.r), Channel(color.g), Channel(color.b));
    SDL_SetTextureAlphaMod(entry->fill.Get(), Channel(alpha * color.a));
    for (int pass = 0; Emit(Bounds(rect), drawn, pass); ++pass) {
        SDL_RenderCopyF(_renderer, entry->fill.Get(), nullptr, &rect);
        ++_stats.drawCalls;
    }
}

} // namespace Engine
