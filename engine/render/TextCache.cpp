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
constexpr std::size_t UnusedBytesKept = 1u << 20;
} // namespace

const TextCache::Entry* TextCache::Get(const Key& key) {
    if (key.text.empty() || key.pixelSize <= 0)
        return nullptr;
    if (auto found = _entries.find(key); found != _entries.end()) {
        found->second.lastUsed = _frame;
        return found->second.fill ? &found->second : nullptr;
    }
    Texture fill = Rasterize(key, 0);
    Texture outline = key.outline > 0 && fill ? Rasterize(key, key.outline) : Texture{};
    Store(key, std::move(fill), std::move(outline));
    return Get(key);
}

void TextCache::Store(const Key& key, Texture fill, Texture outline) {
    Entry entry;
    entry.lastUsed = _frame;
    entry.fill = std::move(fill);
    entry.outline = std::move(outline);
    entry.serial = ++_rasterizations;
    _entries.insert_or_assign(key, std::move(entry));
}

void TextCache::Want(const Key& key) {
    if (key.text.empty() || key.pixelSize <= 0)
        return;
    if (auto found = _entries.find(key); found != _entries.end()) {
        found->second.lastUsed = _frame;
        return;
    }
    _wanted.push_back(key);
}

std::size_t TextCache::MakeWanted() {
    std::vector<Key> wanted = std::exchange(_wanted, {});
    std::sort(wanted.begin(), wanted.end());
    wanted.erase(std::unique(wanted.begin(), wanted.end(),
                             [](const Key& a, const Key& b) { return !(a < b) && !(b < a); }),
                 wanted.end());
    if (wanted.empty())
        return 0;
    // Texts of one pixel size share their fonts, so they go to one worker; the largest groups are
    // handed out first.
    std::map<int, std::vector<std::size_t>> bySize;
    for (std::size_t i = 0; i < wanted.size(); ++i)
        bySize[wanted[i].pixelSize].push_back(i);
    std::vector<std::vector<std::size_t>> groups;
    for (auto& [size, indices] : bySize)
        groups.push_back(std::move(indices));
    std::sort(groups.begin(), groups.end(), [](const auto& a, const auto& b) { return a.size() > b.size(); });
    struct Rendered {
        SDL_Surface* fill = nullptr;
        SDL_Surface* outline = nullptr;
        bool read = false;
    };
    std::vector<Rendered> rendered(wanted.size());
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        for (std::size_t g = next++; g < groups.size(); g = next++)
            for (const std::size_t i : groups[g]) {
                rendered[i].fill = Make(wanted[i], 0, rendered[i].read);
                bool outlineRead = false;
                if (rendered[i].fill && wanted[i].outline > 0)
                    rendered[i].outline = Make(wanted[i], wanted[i].outline, outlineRead);
                rendered[i].read = rendered[i].read && (wanted[i].outline == 0 || outlineRead);
            }
        // SDL keeps each thread's error text in storage it frees only for its own threads.
        SDL_TLSCleanup();
    };
    const unsigned cores = Processors::Usable();
    const std::size_t workers =
        WorkerThreads::Available ? std::min<std::size_t>({groups.size(), cores, MaxWorkers}) : 1;
    std::vector<std::thread> threads;
    for (std::size_t w = 1; w < workers; ++w)
        threads.emplace_back(work);
    work();
    for (std::thread& thread : threads)
        thread.join();
    // Textures are made here: the renderer is not to be used from other threads.
    const auto toTexture = [this](SDL_Surface* surface) {
        Texture texture = surface ? Texture::FromSurface(_renderer, surface) : Texture{};
        SDL_FreeSurface(surface);
        return texture;
    };
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        Texture fill = toTexture(rendered[i].fill);
        Texture outline = toTexture(rendered[i].outline);
        Store(wanted[i], std::move(fill), std::move(outline));
        _storeReads += rendered[i].read ? 1 : 0;
    }
    if (_store)
        _store->LogFailure();
    return wanted.size();
}

std::string TextCache::Document(const Key& key, int outline) const {
    return "text\n" + _fonts.Identity() + "\nsize " + std::to_string(key.pixelSize) + " wrap " +
           std::to_string(key.wrapWidth) + " outline " + std::to_string(outline) + " align " +
           std::to_string(key.align) + "\n" + key.text;
}

SDL_Surface* TextCache::Make(const Key& key, int outline, bool& read) {
    read = false;
    if (!_store || _fonts.Identity().empty())
        return Render(key, outline);
    const std::string document = Document(key, outline);
    if (SDL_Surface* stored = _store->ReadSurface(document)) {
        read = true;
        return stored;
    }
    SDL_Surface* drawn = Render(key, outline);
    if (drawn)
        _store->WriteSurface(document, *drawn);
    return drawn;
}

SDL_Surface* TextCache::Render(const Key& key, int outline) {
    TTF_Font* font = _fonts.Font(key.pixelSize, outline);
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
    SDL_Surface* surface = Render(key, outline);
    if (!surface)
        return {};
    Texture texture = Texture::FromSurface(_renderer, surface);
    SDL_FreeSurface(surface);
    return texture;
}

void TextCache::DropUnused() {
    std::erase_if(_entries, [this](const auto& item) { return item.second.lastUsed != _frame; });
}

void TextCache::Hold(const Key& key, std::uint64_t frames) {
    if (auto found = _entries.find(key); found != _entries.end())
        found->second.heldUntil = std::max(found->second.heldUntil, _frame + frames);
}

void TextCache::EndFrame() {
    ++_frame;
    if (std::exchange(_trimmedAt, _rasterizations) != _rasterizations)
        TrimUnused(_entries, _frame, UnusedBytesKept,
                   [](const Entry& entry) { return entry.fill.Bytes() + entry.outline.Bytes(); });
    if (_frame % 64 != 0)
        return;
    std::erase_if(_entries, [this](const auto& item) {
        return _frame - item.second.lastUsed > UnusedFramesBeforeDrop;
    });
}

} // namespace Engine
