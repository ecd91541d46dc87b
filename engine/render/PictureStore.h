#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>

struct SDL_Surface;

namespace Engine {

// Rasterised pictures kept on disk between runs, one file each, found by the SVG document they were
// drawn from and their pixel size: every start but the first reads the pictures it shows instead
// of drawing them again. A file that is missing, damaged, cut short or written by another version
// of the rasteriser is not used; the picture is drawn and its file written anew. Nothing in the
// folder is needed: losing it costs one slower start.
// Read and Write may be called from several threads at once.
class PictureStore {
public:
    // The folder is made if it is missing; when it cannot be, every Read misses and Write does
    // nothing.
    explicit PictureStore(std::string folder);
    PictureStore(const PictureStore&) = delete;
    PictureStore& operator=(const PictureStore&) = delete;

    // Fills width x height ARGB8888 pixels, rows `pitch` bytes apart, with the stored picture of
    // this document and sets `opaque`; false when there is none that matches (the pixels may then
    // hold anything).
    bool Read(std::string_view document, int width, int height, void* pixels, int pitch, bool& opaque) const;
    // Stores a picture. The file appears whole or not at all; a failure is kept for LogFailure.
    void Write(std::string_view document, int width, int height, const void* pixels, int pitch, bool opaque);
    // The same for a picture whose size is known only once it is drawn (a text): found by its
    // document alone. ReadSurface returns a new ARGB8888 surface (the caller frees it), or nullptr.
    SDL_Surface* ReadSurface(std::string_view document) const;
    void WriteSurface(std::string_view document, const SDL_Surface& surface);
    // Logs the first failed write since the last call, from the thread that may log.
    void LogFailure();
    // Removes the files written or read longest ago while the folder holds more than `maxBytes`,
    // and the unfinished files that a stopped run left behind.
    void Prune(std::uintmax_t maxBytes) const;

    const std::string& Folder() const { return _folder; }
    // The store's file for a picture (whether or not it exists); size 0 x 0 for one found by its
    // document alone.
    std::string FileFor(std::string_view document, int width, int height) const;
    // A checksum of some bytes, the same from run to run (to name what a document was drawn with).
    static std::uint64_t Fingerprint(const void* data, std::size_t size);
    // The folder kept beside a preference store file: "prefs.db" keeps "prefs.pictures".
    static std::string FolderBeside(const std::string& preferencesPath);

    // Room for every picture and text of a whole game at 1920 x 1080 (about 40-50 MB, counters'
    // values included) and the next game's new ones: with 48 MB, pruning after a game took the
    // menu's background, read first, and every start drew it again.
    static constexpr std::uintmax_t DefaultMaxBytes = 64u * 1024u * 1024u;

private:
    void WriteFile(const std::string& path, std::string_view document, int width, int height,
                   const void* pixels, int pitch, bool opaque);

    std::string _folder;
    bool _usable = false;
    std::atomic<bool> _failed{false};
    std::mutex _failureLock;
    std::string _failure;
};

} // namespace Engine
