#pragma once

#include <map>
#include <string>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace Engine {

// The game's one font, opened once per pixel size from a copy of the file held in memory.
class FontLibrary {
public:
    static constexpr const char* FontFile = "Comfortaa-Bold.ttf";

    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // False when the font file could not be found or read (texts are then not drawn).
    bool Available() const { return !_fontData.empty(); }
    const std::string& Path() const { return _path; }
    // The font at a pixel size, or nullptr.
    TTF_Font* Font(int pixelSize);

private:
    std::string _path;
    std::vector<unsigned char> _fontData;
    std::map<int, TTF_Font*> _fonts;
    bool _ttfStarted = false;
};

} // namespace Engine
