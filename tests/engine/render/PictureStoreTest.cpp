/*
 * Checks that pictures stored on disk come back byte for byte, and that a file which does not
 * match what was asked for is refused. Tests that touch the disk make a temporary folder, put a
 * store on it, write a known byte pattern under a document's text and read it back. Between the
 * two steps many of them reach past the store: FileFor gives the path, and the file there is cut,
 * patched, redated or replaced by something else. The later tests cover what surrounds the
 * pictures: memory asked for, logging, pruning and the folder's name.
 */
#include "engine/render/PictureStore.h"

#include "support/LogCapture.h"
#include "tests/engine/platform/TempDirectory.h"

#include <SDL.h>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace Engine::Testing {
namespace {

namespace fs = std::filesystem;

// Serves only as the key here: nothing draws it, and the pixels stored under it come from
// Picture() and do not look like it.
const std::string Document = R"(<svg width="7" height="5"><rect width="7" height="5" fill="#102030"/></svg>)";
constexpr int Width = 7;
constexpr int Height = 5;

// Rows with a gap after them, as a texture's locked pixels may have.
struct Pixels {
    // By default a row takes 7 * 4 + 12 = 40 bytes, so five rows take 200, of which the last 12 in
    // each row are gap.
    explicit Pixels(int pitch = Width * 4 + 12)
        : pitch(pitch), bytes(static_cast<std::size_t>(pitch) * Height) {}
    // Compares only the first 28 bytes of each row and steps each side by its own pitch, so the
    // gaps may differ and so may the two pitches.
    bool SameRowsAs(const Pixels& other) const {
        for (int y = 0; y < Height; ++y)
            if (!std::equal(bytes.begin() + y * pitch, bytes.begin() + y * pitch + Width * 4,
                            other.bytes.begin() + y * other.pitch))
                return false;
        return true;
    }
    // Bytes from the start of one row to the start of the next; below Width * 4 the rows would
    // overlap.
    int pitch;
    std::vector<unsigned char> bytes;
};

Pixels Picture() {
    Pixels picture;
    // Steps of 37 modulo 256 do not repeat within 200 bytes (11, 48, 85 and so on), so a row that
    // is shifted, swapped or read with the wrong pitch cannot compare equal by chance. The gaps
    // are filled as well.
    for (std::size_t i = 0; i < picture.bytes.size(); ++i)
        picture.bytes[i] = static_cast<unsigned char>(i * 37 + 11);
    return picture;
}

// A file that cannot be opened gives an empty vector, not an error, so a caller that needs the
// content has to check for that.
std::vector<char> ReadAll(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The stream is a temporary that closes at the end of the statement, so the bytes are in the file
// before the caller reads it again.
void WriteAll(const std::string& path, const std::vector<char>& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<long>(bytes.size()));
}

TEST(PictureStoreTest, APictureWrittenIsReadBackWithItsOpacityIntoRowsOfAnyPitch) {
    TempDirectory directory;
    PictureStore store(directory.File("pictures"));
    const Pixels written = Picture();
    for (const bool opaque : {true, false}) {
        // The second round writes under the same key with the other opacity, so it also shows that
        // a write replaces the earlier picture.
        store.Write(Document, Width, Height, written.bytes.data(), written.pitch, opaque);
        // Neither 28 (no gap) nor 32 is the 40 the picture was written with, so the rows have to
        // be placed one by one.
        for (const int pitch : {Width * 4, Width * 4 + 4}) {
            Pixels read(pitch);
            // Starts as the wrong answer: a Read that left the flag alone would fail the check
            // below.
            bool readOpaque = !opaque;
            ASSERT_TRUE(store.Read(Document, Width, Height, read.bytes.data(), read.pitch, readOpaque));
            EXPECT_TRUE(read.SameRowsAs(written)) << pitch;
            EXPECT_EQ(readOpaque, opaque);
        }
    }
    // Another store on the same folder (the next start) finds it too.
    PictureStore later(directory.File("pictures"));
    Pixels read;
    bool opaque = true;
    EXPECT_TRUE(later.Read(Document, Width, Height, read.bytes.data(), read.pitch, opaque));
    EXPECT_TRUE(read.SameRowsAs(written));
}

TEST(PictureStoreTest, AnotherDocumentOrSizeIsNotFound) {
    TempDirectory directory;
    PictureStore store(directory.Path());
    const Pixels written = Picture();
    store.Write(Document, Width, Height, written.bytes.data(), written.pitch, true);
    Pixels read;
    bool opaque = false;
    // The three reads differ from the write in one part of the key each: the text, the width, then
    // the height.
    EXPECT_FALSE(store.Read(Document + " ", Width, Height, read.bytes.data(), read.pitch, opaque));
    EXPECT_FALSE(store.Read(Document, Width - 1, Height, read.bytes.data(), read.pitch, opaque));
    EXPECT_FALSE(store.Read(Document, Width, Height - 1, read.bytes.data(), read.pitch, opaque));
}

// A file that does not hold exactly what was written for this document is not used.
TEST(PictureStoreTest, ADamagedOrForeignFileIsNotUsedAndIsReplacedByTheNextWrite) {
    const std::string other =
        R"(<svg width="7" height="5"><rect width="7" height="5" fill="#302010"/></svg>)";
    // Equal lengths let the last case overwrite the text in place, leaving the file's size and the
    // position of everything after it unchanged.
    ASSERT_EQ(other.size(), Document.size());
    const struct Case {
        const char* name;
        std::function<void(std::vector<char>&)> damage;
    } cases[] = {
        {"cut short", [](std::vector<char>& bytes) { bytes.resize(bytes.size() - 3); }},
        {"empty", [](std::vector<char>& bytes) { bytes.clear(); }},
        {"longer", [](std::vector<char>& bytes) { bytes.push_back('x'); }},
        {"a pixel changed", [](std::vector<char>& bytes) { bytes[bytes.size() - 10] ^= 0x40; }},
        {"another format version", [](std::vector<char>& bytes) { bytes[7] ^= 0x7f; }},
        {"another rasteriser", [](std::vector<char>& bytes) { bytes[8] ^= 0x01; }},
        // Another document whose name hashes alike: its file sits where this one's would.
        {"another document",
         [&other](std::vector<char>& bytes) {
             // The document's text stands in the file as it is. A failed ASSERT_NE leaves only
             // this lambda, not the test; the bytes then stay good and the EXPECT_FALSE on Read
             // fails too.
             const auto at = std::search(bytes.begin(), bytes.end(), Document.begin(), Document.end());
             ASSERT_NE(at, bytes.end());
             std::copy(other.begin(), other.end(), at);
         }},
    };
    const Pixels written = Picture();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDirectory directory;
        PictureStore store(directory.Path());
        store.Write(Document, Width, Height, written.bytes.data(), written.pitch, true);
        const std::string path = store.FileFor(Document, Width, Height);
        std::vector<char> bytes = ReadAll(path);
        // The damages index into the bytes and subtract from their size, which on an empty vector
        // would run out of range.
        ASSERT_FALSE(bytes.empty());
        c.damage(bytes);
        WriteAll(path, bytes);
        Pixels read;
        bool opaque = false;
        EXPECT_FALSE(store.Read(Document, Width, Height, read.bytes.data(), read.pitch, opaque));
        // The refused file still lies at this path, so the write has to replace it rather than
        // take the picture as already stored.
        store.Write(Document, Width, Height, written.bytes.data(), written.pitch, true);
        EXPECT_TRUE(store.Read(Document, Width, Height, read.bytes.data(), read.pitch, opaque));
        EXPECT_TRUE(read.SameRowsAs(written));
    }
}

// A text's size is known once it is drawn: its picture is found by its document alone.
TEST(PictureStoreTest, APictureFoundByItsDocumentAloneComesBackAtItsOwnSize) {
    TempDirectory directory;
    PictureStore store(directory.Path());
    SDL_Surface* text = SDL_CreateRGBSurfaceWithFormat(0, 9, 4, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(text, nullptr);
    // The factor runs from 1 to 3 * 3 + 8 + 1 = 18, so no byte carries into the next (4 * 18 = 72)
    // and the four channels of a pixel stay different. The pitch is in bytes, hence the division
    // by 4 to index whole pixels.
    for (int y = 0; y < text->h; ++y)
        for (int x = 0; x < text->w; ++x)
            static_cast<Uint32*>(text->pixels)[y * text->pitch / 4 + x] = 0x01020304u * (x + 3 * y + 1);
    const std::string document = "text PLAY 40";
    store.WriteSurface(document, *text);
    // The surface returned belongs to the caller, who frees it.
    SDL_Surface* read = store.ReadSurface(document);
    ASSERT_NE(read, nullptr);
    // The sizes must hold before the rows are compared, since memcmp reads 9 * 4 bytes from each
    // of 4 rows.
    ASSERT_EQ(read->w, 9);
    ASSERT_EQ(read->h, 4);
    EXPECT_EQ(read->format->format, static_cast<Uint32>(SDL_PIXELFORMAT_ARGB8888));
    for (int y = 0; y < 4; ++y)
        EXPECT_EQ(std::memcmp(static_cast<Uint8*>(read->pixels) + y * read->pitch,
                              static_cast<Uint8*>(text->pixels) + y * text->pitch, 9 * 4),
                  0)
            << y;
    SDL_FreeSurface(read);
    EXPECT_EQ(store.ReadSurface("text QUIT 40"), nullptr);
    // Cut short, it is not read.
    const std::string path = store.FileFor(document, 0, 0);
    // A picture found by its document alone is filed under the size 0 by 0, whatever size it has.
    std::vector<char> bytes = ReadAll(path);
    bytes.resize(bytes.size() - 1);
    WriteAll(path, bytes);
    EXPECT_EQ(store.ReadSurface(document), nullptr);
    SDL_FreeSurface(text);
}

// The largest block SDL is asked for while the counter lives.
class LargestAllocation {
public:
    LargestAllocation() {
        // Keeps the functions SDL had, so the destructor can put them back.
        SDL_GetMemoryFunctions(&_malloc, &_calloc, &_realloc, &_free);
        // The maximum is static and outlives each counter, so it is cleared for the next case.
        _largest = 0;
        // SDL takes plain function pointers, so the lambdas capture nothing and can only reach
        // static members. Each notes the size, then hands the request to the C library.
        SDL_SetMemoryFunctions(
            [](std::size_t size) { return Note(size), std::malloc(size); },
            [](std::size_t count, std::size_t size) { return Note(count * size), std::calloc(count, size); },
            [](void* block, std::size_t size) { return Note(size), std::realloc(block, size); }, std::free);
    }
    ~LargestAllocation() { SDL_SetMemoryFunctions(_malloc, _calloc, _realloc, _free); }
    static std::size_t Bytes() { return _largest; }

private:
    // A realloc counts with its whole new size, not with what it grew by.
    static void Note(std::size_t size) { _largest = std::max(_largest, size); }
    static inline std::size_t _largest = 0;
    SDL_malloc_func _malloc = nullptr;
    SDL_calloc_func _calloc = nullptr;
    SDL_realloc_func _realloc = nullptr;
    SDL_free_func _free = nullptr;
};

TEST(PictureStoreTest, AHeaderClaimingMoreThanTheFileHoldsCostsNoMemory) {
    const struct Case {
        const char* name;
        std::uint32_t width;
        std::uint32_t height;
    } cases[] = {
        {"the largest sides (a gigabyte)", 16384, 16384},
        {"more pixels than any picture has", 16384, 1100},
        {"a few rows more than stored", 9, 40},
    };
    // At 4 bytes a pixel, 16384 by 16384 claims 1 GiB, and 9 by 40 claims 1440 bytes where 9 * 4 *
    // 4 = 144 were stored.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDirectory directory;
        PictureStore store(directory.Path());
        SDL_Surface* text = SDL_CreateRGBSurfaceWithFormat(0, 9, 4, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(text, nullptr);
        store.WriteSurface("text PLAY 40", *text);
        SDL_FreeSurface(text);
        const std::string path = store.FileFor("text PLAY 40", 0, 0);
        std::vector<char> bytes = ReadAll(path);
        // The header's width and height follow its magic and the rasteriser's version.
        std::memcpy(bytes.data() + 12, &c.width, 4);
        std::memcpy(bytes.data() + 16, &c.height, 4);
        WriteAll(path, bytes);
        // Made only after the surface and the damaged file, so just the read is counted.
        const LargestAllocation largest;
        EXPECT_EQ(store.ReadSurface("text PLAY 40"), nullptr);
        // The claim has to be held against the file's real length before a surface is made:
        // allocating first and failing afterwards would show here.
        EXPECT_LT(LargestAllocation::Bytes(), bytes.size());
    }
}

TEST(PictureStoreTest, AnythingButAPlainFileInThePlaceOfAPictureIsPassedOver) {
    TempDirectory directory;
    PictureStore store(directory.Path());
    // Opening a FIFO to read normally blocks until someone opens it to write, and nobody does
    // here.
    ASSERT_EQ(mkfifo(store.FileFor(Document, Width, Height).c_str(), 0600), 0);
    ASSERT_EQ(mkfifo(store.FileFor("text PLAY 40", 0, 0).c_str(), 0600), 0);
    fs::create_directory(store.FileFor("text QUIT 40", 0, 0));
    // A reader that waits for a writer never returns: the child is given ten seconds.
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // SIGALRM ends the child by default, so a hang becomes a status the parent can check
        // instead of a test run that stops.
        alarm(10);
        Pixels read;
        bool opaque = false;
        const bool found = store.Read(Document, Width, Height, read.bytes.data(), read.pitch, opaque) ||
                           store.ReadSurface("text PLAY 40") != nullptr ||
                           store.ReadSurface("text QUIT 40") != nullptr;
        // _exit skips the exit handlers and buffered output the child copied from the parent,
        // which would otherwise run or print twice.
        _exit(found ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status << " (14: it hung)";
}

TEST(PictureStoreTest, AFolderThatCannotBeMadeOrWrittenCostsOnlyTheStoring) {
    TempDirectory directory;
    const std::string blocker = directory.File("taken");
    // With a plain file at this path, no folder can be made below it.
    std::ofstream(blocker) << "a file, not a folder";
    const Pixels written = Picture();
    Pixels read;
    bool opaque = false;
    {
        // Stands before the store because the constructor is what logs this failure. The block
        // ends this capture before the second half starts its own.
        LogCapture log;
        PictureStore store(blocker + "/pictures");
        ASSERT_EQ(log.Errors().size(), 1u);
        EXPECT_NE(log.Errors()[0].find(blocker), std::string::npos);
        store.Write(Document, Width, Height, written.bytes.data(), written.pitch, true);
        EXPECT_FALSE(store.Read(Document, Width, Height, read.bytes.data(), read.pitch, opaque));
        store.LogFailure();
        // Still one: a store that reported its folder at the start does not report it again for
        // the failed write.
        EXPECT_EQ(log.Errors().size(), 1u);
    }
    // A folder that goes away while the game runs: the failure is logged once, from LogFailure.
    LogCapture log;
    PictureStore store(directory.File("pictures"));
    // Removes the folder the constructor made, which works because it is still empty; the file put
    // in its place makes the writes fail.
    fs::remove(directory.File("pictures"));
    std::ofstream(directory.File("pictures")) << "a file now";
    // Two failed writes and two calls of LogFailure must add up to one line, and the writes
    // themselves log nothing.
    store.Write(Document, Width, Height, written.bytes.data(), written.pitch, true);
    store.Write(Document, Width, Height, written.bytes.data(), written.pitch, true);
    EXPECT_TRUE(log.Errors().empty());
    store.LogFailure();
    store.LogFailure();
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("could not be written"), std::string::npos);
    EXPECT_FALSE(store.Read(Document, Width, Height, read.bytes.data(), read.pitch, opaque));
}

TEST(PictureStoreTest, PruningRemovesTheOldestPicturesAndStaleUnfinishedFiles) {
    TempDirectory directory;
    PictureStore store(directory.Path());
    const Pixels written = Picture();
    // Taken once, so the dates set below are exact hours apart: 4, 3, 2 and 1 hours ago.
    const auto now = fs::file_time_type::clock::now();
    std::vector<std::string> files;
    for (int i = 0; i < 4; ++i) {
        const std::string document = Document + std::to_string(i);
        store.Write(document, Width, Height, written.bytes.data(), written.pitch, true);
        files.push_back(store.FileFor(document, Width, Height));
        // The first written is the oldest.
        fs::last_write_time(files.back(), now - std::chrono::hours(4 - i));
    }
    const std::string stale = directory.File("0123456789abcdef.pic.77.0.tmp");
    const std::string young = directory.File("0123456789abcdef.pic.78.0.tmp");
    std::ofstream(stale) << "left by a run that stopped";
    std::ofstream(young) << "being written by another run";
    fs::last_write_time(stale, now - std::chrono::hours(1));
    const std::uintmax_t each = fs::file_size(files[0]);

    // Room for two and a half pictures of equal size: the two oldest go. The unfinished files are
    // judged by age: the one an hour old goes, the one just written stays.
    store.Prune(each * 2 + each / 2);
    EXPECT_FALSE(fs::exists(files[0]));
    EXPECT_FALSE(fs::exists(files[1]));
    EXPECT_TRUE(fs::exists(files[2]));
    EXPECT_TRUE(fs::exists(files[3]));
    EXPECT_FALSE(fs::exists(stale));
    EXPECT_TRUE(fs::exists(young));
    // Exactly two pictures fit, so the limit itself is allowed. The older of the two is checked,
    // as it would be the first to go.
    store.Prune(each * 2);
    EXPECT_TRUE(fs::exists(files[2]));
}

TEST(PictureStoreTest, PruningKeepsThePicturesReadLatelyOverOnesWrittenLater) {
    TempDirectory directory;
    PictureStore store(directory.Path());
    const Pixels written = Picture();
    Pixels read = Picture();
    const auto now = fs::file_time_type::clock::now();
    std::vector<std::string> files;
    for (int i = 0; i < 3; ++i) {
        const std::string document = Document + std::to_string(i);
        store.Write(document, Width, Height, written.bytes.data(), written.pitch, true);
        files.push_back(store.FileFor(document, Width, Height));
        fs::last_write_time(files.back(), now - std::chrono::hours(4 - i));
    }
    // The first written is read by every start; the later ones were made once.
    bool opaque = false;
    // Reading renews the file's date, which moves the oldest of the three ahead of the other two.
    ASSERT_TRUE(store.Read(Document + "0", Width, Height, read.bytes.data(), read.pitch, opaque));
    // Room for one and a half: a single picture stays. By the dates set above, it would have been
    // the last written.
    store.Prune(fs::file_size(files[0]) + fs::file_size(files[0]) / 2);
    EXPECT_TRUE(fs::exists(files[0]));
    EXPECT_FALSE(fs::exists(files[1]));
    EXPECT_FALSE(fs::exists(files[2]));
    // Still a good picture: only its date changed.
    EXPECT_TRUE(store.Read(Document + "0", Width, Height, read.bytes.data(), read.pitch, opaque));
}

TEST(PictureStoreTest, TheFolderSitsBesideThePreferenceFile) {
    // The ending after the last dot is replaced, and a name without one gets the new ending added.
    // SQLite's :memory: names no file on disk, so there is no folder beside it.
    EXPECT_EQ(PictureStore::FolderBeside("/home/p/.local/share/Bingo/prefs.db"),
              "/home/p/.local/share/Bingo/prefs.pictures");
    EXPECT_EQ(PictureStore::FolderBeside("run/startup"), "run/startup.pictures");
    EXPECT_EQ(PictureStore::FolderBeside(""), "");
    EXPECT_EQ(PictureStore::FolderBeside(":memory:"), "");
}

} // namespace
} // namespace Engine::Testing
