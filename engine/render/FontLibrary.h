#pragma once

#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace Engine {

// The game's one font (the file its Identity names), opened once per pixel size and outline width from a copy
// of the file held in memory. Each outline has a font of its own because changing a font's outline drops its
// glyph cache.
class FontLibrary {
public:
    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // False when the font file could not be found or read (texts are then not drawn).
    bool Available() const { return !_fontData.empty(); }
    const std::string& Path() const { return _path; }
    // What the font's texts are drawn with: the font file's checksum and the font engine's versions.
    const std::string& Identity() const { return _identity; }
    // The font at a pixel size (drawing outlines of the given width), or nullptr. Safe to call from
    // several threads; each font returned must be drawn with by one thread at a time.
    TTF_Font* Font(int pixelSize, int outline = 0);
    // A font of the caller's own, for a thread that draws texts while others draw with Font()'s;
    // closed with Close. Nullptr when it cannot be opened.
    TTF_Font* Open(int pixelSize, int outline);
    void Close(TTF_Font* font);
    // Closes every font: each holds its glyphs and shaping tables (3 MB of the game's peak for a
    // dozen sizes), while the texts drawn with them are textures already. Font() opens them again.
    void CloseAll();
    std::size_t OpenFonts() const { return _fonts.size(); }

private:
    TTF_Font* OpenLocked(int pixelSize, int outline);

    std::string _path;
    std::string _identity;
    std::vector<unsigned char> _fontData;
    std::map<std::pair<int, int>, TTF_Font*> _fonts;
    // The font engine shares one library among all fonts: opening them is not thread-safe.
    std::mutex _opening;
    bool _ttfStarted = false;
};

} // namespace Engine
