/*
 * Reads one font file into memory and opens SDL_ttf fonts over those bytes. When the constructor
 * stops early the buffer stays empty, and Font and Open then answer nullptr. Both call OpenLocked
 * with the mutex held, but Font keeps what it opens in the map, while Open leaves the font to its
 * caller.
 */
#include "engine/render/FontLibrary.h"

#include "engine/core/Context.h"
#include "engine/core/Log.h"
#include "engine/platform/AssetPath.h"
#include "engine/render/PictureStore.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <algorithm>
#include <cstdio>
#include <fstream>

namespace Engine {

FontLibrary::FontLibrary() {
    if (TTF_Init() != 0) {
        Log::Error(std::string("Font engine failed to start: ") + TTF_GetError());
        return;
    }
    // Set before the font is looked for, so the destructor still calls TTF_Quit when the file is
    // missing.
    _ttfStarted = true;
    const Engine::Identity& program = Context::Current().GetIdentity();
    _path = program.fontFile.empty() ? std::string() : AssetPath::Find(program.fontFile);
    if (_path.empty()) {
        Log::Error("Font not found: " + program.fontFile + " (set " + program.assetsVariable +
                   " to the assets folder)");
        return;
    }
    // Read in one go: byte by byte through stream iterators it took half a millisecond of every start.
    std::ifstream file(_path, std::ios::binary | std::ios::ate);
    const std::streamoff size = file ? static_cast<std::streamoff>(file.tellg()) : 0;
    _fontData.resize(size > 0 ? static_cast<std::size_t>(size) : 0);
    // The stream was opened at its end to learn the size, so it goes back to the start first. A
    // failed open, seek or short read leaves the buffer empty.
    if (!file.seekg(0) ||
        !file.read(reinterpret_cast<char*>(_fontData.data()), static_cast<std::streamsize>(_fontData.size())))
        _fontData.clear();
    if (_fontData.empty()) {
        Log::Error("Font file could not be read: " + _path);
        return;
    }
    const SDL_version* ttf = TTF_Linked_Version();
    int major = 0, minor = 0, patch = 0;
    TTF_GetFreeTypeVersion(&major, &minor, &patch);
    char identity[96];
    // The last word names the hinting set in OpenLocked, so the two must change together.
    std::snprintf(
        identity, sizeof identity, "%016llx ttf %d.%d.%d freetype %d.%d.%d light",
        static_cast<unsigned long long>(PictureStore::Fingerprint(_fontData.data(), _fontData.size())),
        ttf->major, ttf->minor, ttf->patch, major, minor, patch);
    _identity = identity;
}

FontLibrary::~FontLibrary() {
    CloseAll();
    if (_ttfStarted)
        TTF_Quit();
}

void FontLibrary::CloseAll() {
    const std::lock_guard lock(_opening);
    for (auto& [size, font] : _fonts)
        if (font)
            TTF_CloseFont(font);
    _fonts.clear();
}

TTF_Font* FontLibrary::Font(int pixelSize, int outline) {
    if (!Available() || pixelSize <= 0)
        return nullptr;
    outline = std::max(0, outline);
    const std::lock_guard lock(_opening);
    const auto key = std::make_pair(pixelSize, outline);
    if (auto found = _fonts.find(key); found != _fonts.end())
        return found->second;
    TTF_Font* font = OpenLocked(pixelSize, outline);
    // A failed open is stored as nullptr too, so it is not tried or logged again until CloseAll
    // clears the map.
    _fonts.emplace(key, font);
    return font;
}

TTF_Font* FontLibrary::Open(int pixelSize, int outline) {
    if (!Available() || pixelSize <= 0)
        return nullptr;
    const std::lock_guard lock(_opening);
    return OpenLocked(pixelSize, std::max(0, outline));
}

// For fonts from Open: one from Font would stay in the map as a dangling pointer.
void FontLibrary::Close(TTF_Font* font) {
    const std::lock_guard lock(_opening);
    if (font)
        TTF_CloseFont(font);
}

TTF_Font* FontLibrary::OpenLocked(int pixelSize, int outline) {
    // The stream reads straight from _fontData without a copy, so the buffer must stay unchanged
    // while any font is open.
    SDL_RWops* data = SDL_RWFromConstMem(_fontData.data(), static_cast<int>(_fontData.size()));
    TTF_Font* font = TTF_OpenFontRW(data, 1, pixelSize);
    if (!font) {
        Log::Error(std::string("Font could not be opened: ") + TTF_GetError());
        return nullptr;
    }
    // Light hinting keeps the glyphs crisp along the baseline and skips the font's hinting
    // program, which otherwise doubles the cost of every new glyph.
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    if (outline > 0)
        TTF_SetFontOutline(font, outline);
    return font;
}

} // namespace Engine
