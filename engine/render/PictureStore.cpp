#include "engine/render/PictureStore.h"

#include "engine/core/Log.h"

#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <utility>
#include <vector>

namespace Engine {

namespace {

namespace fs = std::filesystem;

// The last byte is the file format's version.
constexpr char Magic[8] = {'B', 'N', 'G', 'P', 'I', 'C', 'T', 1};
constexpr std::uint32_t OpaqueFlag = 1;
constexpr const char* PictureExtension = ".pic";
constexpr const char* UnfinishedExtension = ".tmp";
// A run that stopped while writing leaves its unfinished file; one this old is no one's.
constexpr auto UnfinishedFilesKeptFor = std::chrono::minutes(10);

struct FileHeader {
    char magic[8];
    std::uint32_t rasterizer;
    std::uint32_t width;
    std::uint32_t height;
    std::uint32_t flags;
    std::uint64_t documentSize;
    std::uint64_t checksum;
};

// Another version of SDL2_image may draw the same document differently.
std::uint32_t RasterizerVersion() {
    const SDL_version* linked = IMG_Linked_Version();
    return static_cast<std::uint32_t>(linked->major) << 16 | static_cast<std::uint32_t>(linked->minor) << 8 |
           static_cast<std::uint32_t>(linked->patch);
}

// FNV-1a over bytes: stable from run to run and machine to machine, for the file names.
std::uint64_t NameHash(std::string_view document, int width, int height) {
    std::uint64_t hash = 14695981039346656037ull;
    const auto add = [&hash](const void* data, std::size_t size) {
        for (std::size_t i = 0; i < size; ++i) {
            hash ^= static_cast<const unsigned char*>(data)[i];
            hash *= 1099511628211ull;
        }
    };
    add(document.data(), document.size());
    add(&width, sizeof width);
    add(&height, sizeof height);
    return hash;
}

// The same mixing eight bytes at a time: several megabytes are checked in well under a millisecond.
class Checksum {
public:
    void Add(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        std::size_t i = 0;
        for (; i + 8 <= size; i += 8) {
            std::uint64_t word;
            std::memcpy(&word, bytes + i, 8);
            Mix(word);
        }
        for (; i < size; ++i)
            Mix(bytes[i]);
    }
    std::uint64_t Value() const { return _hash; }

private:
    void Mix(std::uint64_t word) {
        _hash ^= word;
        _hash *= 1099511628211ull;
        _hash ^= _hash >> 29;
    }
    std::uint64_t _hash = 14695981039346656037ull;
};

std::uint64_t ChecksumOf(std::string_view document, int width, int height, const void* pixels, int pitch) {
    Checksum sum;
    sum.Add(document.data(), document.size());
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    for (int y = 0; y < height; ++y)
        sum.Add(static_cast<const unsigned char*>(pixels) + static_cast<std::ptrdiff_t>(y) * pitch, row);
    return sum.Value();
}

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

} // namespace

PictureStore::PictureStore(std::string folder) : _folder(std::move(folder)) {
    std::error_code error;
    fs::create_directories(_folder, error);
    _usable = !_folder.empty() && fs::is_directory(_folder, error);
    if (!_usable)
        Log::Error("Picture store: the folder " + _folder +
                   " cannot be made; pictures are drawn at every start");
}

std::string PictureStore::FileFor(std::string_view document, int width, int height) const {
    char name[32];
    std::snprintf(name, sizeof name, "%016llx",
                  static_cast<unsigned long long>(NameHash(document, width, height)));
    return (fs::path(_folder) / (std::string(name) + PictureExtension)).string();
}

namespace {

// The largest side a picture read by its document alone may have, and the most pixel bytes any
// picture may claim: a full screen at 4K is 33 MB.
constexpr std::uint32_t LargestSide = 16384;
constexpr std::uint64_t LargestPixelBytes = 64ull * 1024 * 1024;

// Only a plain file is opened: a FIFO would block the start until something wrote to it.
File OpenRegularFile(const std::string& path) {
    const int descriptor = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        return {};
    struct stat status {};
    if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        close(descriptor);
        return {};
    }
    File file(fdopen(descriptor, "rb"));
    if (!file)
        close(descriptor);
    return file;
}

std::uint64_t FileLength(std::FILE* file) {
    struct stat status {};
    return fstat(fileno(file), &status) == 0 ? static_cast<std::uint64_t>(status.st_size) : 0;
}

// Opens a picture's file and checks its header and document (width and height 0: any size); the
// pixels follow where it leaves the file. The header is trusted only as far as the file's length
// bears it out, so an edited one cannot make a reader allocate more than the file holds.
File OpenChecked(const std::string& path, std::string_view document, std::uint32_t width,
                 std::uint32_t height, FileHeader& header) {
    File file = OpenRegularFile(path);
    if (!file)
        return {};
    if (std::fread(&header, sizeof header, 1, file.get()) != 1 || std::memcmp(header.magic, Magic, 8) != 0 ||
        header.rasterizer != RasterizerVersion() || header.documentSize != document.size() ||
        header.width == 0 || header.height == 0 || header.width > LargestSide ||
        header.height > LargestSide || (width != 0 && header.width != width) ||
        (height != 0 && header.height != height))
        return {};
    const std::uint64_t pixelBytes = std::uint64_t{header.width} * header.height * 4;
    if (pixelBytes > LargestPixelBytes ||
        FileLength(file.get()) != sizeof header + document.size() + pixelBytes)
        return {};
    // Another document whose name hashes alike is not this picture.
    std::string stored(document.size(), '\0');
    if (std::fread(stored.data(), 1, stored.size(), file.get()) != stored.size() || stored != document)
        return {};
    return file;
}

bool ReadPixels(std::FILE* file, const FileHeader& header, std::string_view document, void* pixels,
                int pitch) {
    const int width = static_cast<int>(header.width);
    const int height = static_cast<int>(header.height);
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    if (pitch == width * 4) {
        if (std::fread(pixels, row, static_cast<std::size_t>(height), file) !=
            static_cast<std::size_t>(height))
            return false;
    } else {
        for (int y = 0; y < height; ++y)
            if (std::fread(static_cast<unsigned char*>(pixels) + static_cast<std::ptrdiff_t>(y) * pitch, row,
                           1, file) != 1)
                return false;
    }
    // A file with more after its pixels is not one this store wrote whole.
    if (std::fgetc(file) != EOF || ChecksumOf(document, width, height, pixels, pitch) != header.checksum)
        return false;
    // Dated as read now: pruning then keeps what every start reads, and one-off pictures (a
    // counter's values) go first. By when each was written, the menu's went first.
    futimens(fileno(file), nullptr);
    return true;
}

} // namespace

bool PictureStore::Read(std::string_view document, int width, int height, void* pixels, int pitch,
                        bool& opaque) const {
    if (!_usable || width <= 0 || height <= 0 || pitch < width * 4)
        return false;
    FileHeader header{};
    const File file =
        OpenChecked(FileFor(document, width, height), document, static_cast<std::uint32_t>(width),
                    static_cast<std::uint32_t>(height), header);
    if (!file || !ReadPixels(file.get(), header, document, pixels, pitch))
        return false;
    opaque = (header.flags & OpaqueFlag) != 0;
    return true;
}

SDL_Surface* PictureStore::ReadSurface(std::string_view document) const {
    if (!_usable)
        return nullptr;
    FileHeader header{};
    const File file = OpenChecked(FileFor(document, 0, 0), document, 0, 0, header);
    if (!file)
        return nullptr;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(
        0, static_cast<int>(header.width), static_cast<int>(header.height), 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface && !ReadPixels(file.get(), header, document, surface->pixels, surface->pitch)) {
        SDL_FreeSurface(surface);
        surface = nullptr;
    }
    return surface;
}

void PictureStore::Write(std::string_view document, int width, int height, const void* pixels, int pitch,
                         bool opaque) {
    WriteFile(FileFor(document, width, height), document, width, height, pixels, pitch, opaque);
}

void PictureStore::WriteSurface(std::string_view document, const SDL_Surface& surface) {
    if (surface.format->format != SDL_PIXELFORMAT_ARGB8888 || SDL_MUSTLOCK(&surface))
        return;
    WriteFile(FileFor(document, 0, 0), document, surface.w, surface.h, surface.pixels, surface.pitch, false);
}

void PictureStore::WriteFile(const std::string& path, std::string_view document, int width, int height,
                             const void* pixels, int pitch, bool opaque) {
    if (!_usable || width <= 0 || height <= 0 || pitch < width * 4)
        return;
    static std::atomic<unsigned> written{0};
    // Written aside and renamed over: a reader (or another copy of the game) never sees half a file.
    const std::string unfinished =
        path + "." + std::to_string(getpid()) + "." + std::to_string(written++) + UnfinishedExtension;
    FileHeader header{};
    std::memcpy(header.magic, Magic, 8);
    header.rasterizer = RasterizerVersion();
    header.width = static_cast<std::uint32_t>(width);
    header.height = static_cast<std::uint32_t>(height);
    header.flags = opaque ? OpaqueFlag : 0;
    header.documentSize = document.size();
    header.checksum = ChecksumOf(document, width, height, pixels, pitch);
    bool ok = false;
    if (File file(std::fopen(unfinished.c_str(), "wb")); file) {
        ok = std::fwrite(&header, sizeof header, 1, file.get()) == 1 &&
             std::fwrite(document.data(), 1, document.size(), file.get()) == document.size();
        const std::size_t row = static_cast<std::size_t>(width) * 4;
        for (int y = 0; ok && y < height; ++y)
            ok = std::fwrite(static_cast<const unsigned char*>(pixels) +
                                 static_cast<std::ptrdiff_t>(y) * pitch,
                             row, 1, file.get()) == 1;
        ok = std::fclose(file.release()) == 0 && ok;
    }
    std::string why = ok ? std::string() : std::strerror(errno);
    std::error_code error;
    if (ok) {
        fs::rename(unfinished, path, error);
        ok = !error;
        why = error.message();
    }
    if (ok)
        return;
    fs::remove(unfinished, error);
    if (!_failed.exchange(true)) {
        const std::lock_guard lock(_failureLock);
        _failure = "Picture store: " + path + " could not be written (" + why + ")";
    }
}

void PictureStore::LogFailure() {
    if (!_failed.exchange(false))
        return;
    std::string failure;
    {
        const std::lock_guard lock(_failureLock);
        failure = std::exchange(_failure, {});
    }
    Log::Error(failure);
}

void PictureStore::Prune(std::uintmax_t maxBytes) const {
    if (!_usable)
        return;
    struct Stored {
        fs::path path;
        std::uintmax_t size;
        fs::file_time_type written;
    };
    std::vector<Stored> pictures;
    std::uintmax_t total = 0;
    std::error_code error;
    const auto now = fs::file_time_type::clock::now();
    for (fs::directory_iterator it(_folder, error), end; !error && it != end; it.increment(error)) {
        const fs::path& path = it->path();
        const fs::file_time_type written = it->last_write_time(error);
        if (error)
            continue;
        if (path.extension() == UnfinishedExtension) {
            if (now - written > UnfinishedFilesKeptFor)
                fs::remove(path, error);
        } else if (path.extension() == PictureExtension) {
            const std::uintmax_t size = it->file_size(error);
            if (!error) {
                pictures.push_back({path, size, written});
                total += size;
            }
        }
        error.clear();
    }
    // A read dates a file too (ReadPixels): the one used longest ago goes first.
    std::sort(pictures.begin(), pictures.end(),
              [](const Stored& a, const Stored& b) { return a.written < b.written; });
    for (const Stored& picture : pictures) {
        if (total <= maxBytes)
            break;
        if (fs::remove(picture.path, error))
            total -= picture.size;
    }
}

std::uint64_t PictureStore::Fingerprint(const void* data, std::size_t size) {
    Checksum sum;
    sum.Add(data, size);
    return sum.Value();
}

std::string PictureStore::FolderBeside(const std::string& preferencesPath) {
    if (preferencesPath.empty() || preferencesPath == ":memory:")
        return {};
    fs::path folder(preferencesPath);
    folder.replace_extension(".pictures");
    return folder.string();
}

} // namespace Engine
