// Random damage to a real store file, as a failing flash cell, a stray write or a half-copied backup
// would leave it. Whatever the damage, opening gives a store that works: either the file is refused
// (one error line, kept aside) or it is accepted and then every read and write goes through silently.

#include "engine/platform/SqliteDatabase.h"
#include "engine/platform/SqlitePreferenceStore.h"
#include "engine/platform/SqliteStatement.h"
#include "engine/platform/TempDirectory.h"
#include "support/LogCapture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <random>
#include <sqlite3.h>
#include <string>
#include <vector>

namespace Reliability {
namespace {

using Engine::SqlitePreferenceStore;
using Engine::Testing::LogCapture;
using Engine::Testing::TempDirectory;

// The page-sized damage below is aimed at multiples of this, so it must match the page size of the
// store's file for those cases to hit whole pages.
constexpr std::size_t PageSize = 4096;

std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// The same list fills the store and later drives the reads. The 300 numbered keys are there for
// bulk: they spread the table and its index over several pages.
std::vector<std::string> Keys() {
    std::vector<std::string> keys{"Coins", "SetData", "BetCoins", "Theme", "Sound", "OpenThemes"};
    for (int i = 0; i < 300; ++i) {
        keys.push_back("ThemeUnlock" + std::to_string(i));
    }
    return keys;
}

// A store of several pages of table and of key index, closed cleanly.
std::string MakeStoreImage(const TempDirectory& directory) {
    const std::string path = directory.File("original.db");
    {
        // The block destroys the store before the file is read. Only the main file goes into the
        // image, so anything still waiting in a side file would be missing from it.
        auto store = SqlitePreferenceStore::Open(path);
        for (const std::string& key : Keys()) {
            if (key.rfind("ThemeUnlock", 0) == 0) {
                store->SetString(key, "true, bought on level " + key);
            } else {
                // Gives "Coins" 500 and "OpenThemes" 1000. No key gets 4321, so reading that
                // number back later proves that the new write arrived.
                store->SetInt(key, static_cast<int>(key.size()) * 100);
            }
        }
    }
    return ReadFile(path);
}

enum class Damage { FlippedBytes, ZeroedPage, RandomPage, CopiedPage, Truncated, Header };

const char* Name(Damage damage) {
    switch (damage) {
    case Damage::FlippedBytes:
        return "flipped bytes";
    case Damage::ZeroedPage:
        return "zeroed page";
    case Damage::RandomPage:
        return "random page";
    case Damage::CopiedPage:
        return "copied page";
    case Damage::Truncated:
        return "truncated";
    case Damage::Header:
        return "header";
    }
    return "?";
}

// Works on its own copy of the image, so the caller can reuse the original for each seed. The
// image must hold at least one whole page, or the range in anyPage wraps around.
std::string Damaged(std::string image, Damage damage, std::mt19937& random) {
    const std::size_t pages = image.size() / PageSize;
    const auto anyPage = [&] { return std::uniform_int_distribution<std::size_t>(0, pages - 1)(random); };
    const auto byte = [&] { return static_cast<char>(random() & 0xffU); };
    switch (damage) {
    case Damage::FlippedBytes:
        for (int i = std::uniform_int_distribution(1, 16)(random); i > 0; --i) {
            // Starts at 100 to spare SQLite's 100-byte file header, which has its own case. Each
            // round flips one bit.
            image[std::uniform_int_distribution<std::size_t>(100, image.size() - 1)(random)] ^=
                static_cast<char>(1U << (random() % 8U));
        }
        break;
    case Damage::ZeroedPage:
        std::fill_n(image.begin() + static_cast<std::ptrdiff_t>(anyPage() * PageSize), PageSize, '\0');
        break;
    case Damage::RandomPage: {
        const std::size_t start = anyPage() * PageSize;
        for (std::size_t i = 0; i < PageSize; ++i) {
            image[start + i] = byte();
        }
        break;
    }
    case Damage::CopiedPage: {
        // Both draws can give the same page, which leaves the image unchanged. With from 2 and to
        // 5, bytes 8192 to 12287 overwrite those from 20480 on, and the size stays the same.
        const std::size_t from = anyPage();
        const std::size_t to = anyPage();
        image.replace(to * PageSize, PageSize, image.substr(from * PageSize, PageSize));
        break;
    }
    case Damage::Truncated:
        // The file keeps at least one byte and loses at least one, and the cut may fall inside a
        // page.
        image.resize(std::uniform_int_distribution<std::size_t>(1, image.size() - 1)(random));
        break;
    case Damage::Header:
        for (int i = std::uniform_int_distribution(1, 4)(random); i > 0; --i) {
            // Bytes 0 to 15 are the string by which SQLite recognises its files. Leaving them
            // whole makes it judge the header fields behind them.
            image[std::uniform_int_distribution<std::size_t>(16, 99)(random)] = byte();
        }
        break;
    }
    return image;
}

std::string IntegrityOf(const std::string& path) {
    // Opened without the create flag, so a missing file is not quietly replaced by a new, sound
    // one.
    Engine::SqliteDatabase database(path, SQLITE_OPEN_READWRITE);
    Engine::SqliteStatement check(database, "PRAGMA integrity_check");
    std::string result;
    while (check.Step()) {
        // A sound file yields the single row "ok", hence "ok;". Otherwise the problems found are
        // joined into one string, which the failed expectation prints.
        result += std::string(check.ColumnText(0)) + ";";
    }
    return result;
}

// BINGO_DAMAGE_SEEDS=N runs a longer sweep.
unsigned SeedCount() {
    const char* count = std::getenv("BINGO_DAMAGE_SEEDS");
    // Text that does not start with a number parses as 0; then no seed runs and the counts at the
    // end fail the test.
    return count != nullptr ? static_cast<unsigned>(std::strtoul(count, nullptr, 10)) : 240U;
}

TEST(StoreDamageSweepTest, EveryDamagedFileIsRefusedOrWorksWithoutAnError) {
    const TempDirectory directory;
    const std::string original = MakeStoreImage(directory);
    ASSERT_GE(original.size(), 6 * PageSize);
    const std::vector<std::string> keys = Keys();
    const std::vector<Damage> damages{Damage::FlippedBytes, Damage::ZeroedPage, Damage::RandomPage,
                                      Damage::CopiedPage,   Damage::Truncated,  Damage::Header};
    int refused = 0;
    int accepted = 0;
    for (unsigned seed = 1; seed <= SeedCount(); ++seed) {
        std::mt19937 random(seed);
        // The kinds take turns: seed 1 zeroes a page, seed 6 flips bytes, and 240 seeds give each
        // kind 40 turns.
        const Damage damage = damages[seed % damages.size()];
        const std::string case_ = std::string(Name(damage)) + ", seed " + std::to_string(seed);
        // A path for each seed keeps files left over from one case out of the next.
        const std::string path = directory.File("prefs" + std::to_string(seed) + ".db");
        const std::string bytes = Damaged(original, damage, random);
        WriteFile(path, bytes);

        // Must exist before the open, because the error line logged there is what marks a refusal.
        LogCapture log;
        auto store = SqlitePreferenceStore::Open(path);
        ASSERT_LE(log.Errors().size(), 1U) << case_;
        // A refusal must still end in a store that saves to disk, not in one that only lives in
        // memory.
        ASSERT_TRUE(store->IsPersistent()) << case_ << (log.Errors().empty() ? "" : log.Errors().front());
        const bool wasRefused = log.Errors().size() == 1;
        (wasRefused ? refused : accepted) += 1;

        // The values are not compared, since damage may have changed them without breaking the
        // file. Only a logged error counts, and that is checked after the writes.
        for (const std::string& key : keys) {
            (void)store->GetInt(key);
            (void)store->GetString(key);
        }
        store->SetInt("Coins", 4321);
        store->SetString("ThemeUnlock7", "true");
        store->SetInt("Fresh" + std::to_string(seed), 1);
        EXPECT_EQ(store->GetInt("Coins"), 4321) << case_;
        // The error list never shrinks, so a mismatch means it has at least one line and back() is
        // valid in the message.
        ASSERT_EQ(log.Errors().size(), wasRefused ? 1U : 0U)
            << case_ << ": an accepted file fails in use: " << log.Errors().back();
        // Closes the store first, so that the check and the second open see the file as a finished
        // session leaves it.
        store.reset();

        EXPECT_EQ(IntegrityOf(path), "ok;") << case_;
        const auto reopened = SqlitePreferenceStore::Open(path);
        EXPECT_EQ(reopened->GetInt("Coins"), 4321) << case_;
        EXPECT_EQ(reopened->GetString("ThemeUnlock7"), "true") << case_;
        // Still the same capture: the second open may not add an error, even after a refusal.
        EXPECT_EQ(log.Errors().size(), wasRefused ? 1U : 0U) << case_;
    }
    // Both outcomes must have been exercised for the sweep to mean anything.
    EXPECT_GT(refused, 20);
    // Together the two limits need 21 refusals and 6 acceptances, so a sweep of fewer than 27
    // seeds cannot pass.
    EXPECT_GT(accepted, 5);
}

} // namespace
} // namespace Reliability
