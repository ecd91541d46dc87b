#include "engine/render/Backdrop.h"

#include "engine/render/ListReplayer.h"
#include "engine/render/RenderStats.h"

#include <SDL.h>
#include <algorithm>

namespace Engine {

namespace {

int DownToEven(int value) {
    return value & ~1;
}

int UpToEven(int value) {
    return (value + 1) & ~1;
}
} // namespace

void Backdrop::Release() {
    _texture = Texture();
    _composed = false;
    _lastRecords.clear();
    _lastChanged.clear();
    _lastOut.clear();
    _composedRecords.clear();
}

bool Backdrop::Split(const DisplayList& list) {
    _records.clear();
    _drawOfRecord.clear();
    for (std::size_t i = 0; i < list.draws.size(); ++i) {
        FrameDiff::Record record;
        // A draw clipped away paints nothing, in or out.
        if (!FrameDiff::RecordOf(list.draws[i], record))
            continue;
        _records.push_back(record);
        _drawOfRecord.push_back(i);
    }
    FrameDiff::Match(_lastRecords, _records, _keptBefore, _keptNow, &_changedInside);
    _held.draws.clear();
    _rest.draws.clear();
    _heldRecords.clear();
    _out.clear();
    _changed.clear();
    const auto overlaps = [](const std::vector<SDL_Rect>& rects, const SDL_Rect& rect) {
        return std::any_of(rects.begin(), rects.end(),
                           [&rect](const SDL_Rect& other) { return SDL_HasIntersection(&other, &rect); });
    };
    const auto holds = [](const std::vector<SDL_Rect>& rects, const SDL_Rect& rect) {
        return std::any_of(rects.begin(), rects.end(),
                           [&rect](const SDL_Rect& other) { return SDL_RectEquals(&other, &rect); });
    };
    const bool anyKept = std::find(_keptNow.begin(), _keptNow.end(), true) != _keptNow.end();
    for (std::size_t k = 0; k < _records.size(); ++k) {
        const FrameDiff::Record& record = _records[k];
        const Draw& draw = list.draws[_drawOfRecord[k]];
        // A draw that changed where something changed in the last frame too (a tween, a moving
        // ball) is likely to change again: it is drawn over the copy. One that changed once (a
        // blinking cell, a page shown) is composed in straight away. Under a draw left out, a
        // held one would land over it.
        // A layer drawn again in part (a daubed cell) changed only there.
        const SDL_Rect& changed = _changedInside[k] ? record.inside : record.rect;
        if (!_keptNow[k])
            _changed.push_back(changed);
        // One left out while it changed comes back once it stayed as it is for a frame: a tween's
        // last steps change it every other frame, and it would be composed in and out in turn.
        const bool justStopped = _keptNow[k] && holds(_lastOut, record.rect) &&
                                 (holds(_lastChanged, record.rect) ||
                                  (record.keyBefore != 0 && holds(_lastChanged, record.inside)));
        const bool settled = _keptNow[k] ? !justStopped : !overlaps(_lastChanged, changed);
        if (settled && !overlaps(_out, record.rect)) {
            _held.draws.push_back(draw);
            _heldRecords.push_back(record);
        } else {
            _rest.draws.push_back(draw);
            _out.push_back(record.rect);
        }
    }
    std::swap(_records, _lastRecords);
    std::swap(_changed, _lastChanged);
    std::swap(_out, _lastOut);
    // A frame with nothing kept from the last (a new scene's first) is drawn as it is.
    if (!anyKept)
        _held.draws.clear();
    return !_held.draws.empty();
}

bool Backdrop::EnsureTexture(int width, int height) {
    if (_texture && _texture.Width() == width && _texture.Height() == height)
        return true;
    _texture = Texture::Target(_renderer, width, height);
    _composed = false;
    if (!_texture)
        return false;
    SDL_SetTextureBlendMode(_texture.Get(), SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(_texture.Get(), SDL_ScaleModeNearest);
    return true;
}

void Backdrop::Compose(int width, int height, Color clear) {
    const SDL_Rect whole{0, 0, width, height};
    std::vector<SDL_Rect> changed;
    if (!_composed)
        changed.push_back(whole);
    else
        changed = FrameDiff::Changed(_composedRecords, _heldRecords);
    // On even edges a picture scaled up twice (the background, made at half size) and drawn clipped
    // takes the pixels it takes unclipped: SDL's software renderer crops a scaled copy from the clip
    // rounded to source pixels.
    for (SDL_Rect& rect : changed) {
        const int left = DownToEven(rect.x);
        const int top = DownToEven(rect.y);
        rect = {left, top, UpToEven(rect.x + rect.w) - left, UpToEven(rect.y + rect.h) - top};
    }
    std::erase_if(changed, [&whole](SDL_Rect& rect) { return !SDL_IntersectRect(&rect, &whole, &rect); });
    FrameDiff::Merge(changed);
    _composedRecords = _heldRecords;
    _composed = true;
    _composedPixels = 0;
    if (changed.empty())
        return;
    SDL_SetRenderTarget(_renderer, _texture.Get());
    SDL_RenderSetClipRect(_renderer, nullptr);
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(_renderer, ColorChannel(clear.r), ColorChannel(clear.g), ColorChannel(clear.b),
                           255);
    for (const SDL_Rect& rect : changed) {
        _composedPixels += static_cast<std::uint64_t>(rect.w) * static_cast<std::uint64_t>(rect.h);
        // Under an opaque draw that covers it, clearing would only be painted over.
        if (ListReplayer::LastCovering(_held, rect) < _held.draws.size())
            continue;
        SDL_RenderFillRect(_renderer, &rect);
        _stats.pixelsCleared += static_cast<std::uint64_t>(rect.w) * static_cast<std::uint64_t>(rect.h);
    }
    _replayer.ReplayChanged(_held, changed);
    SDL_SetRenderTarget(_renderer, nullptr);
}

bool Backdrop::Present(const DisplayList& list, int width, int height, Color clear) {
    _composedPixels = 0;
    if (!Split(list) || !EnsureTexture(width, height))
        return false;
    Compose(width, height, clear);
    const SDL_Rect whole{0, 0, width, height};
    SDL_RenderSetClipRect(_renderer, nullptr);
    SDL_RenderCopy(_renderer, _texture.Get(), nullptr, &whole);
    ++_stats.drawCalls;
    _replayer.ReplayAll(_rest);
    return true;
}

} // namespace Engine
