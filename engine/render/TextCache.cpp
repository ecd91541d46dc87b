#include "engine/render/TextCache.h"

#include "engine/core/Processors.h"
#include "engine/core/WorkerThreads.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/PictureStore.h"
#include "engine/render/UnusedTrim.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <algorithm>
#include <atomic>
#include <string>
#include <thread>
#include <utility>

namespace Engine {

namespace {
constexpr std::uint64_t UnusedFramesBeforeDrop = 300;
constexpr std::size_t MaxWorkers = 8;
// More new sizes of a text than this within the window: it is being scaled (the count-in's words,
// a flying ball's number), and the store keeps only its first sizes.
constexpr int SizesBeforeChanging = 4;
constexpr std::uint64_t ChangingWindowFrames = 60;
} // namespace

TextCache::~TextCache() {
    if (_making) {
        for (std::thread& worker : _making->workers)
            worker.join();
        for (const Rendered& made : _making->rendered) {
            SDL_FreeSurface(made.fill);
            SDL_FreeSurface(made.outline);
        }
    }
    if (_ahead) {
        _ahead->discarded = true;
        TakeAhead();
    }
}

const TextCache::Entry* TextCache::Get(const Key& key) {
    if (key.text.empty() || key.pixelSize <= 0)
        return nullptr;
    if (auto found = _entries.find(key); found != _entries.end()) {
        found->second.lastUsed = _frame;
        return found->second.fill ? &found->second : nullptr;
    }
    // One being made ahead is waited for; one only noted is made now, as any other.
    if (_ahead && _ahead->making.contains(key)) {
        TakeAhead();
        return Get(key);
    }
    ForgetNotedAhead(key);
    Texture fill = Rasterize(key, 0);
    Texture outline = key.outline > 0 && fill ? Rasterize(key, key.outline) : Texture{};
    Store(key, std::move(fill), std::move(outline));
    return Get(key);
}

void TextCache::Store(const Key& key, Texture fill, Texture outline, bool ahead) {
    Entry entry;
    entry.lastUsed = _frame;
    entry.fill = std::move(fill);
    entry.outline = std::move(outline);
    entry.serial = ++_serial;
    // One made ahead waits to be shown, used by no frame: it is held like those noted again.
    if (ahead)
        entry.heldUntil = _frame + _aheadHeldFrames;
    ++(ahead ? _preparedAhead : _rasterizations);
    _entries.insert_or_assign(key, std::move(entry));
}

void TextCache::Want(const Key& key) {
    if (key.text.empty() || key.pixelSize <= 0)
        return;
    if (auto found = _entries.find(key); found != _entries.end()) {
        found->second.lastUsed = _frame;
        return;
    }
    // One being made ahead is waited for (StartWanted); one only noted is made with the frame's.
    if (_ahead && _ahead->making.contains(key)) {
        _waitForAhead = true;
        return;
    }
    ForgetNotedAhead(key);
    _wanted.push_back(key);
}

void TextCache::ForgetNotedAhead(const Key& key) {
    if (_aheadNoted.erase(key) > 0)
        std::erase_if(_aheadWanted, [&key](const Key& wanted) { return wanted == key; });
}

void TextCache::StartWanted() {
    FinishWanted();
    if (std::exchange(_waitForAhead, false))
        TakeAhead();
    std::vector<Key> wanted = std::exchange(_wanted, {});
    std::sort(wanted.begin(), wanted.end());
    wanted.erase(std::unique(wanted.begin(), wanted.end(),
                             [](const Key& a, const Key& b) { return !(a < b) && !(b < a); }),
                 wanted.end());
    if (wanted.empty())
        return;
    _making = std::make_unique<Making>();
    Making& making = *_making;
    making.wanted = std::move(wanted);
    // Texts of one pixel size share their fonts, so they go to one worker; the largest groups are
    // handed out first.
    std::map<int, std::vector<std::size_t>> bySize;
    for (std::size_t i = 0; i < making.wanted.size(); ++i)
        bySize[making.wanted[i].pixelSize].push_back(i);
    for (auto& [size, indices] : bySize)
        making.groups.push_back(std::move(indices));
    std::sort(making.groups.begin(), making.groups.end(),
              [](const auto& a, const auto& b) { return a.size() > b.size(); });
    making.rendered.resize(making.wanted.size());
    making.keep.resize(making.wanted.size());
    for (std::size_t i = 0; i < making.wanted.size(); ++i)
        making.keep[i] = !SizeChanging(making.wanted[i]);
    // The calling thread takes its share in FinishWanted, once it has done what it does meanwhile.
    const unsigned cores = Processors::Usable();
    const std::size_t workers =
        WorkerThreads::Available ? std::min<std::size_t>({making.groups.size(), cores, MaxWorkers}) : 1;
    for (std::size_t w = 1; w < workers; ++w)
        making.workers.emplace_back([this, &making] {
            WorkOn(making);
            // SDL keeps each thread's error text in storage it frees only for its own threads.
            SDL_TLSCleanup();
        });
}

void TextCache::WorkOn(Making& making) {
    const FontSource shared = [this](int pixelSize, int outline) { return _fonts.Font(pixelSize, outline); };
    for (std::size_t g = making.next++; g < making.groups.size(); g = making.next++)
        for (const std::size_t i : making.groups[g])
            making.rendered[i] = MakeBoth(making.wanted[i], shared, making.keep[i] != 0);
}

std::size_t TextCache::FinishWanted() {
    if (!_making)
        return 0;
    const std::unique_ptr<Making> making = std::move(_making);
    WorkOn(*making);
    for (std::thread& worker : making->workers)
        worker.join();
    TakeRendered(making->wanted, making->rendered, false, 0, Clock::time_point::max());
    return making->wanted.size();
}

bool TextCache::SizeChanging(const Key& key) {
    Recent& recent = _recentSizes[{key.text, key.outline > 0}];
    if (_frame - recent.since > ChangingWindowFrames)
        recent = {_frame, 0};
    return ++recent.sizes > SizesBeforeChanging;
}

bool TextCache::SizeKeepsChanging(const std::string& text, bool outlined) const {
    const auto found = _recentSizes.find({text, outlined});
    return found != _recentSizes.end() && _frame - found->second.since <= ChangingWindowFrames &&
           found->second.sizes > SizesBeforeChanging;
}

TextCache::Rendered TextCache::MakeBoth(const Key& key, const FontSource& font, bool keep) {
    Rendered made;
    made.fill = Make(key, 0, made.read, font, keep);
    bool outlineRead = false;
    if (made.fill && key.outline > 0)
        made.outline = Make(key, key.outline, outlineRead, font, keep);
    made.read = made.read && (key.outline == 0 || outlineRead);
    return made;
}

std::size_t TextCache::TakeRendered(const std::vector<Key>& keys, std::vector<Rendered>& rendered, bool ahead,
                                    std::size_t first, Clock::time_point until) {
    const auto toTexture = [this](SDL_Surface* surface) {
        Texture texture = surface ? Texture::FromSurface(_renderer, surface) : Texture{};
        SDL_FreeSurface(surface);
        return texture;
    };
    std::size_t i = first;
    for (; i < keys.size() && i < rendered.size() && (i == first || Clock::now() < until); ++i) {
        Texture fill = toTexture(std::exchange(rendered[i].fill, nullptr));
        Texture outline = toTexture(std::exchange(rendered[i].outline, nullptr));
        // One made in a frame meanwhile (it was noted, then asked for) stays.
        if (ahead && _entries.contains(keys[i]))
            continue;
        Store(keys[i], std::move(fill), std::move(outline), ahead);
        _storeReads += rendered[i].read ? 1 : 0;
    }
    if (_store)
        _store->LogFailure();
    return i;
}

void TextCache::WantAhead(const Key& key, std::uint64_t heldFrames) {
    if (key.text.empty() || key.pixelSize <= 0)
        return;
    _aheadHeldFrames = heldFrames;
    if (auto found = _entries.find(key); found != _entries.end()) {
        found->second.lastUsed = _frame;
        found->second.heldUntil = std::max(found->second.heldUntil, _frame + heldFrames);
        return;
    }
    if (_aheadNoted.contains(key) || (_ahead && _ahead->making.contains(key)))
        return;
    _aheadNoted.insert(key);
    _aheadWanted.push_back(key);
}

bool TextCache::PrepareAhead(Clock::time_point until) {
    if (!_ahead && !_aheadWanted.empty())
        StartAhead();
    if (_ahead && !WorkerThreads::Available)
        MakeAheadInline(until);
    // Once all are made, their textures are made a frame's slice at a time.
    if (_ahead && _ahead->done >= _ahead->keys.size() && !_ahead->discarded) {
        for (std::thread& worker : _ahead->workers)
            worker.join();
        _ahead->workers.clear();
        _ahead->taken = TakeRendered(_ahead->keys, _ahead->rendered, true, _ahead->taken, until);
    }
    if (_ahead && _ahead->done >= _ahead->keys.size() &&
        (_ahead->discarded || _ahead->taken >= _ahead->keys.size()))
        TakeAhead();
    return PreparingAhead();
}

void TextCache::StartAhead() {
    _ahead = std::make_unique<Ahead>();
    Ahead& ahead = *_ahead;
    ahead.keys = std::exchange(_aheadWanted, {});
    ahead.making = std::exchange(_aheadNoted, {});
    ahead.rendered.resize(ahead.keys.size());
    if (!WorkerThreads::Available)
        return;
    // Texts of one size share fonts, so they go to one worker, as in MakeWanted; each worker opens
    // fonts of its own and leaves a processor to the main thread.
    std::map<int, std::vector<std::size_t>> bySize;
    for (std::size_t i = 0; i < ahead.keys.size(); ++i)
        bySize[ahead.keys[i].pixelSize].push_back(i);
    for (auto& [size, indices] : bySize)
        ahead.groups.push_back(std::move(indices));
    const unsigned usable = std::max(Processors::Usable(), 2u) - 1;
    const std::size_t workers = std::min<std::size_t>({ahead.groups.size(), usable, MaxWorkers});
    for (std::size_t w = 0; w < workers; ++w)
        ahead.workers.emplace_back([this, &ahead] {
            Fonts fonts;
            const FontSource own = OwnFonts(fonts);
            for (std::size_t g = ahead.nextGroup++; g < ahead.groups.size(); g = ahead.nextGroup++)
                for (const std::size_t i : ahead.groups[g]) {
                    ahead.rendered[i] = MakeBoth(ahead.keys[i], own);
                    ++ahead.done;
                }
            for (auto& [size, font] : fonts)
                _fonts.Close(font);
            // SDL keeps each thread's error text in storage it frees only for its own threads.
            SDL_TLSCleanup();
        });
}

TextCache::FontSource TextCache::OwnFonts(Fonts& fonts) {
    // Fonts of its own: those Font() serves are drawn with by the frame's threads meanwhile.
    return [this, &fonts](int pixelSize, int outline) {
        TTF_Font*& font = fonts[{pixelSize, outline}];
        if (!font)
            font = _fonts.Open(pixelSize, outline);
        return font;
    };
}

void TextCache::MakeAheadInline(Clock::time_point until) {
    Ahead& ahead = *_ahead;
    const FontSource own = OwnFonts(ahead.fonts);
    for (std::size_t i = ahead.done; i < ahead.keys.size() && Clock::now() < until; i = ++ahead.done)
        ahead.rendered[i] = MakeBoth(ahead.keys[i], own);
}

void TextCache::TakeAhead() {
    if (!_ahead)
        return;
    for (std::thread& worker : _ahead->workers)
        worker.join();
    _ahead->workers.clear();
    MakeAheadInline(Clock::time_point::max());
    for (auto& [size, font] : _ahead->fonts)
        _fonts.Close(font);
    if (_ahead->discarded) {
        for (Rendered& made : _ahead->rendered) {
            SDL_FreeSurface(made.fill);
            SDL_FreeSurface(made.outline);
        }
    } else {
        TakeRendered(_ahead->keys, _ahead->rendered, true, _ahead->taken, Clock::time_point::max());
    }
    _ahead.reset();
}

void TextCache::FinishAhead() {
    PrepareAhead(Clock::time_point::max());
    TakeAhead();
}

void TextCache::Clear() {
    _aheadWanted.clear();
    _aheadNoted.clear();
    if (_ahead) {
        _ahead->discarded = true;
        TakeAhead();
    }
    _entries.clear();
}

std::string TextCache::Document(const Key& key, int outline) const {
    return "text\n" + _fonts.Identity() + "\nsize " + std::to_string(key.pixelSize) + " wrap " +
           std::to_string(key.wrapWidth) + " outline " + std::to_string(outline) + " align " +
           std::to_string(key.align) + "\n" + key.text;
}

SDL_Surface* TextCache::Make(const Key& key, int outline, bool& read, const FontSource& font, bool keep) {
    read = false;
    if (!_store || _fonts.Identity().empty())
        return Render(key, font(key.pixelSize, outline));
    const std::string document = Document(key, outline);
    if (SDL_Surface* stored = _store->ReadSurface(document)) {
        read = true;
        return stored;
    }
    SDL_Surface* drawn = Render(key, font(key.pixelSize, outline));
    if (drawn && keep)
        _store->WriteSurface(document, *drawn);
    return drawn;
}

SDL_Surface* TextCache::Render(const Key& key, TTF_Font* font) {
    if (!font)
        return nullptr;
    const SDL_Color white{255, 255, 255, 255};
    // One line is laid out without the wrapping machinery, several times faster.
    if (key.wrapWidth == 0 && key.text.find('\n') == std::string::npos)
        return TTF_RenderUTF8_Blended(font, key.text.c_str(), white);
    if (TTF_GetFontWrappedAlign(font) != key.align)
        TTF_SetFontWrappedAlign(font, key.align);
    return TTF_RenderUTF8_Blended_Wrapped(font, key.text.c_str(), white, key.wrapWidth);
}

Texture TextCache::Rasterize(const Key& key, int outline) {
    SDL_Surface* surface = Render(key, _fonts.Font(key.pixelSize, outline));
    if (!surface)
        return {};
    Texture texture = Texture::FromSurface(_renderer, surface);
    SDL_FreeSurface(surface);
    return texture;
}

void TextCache::DropUnused() {
    std::erase_if(_entries, [this](const auto& item) { return item.second.lastUsed != _frame; });
    // Those noted for the old scene are not made; those being made are dropped when done.
    _aheadWanted.clear();
    _aheadNoted.clear();
    if (_ahead)
        _ahead->discarded = true;
}

void TextCache::Hold(const Key& key, std::uint64_t frames) {
    if (auto found = _entries.find(key); found != _entries.end())
        found->second.heldUntil = std::max(found->second.heldUntil, _frame + frames);
}

std::size_t TextCache::Bytes() const {
    std::size_t bytes = 0;
    for (const auto& [key, entry] : _entries)
        bytes += entry.fill.Bytes() + entry.outline.Bytes();
    return bytes;
}

void TextCache::EndFrame() {
    ++_frame;
    // Also now and then: what a hold kept (a page made ahead, what a group's texture was drawn
    // from) is let go of once the hold ends, on a screen that makes nothing new as on any other.
    const bool made = std::exchange(_trimmedAt, _rasterizations) != _rasterizations;
    if (made || _frame % 64 == 0)
        TrimUnused(_entries, _frame, UnusedBytesKept,
                   [](const Entry& entry) { return entry.fill.Bytes() + entry.outline.Bytes(); });
    if (_frame % 64 != 0)
        return;
    std::erase_if(_entries, [this](const auto& item) {
        return _frame - item.second.lastUsed > UnusedFramesBeforeDrop;
    });
    std::erase_if(_recentSizes,
                  [this](const auto& item) { return _frame - item.second.since > ChangingWindowFrames; });
}

} // namespace Engine
