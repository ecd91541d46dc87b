// Opens the preference store on arbitrary file bytes. Input: a 4-byte little-endian length, that
// many bytes of the database file, then the bytes of its -wal file (absent when there are none).
//
// Whatever the bytes, opening must return a working store after at most one error line; a file it
// refuses must be kept aside byte for byte with its -wal file, and the fresh store must keep a value.
//
// With BINGO_STORE_SEEDS_FROM=<folder of .sql and .txt files> and BINGO_STORE_SEEDS_TO=<folder>, the binary
// instead turns each SQL script into a seed of this format (a .txt file becomes the file itself) and exits.

#include "engine/core/Context.h"
#include "engine/core/Log.h"
#include "engine/platform/SqliteDatabase.h"
#include "engine/platform/SqlitePreferenceStore.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sqlite3.h>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

std::string g_directory;
std::string g_path;
int g_errors = 0;

[[noreturn]] void Finding(const char* what) {
    std::fprintf(stderr, "store fuzzer: %s\n", what);
    std::abort();
}

void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::string LengthPrefix(std::size_t length) {
    std::string prefix(4, '\0');
    for (int i = 0; i < 4; ++i) {
        prefix[static_cast<std::size_t>(i)] = static_cast<char>((length >> (8 * i)) & 0xffU);
    }
    return prefix;
}

void RemoveEverything() {
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(g_directory, error)) {
        fs::remove_all(entry.path(), error);
    }
}

// The copy of the main file moved aside, or "" when nothing was.
std::string DamagedCopy() {
    const std::string prefix = g_path + ".damaged-";
    std::string found;
    for (const auto& entry : fs::directory_iterator(g_directory)) {
        const std::string name = entry.path().string();
        if (name.rfind(prefix, 0) != 0) {
            continue;
        }
        const std::string rest = name.substr(prefix.size());
        if (rest.find("-wal") != std::string::npos || rest.find("-shm") != std::string::npos ||
            rest.find("-journal") != std::string::npos) {
            continue;
        }
        if (!found.empty()) {
            Finding("more than one damaged copy");
        }
        found = name;
    }
    return found;
}

// A database the fuzzer starts from: the SQL builds it, and whatever sits in its -wal while it is
// open (a kill at that moment would leave the same) goes into the seed.
void MakeSeed(const fs::path& sql, const fs::path& to) {
    RemoveEverything();
    std::string seed;
    {
        Engine::SqliteDatabase database(g_path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        database.Execute("PRAGMA journal_mode=WAL");
        database.Execute(ReadFile(sql.string()).c_str());
        const std::string main = ReadFile(g_path);
        seed = LengthPrefix(main.size()) + main + ReadFile(g_path + "-wal");
        database.SetCheckpointOnClose(false);
    }
    WriteFile((to / sql.stem()).string(), seed);
}

void MakeSeeds(const char* from, const char* to) {
    fs::create_directories(to);
    for (const auto& entry : fs::directory_iterator(from)) {
        if (entry.path().extension() == ".sql") {
            MakeSeed(entry.path(), to);
        } else if (entry.path().extension() == ".txt") {
            // Files that are no database at all are taken as they are.
            const std::string main = ReadFile(entry.path().string());
            WriteFile((fs::path(to) / entry.path().stem()).string(), LengthPrefix(main.size()) + main);
        }
    }
    RemoveEverything();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const char* base = fs::is_directory("/dev/shm") && access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    std::string pattern = std::string(base) + "/bingo-store-fuzz-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) {
        Finding("cannot make a folder");
    }
    g_directory = pattern;
    g_path = g_directory + "/prefs.db";
    std::atexit([] {
        std::error_code error;
        fs::remove_all(g_directory, error);
    });
    // The engine's services for the fuzzer's whole run.
    static Engine::Context context;
    Engine::Log::SetConsoleEnabled(false);
    Engine::Log::SetHook([](Engine::LogLevel level, std::string_view) {
        if (level == Engine::LogLevel::Error) {
            ++g_errors;
        }
    });
    const char* from = std::getenv("BINGO_STORE_SEEDS_FROM");
    const char* to = std::getenv("BINGO_STORE_SEEDS_TO");
    if (from != nullptr && to != nullptr) {
        MakeSeeds(from, to);
        std::exit(0);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    std::size_t mainLength = 0;
    for (std::size_t i = 0; i < 4 && i < input.size(); ++i) {
        mainLength |= static_cast<std::size_t>(static_cast<unsigned char>(input[i])) << (8 * i);
    }
    const std::string rest = input.size() > 4 ? input.substr(4) : std::string();
    const std::string main = rest.substr(0, std::min(mainLength, rest.size()));
    const std::string wal = rest.substr(main.size());

    RemoveEverything();
    WriteFile(g_path, main);
    if (!wal.empty()) {
        WriteFile(g_path + "-wal", wal);
    }

    g_errors = 0;
    auto store = Engine::SqlitePreferenceStore::Open(g_path);
    if (store == nullptr) {
        Finding("Open returned nothing");
    }
    if (g_errors > 1) {
        Finding("more than one error line while opening");
    }
    const bool refused = g_errors == 1;
    // Reads of whatever an accepted file holds must simply give values.
    (void)store->GetInt("Coins");
    (void)store->GetInt("BetCoins", 200);
    (void)store->HasKey("SetData");
    (void)store->GetString("ThemeUnlock1");

    const std::string copy = DamagedCopy();
    if (refused && store->IsPersistent()) {
        if (copy.empty()) {
            Finding("a refused file was not kept aside");
        }
        if (ReadFile(copy) != main) {
            Finding("the damaged copy differs from the file found");
        }
        if (!wal.empty() && ReadFile(copy + "-wal") != wal) {
            Finding("the damaged -wal copy differs from the one found");
        }
    }
    if (!refused && !copy.empty()) {
        Finding("a file was moved aside without an error line");
    }

    // An accepted file must take writes: one that cannot would lose every change of the session.
    // A trigger or a constraint that could refuse them makes the file refused.
    store->SetInt("Coins", 1234);
    store->SetString("ThemeUnlock1", "true");
    if (g_errors != (refused ? 1 : 0) || store->GetInt("Coins") != 1234 ||
        store->GetString("ThemeUnlock1") != "true") {
        Finding("the store opened but does not keep values");
    }
    const bool persistent = store->IsPersistent();
    store.reset();

    if (persistent) {
        g_errors = 0;
        auto again = Engine::SqlitePreferenceStore::Open(g_path);
        if (g_errors != 0 || !again->IsPersistent() || again->GetInt("Coins") != 1234) {
            Finding("the values written did not come back after closing");
        }
    }
    return 0;
}
