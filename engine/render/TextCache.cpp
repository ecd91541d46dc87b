#include "engine/render/TextCache.h"

#include "engine/render/FontLibrary.h"

#include <SDL.h>
#include <SDL_ttf.h>

namespace Engine {

namespace {
constexpr std::uint64_t UnusedFramesBeforeDrop = 300;
} // namespace

const TextCache::Entry* TextCache::Get(const Key& key) {
    if (key.text.empty() || key.pixelSize <= 0)
        return nullptr;
    if (auto found = _entries.find(key); found != _entries.end()) {
        found->second.lastUsed = _frame;
        return found->second.fill ? &found->second : nullptr;
    }
    Entry entry;
    entry.lastUsed = _frame;
    entry.fill = Rasterize(key, 0);
    if (key.outline > 0 && entry.fill)
        entry.outline = Rasterize(key, key.outline);
    entry.serial = ++_rasterizations;
    auto& stored = _entries.emplace(key, std::move(entry)).first->second;
    return stored.fill ? &stored : nullptr;
}

Texture TextCache::Rasterize(const Key& key, int outline) {
    TTF_Font* font = _fonts.Font(key.pixelSize, outline);
    if (!font)
        return {};
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* surface = nullptr;
    // One line is laid out without the wrapping machinery, several times faster.
    if (key.wrapWidth == 0 && key.text.find('\n') == std::string::npos) {
        surface = TTF_RenderUTF8_Blended(font, key.text.c_str(), white);
    } else {
        if (TTF_GetFontWrappedAlign(font) != key.align)
            TTF_SetFontWrappedAlign(font, key.align);
        surface = TTF_RenderUTF8_Blended_Wrapped(font, key.text.c_str(), white, key.wrapWidth);
    }
    if (!surface)
        return {};
    Texture texture = Texture::FromSurface(_renderer, surface);
    SDL_FreeSurface(surface);
    return texture;
}

void TextCache::DropUnused() {
    std::erase_if(_entries, [this](const auto& item) { return item.second.lastUsed != _frame; });
}

void TextCache::EndFrame() {
    ++_frame;
    if (_frame % 64 != 0)
        return;
    std::erase_if(_entries, [this](const auto& item) {
        return _frame - item.second.lastUsed > UnusedFramesBeforeDrop;
    });
}

} // namespace Engine
