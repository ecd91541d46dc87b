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
    ++_rasterizations;
    auto& stored = _entries.emplace(key, std::move(entry)).first->second;
    return stored.fill ? &stored : nullptr;
}

Texture TextCache::Rasterize(const Key& key, int outline) {
    TTF_Font* font = _fonts.Font(key.pixelSize);
    if (!font)
        return {};
    TTF_SetFontOutline(font, outline);
    TTF_SetFontWrappedAlign(font, key.align);
    SDL_Surface* surface =
        TTF_RenderUTF8_Blended_Wrapped(font, key.text.c_str(), SDL_Color{255, 255, 255, 255}, key.wrapWidth);
    TTF_SetFontOutline(font, 0);
    if (!surface)
        return {};
    Texture texture = Texture::FromSurface(_renderer, surface);
    SDL_FreeSurface(surface);
    return texture;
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
