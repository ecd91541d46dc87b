/*
 * Puts a damaged or foreign file where the preference store expects its own, opens the store and
 * checks that the file is moved aside unchanged and a fresh store takes its place. DamageCases
 * pairs a name with a function that makes the file, and one parameterised test runs for each pair:
 * it records the bytes, opens the store, then compares the copy. Exactly one error line must name
 * the copy without repeating its contents. A separate test damages the same path three times to
 * show that earlier copies survive.
 */
#include "engine/platform/SqliteDatabase.h"
#include "engine/platform/SqlitePreferenceStore.h"
#include "engine/platform/TempDirectory.h"
#include "support/LogCapture.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <random>
#include <sqlite3.h>
#include <string>
#include <vector>

namespace Engine {
namespace {

using Testing::LogCapture;
using Testing::TempDirectory;

// The suffixes SQLite gives the files it keeps beside a database; they have to move together with
// it.
const std::vector<std::string> Companions{"-wal", "-shm", "-journal"};
// Appears in every damaged file; the error line must never repeat what a store held.
const std::string Contents = "Coins=1000";

void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// A fixed seed gives mt19937 the same sequence on every run, so a failure can be repeated.
std::string RandomBytes(std::size_t count, unsigned seed) {
    std::mt19937 generator(seed);
    std::string bytes(count, '\0');
    for (char& byte : bytes) {
        byte = static_cast<char>(generator() & 0xffU);
    }
    return bytes;
}

// Returns void because the ASSERT macros need it. The inner scope closes the store first, so the
// size is measured on a finished file.
void MakeStoreAndTruncate(const std::string& path, std::uintmax_t size) {
    {
        auto store = SqlitePreferenceStore::Open(path);
        store->SetString("big", std::string(300000, 'x') + Contents);
        store->SetInt("Coins", 1000);
    }
    // Without this check resize_file could lengthen a short file with zeros, and the case would no
    // longer be a truncation.
    ASSERT_GT(std::filesystem::file_size(path), size);
    std::filesystem::resize_file(path, size);
}

// Overwrites part of the index page, as a bad sector or a stray write would.
void MakeStoreAndScribble(const std::string& path) {
    {
        auto store = SqlitePreferenceStore::Open(path);
        for (int i = 0; i < 200; ++i) {
            store->SetString("key" + std::to_string(i), Contents);
        }
    }
    std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
    // Offset 8232 lies 40 bytes into the third 4096-byte page, and the 200 bytes end at 8431. The
    // file header and the first two pages stay intact, so the damage is not visible from the start
    // of the file.
    file.seekp(2 * 4096 + 40);
    file << RandomBytes(200, 16U);
}

// Goes through SqliteDatabase and not the store, so that a table can have a shape the store itself
// would not make.
void MakeDatabase(const std::string& path, const char* sql) {
    SqliteDatabase database(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    database.Execute(sql);
}

// Leaves the -wal and -shm files behind, as a program that died while using the file would.
void MakeDatabaseInWalMode(const std::string& path, const char* sql) {
    SqliteDatabase database(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    // The mode is switched before the tables are made, so their pages go to the -wal file.
    database.Execute("PRAGMA journal_mode=WAL");
    database.Execute(sql);
    // An ordinary last close copies the -wal into the database and deletes both companions; this
    // keeps them.
    database.SetCheckpointOnClose(false);
}

// The name becomes part of the test's name, so it must be unique and made of letters and digits.
// make receives a path where nothing exists yet.
struct DamageCase {
    const char* name;
    std::function<void(const std::string& path)> make;
};

// GoogleTest finds this by its name and argument type and prints the case by name instead of
// dumping its bytes.
void PrintTo(const DamageCase& damage, std::ostream* out) {
    *out << damage.name;
}

// Built on the first call and kept until the program ends, so the returned reference stays valid.
const std::vector<DamageCase>& DamageCases() {
    static const std::vector<DamageCase> cases{
        {"EmptyFile", [](const std::string& path) { WriteFile(path, ""); }},
        {"TruncatedDatabase", [](const std::string& path) { MakeStoreAndTruncate(path, 150000); }},
        {"TruncatedHeader", [](const std::string& path) { MakeStoreAndTruncate(path, 60); }},
        {"ScribbledPage", MakeStoreAndScribble},
        {"ZeroFilled", [](const std::string& path) { WriteFile(path, std::string(8192, '\0')); }},
        {"RandomBytes", [](const std::string& path) { WriteFile(path, RandomBytes(8192, 11U)); }},
        {"TextFile", [](const std::string& path) { WriteFile(path, Contents + "\nTheme=2\n"); }},
        {"WrongTable",
         [](const std::string& path) {
             // A sound database, only not a preference store. The planted 'Coins=1000' gives the
             // later check of the error line something to find.
             MakeDatabase(path, "CREATE TABLE scores(player TEXT, points INTEGER);"
                                "INSERT INTO scores VALUES('Coins=1000', 3);");
         }},
        {"PrefsWithWrongColumns",
         [](const std::string& path) {
             // The table's name is right and its columns are not, so looking for the name alone
             // would accept it.
             MakeDatabase(path, "CREATE TABLE prefs(name TEXT, value TEXT);"
                                "INSERT INTO prefs VALUES('Coins', 'Coins=1000');");
         }},
        {"PrefsWithoutPrimaryKey",
         [](const std::string& path) {
             // The columns match, but without a primary key nothing stops the same key from being
             // stored twice.
             MakeDatabase(path,
                          "CREATE TABLE prefs(key TEXT, int_value INTEGER, str_value TEXT, kind INTEGER);"
                          "INSERT INTO prefs VALUES('Coins=1000', 1000, NULL, 1);");
         }},
        {"WrongTableWithWalAndShm",
         [](const std::string& path) {
             MakeDatabaseInWalMode(path, "CREATE TABLE scores(player TEXT, points INTEGER);"
                                         "INSERT INTO scores VALUES('Coins=1000', 3);");
             ASSERT_TRUE(std::filesystem::exists(path + "-wal"));
             ASSERT_TRUE(std::filesystem::exists(path + "-shm"));
         }},
        // The store's table with something of another's on it: a save would loop forever, fail or
        // do more than the game asked.
        {"PrefsWithALoopingTrigger",
         [](const std::string& path) {
             // The trigger's recursive query never ends, but it runs only on an UPDATE. Opening
             // and reading the file would raise no suspicion.
             MakeDatabase(
                 path, "CREATE TABLE prefs(key TEXT PRIMARY KEY, int_value INTEGER, str_value TEXT, kind "
                       "INTEGER);"
                       "INSERT INTO prefs VALUES('Coins=1000', 1000, NULL, 1);"
                       "CREATE TRIGGER spin BEFORE UPDATE ON prefs BEGIN SELECT count(*) FROM (WITH "
                       "RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n) SELECT x FROM n); END;");
         }},
        {"PrefsWithACheck",
         [](const std::string& path) {
             // The row's -1 satisfies the check, so the file can be made, while saving an ordinary
             // amount such as 55 would be refused.
             MakeDatabase(path,
                          "CREATE TABLE prefs(key TEXT PRIMARY KEY, int_value INTEGER CHECK(int_value < 0), "
                          "str_value TEXT, kind INTEGER);"
                          "INSERT INTO prefs VALUES('Coins=1000', -1, NULL, 1);");
         }},
        {"PrefsWithAnIndexAndAView",
         [](const std::string& path) {
             MakeDatabase(path,
                          "CREATE TABLE prefs(key TEXT PRIMARY KEY, int_value INTEGER, str_value TEXT, kind "
                          "INTEGER);"
                          "INSERT INTO prefs VALUES('Coins=1000', 1000, NULL, 1);"
                          "CREATE INDEX by_kind ON prefs(kind);"
                          "CREATE VIEW coins AS SELECT int_value FROM prefs;");
         }},
        {"PrefsBesideAnotherTable",
         [](const std::string& path) {
             // The prefs table is exactly as it should be; the second table alone makes this file
             // someone else's.
             MakeDatabase(path,
                          "CREATE TABLE prefs(key TEXT PRIMARY KEY, int_value INTEGER, str_value TEXT, kind "
                          "INTEGER);"
                          "CREATE TABLE scores(player TEXT, points INTEGER);"
                          "INSERT INTO scores VALUES('Coins=1000', 3);");
         }},
        {"NewerFileFormat",
         [](const std::string& path) {
             MakeDatabase(path,
                          "CREATE TABLE prefs(key TEXT PRIMARY KEY, int_value INTEGER, str_value TEXT, kind "
                          "INTEGER);"
                          "INSERT INTO prefs VALUES('Coins=1000', 1000, NULL, 1);");
             std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
             // Byte 18 of an SQLite header holds the write version of the file format, known as 1
             // or 2. With 3 there the file may still be read but not written.
             file.seekp(18);
             file << '\x03';
         }},
        {"GarbageWithCompanions",
         [](const std::string& path) {
             // Each file has its own seed, so a companion kept under the wrong suffix would not
             // match its recorded bytes.
             WriteFile(path, RandomBytes(4096, 12U));
             WriteFile(path + "-wal", RandomBytes(4096, 13U));
             WriteFile(path + "-shm", RandomBytes(32768, 14U));
             WriteFile(path + "-journal", RandomBytes(512, 15U));
         }},
    };
    return cases;
}

class SqliteDamagedFileTest : public testing::TestWithParam<DamageCase> {
protected:
    // The names of the damaged copies beside the store, without their companions.
    std::vector<std::string> Asides() const {
        std::vector<std::string> asides;
        for (const auto& entry : std::filesystem::directory_iterator(_directory.Path())) {
            const std::string name = entry.path().string();
            // Suffixes are compared at the end of the name, since a companion of a copy is called
            // after the copy with, for example, "-wal" added.
            const bool isCompanion =
                std::any_of(Companions.begin(), Companions.end(), [&](const std::string& s) {
                    return name.size() > s.size() && name.compare(name.size() - s.size(), s.size(), s) == 0;
                });
            // rfind with position 0 matches only at the start, so this asks whether the name
            // begins with the store's full path and ".damaged-".
            if (name.rfind(_path + ".damaged-", 0) == 0 && !isCompanion) {
                asides.push_back(name);
            }
        }
        // A directory is listed in no particular order.
        std::sort(asides.begin(), asides.end());
        return asides;
    }

    TempDirectory _directory;
    const std::string _path = _directory.File("prefs.db");
};

TEST_P(SqliteDamagedFileTest, IsKeptAsideAndAFreshStoreStarts) {
    GetParam().make(_path);
    // Keyed by suffix, with "" for the main file, so that adding the key to the copy's name gives
    // the file to compare.
    std::map<std::string, std::string> before{{"", ReadFile(_path)}};
    for (const std::string& suffix : Companions) {
        if (std::filesystem::exists(_path + suffix)) {
            before[suffix] = ReadFile(_path + suffix);
        }
    }

    // Capturing starts after the damage is done, so the one error counted below comes from opening
    // the store.
    LogCapture log;
    auto store = SqlitePreferenceStore::Open(_path);

    ASSERT_EQ(log.Errors().size(), 1U);
    const std::string line = log.Errors().front();
    const std::vector<std::string> asides = Asides();
    ASSERT_EQ(asides.size(), 1U);
    EXPECT_NE(line.find(asides.front()), std::string::npos) << line;
    EXPECT_EQ(line.find(Contents), std::string::npos) << line;
    for (const auto& [suffix, bytes] : before) {
        // A companion must move with its file: one left under the old name would lie beside the
        // fresh store.
        ASSERT_TRUE(std::filesystem::exists(asides.front() + suffix)) << suffix;
        // The shared-memory index is scratch that SQLite may rebuild; everything else is kept as found.
        if (suffix != "-shm") {
            EXPECT_EQ(ReadFile(asides.front() + suffix), bytes) << "changed: " << suffix;
        }
    }

    ASSERT_TRUE(store->IsPersistent());
    // Several cases do hold a Coins row; nothing of it may be carried over into the fresh store.
    EXPECT_FALSE(store->HasKey("Coins"));
    EXPECT_EQ(store->GetInt("Coins"), 0);
    EXPECT_EQ(store->GetInt("BetCoins", 200), 200);
    EXPECT_EQ(store->GetString("big"), "");
    store->SetInt("Coins", 55);
    // Closes the store, so the 55 read next has to come from the file.
    store.reset();
    EXPECT_EQ(SqlitePreferenceStore::Open(_path)->GetInt("Coins"), 55);
    // The second opening adds no error, which means the fresh file was accepted as sound.
    EXPECT_EQ(log.Errors().size(), 1U);
}

INSTANTIATE_TEST_SUITE_P(Files, SqliteDamagedFileTest, testing::ValuesIn(DamageCases()),
                         [](const testing::TestParamInfo<DamageCase>& info) {
                             return std::string(info.param.name);
                         });

// Each round overwrites the store's path with a different text and opens it again. Three copies
// must remain, each with its own text and named in its own error line.
TEST(SqliteDamagedFileNamingTest, AnEarlierDamagedCopyIsNeverReplaced) {
    const TempDirectory directory;
    const std::string path = directory.File("prefs.db");
    const LogCapture log;
    std::vector<std::string> contents;
    for (int i = 0; i < 3; ++i) {
        contents.push_back("not a database, take " + std::to_string(i));
        WriteFile(path, contents.back());
        // The store is a temporary and closes at the end of this statement, before the next round
        // overwrites its file.
        EXPECT_TRUE(SqlitePreferenceStore::Open(path)->IsPersistent());
    }
    ASSERT_EQ(log.Errors().size(), 3U);

    std::map<std::string, std::string> asides;
    for (const auto& entry : std::filesystem::directory_iterator(directory.Path())) {
        const std::string name = entry.path().string();
        if (name.rfind(path + ".damaged-", 0) == 0) {
            asides[name] = ReadFile(name);
        }
    }
    ASSERT_EQ(asides.size(), 3U);
    for (int i = 0; i < 3; ++i) {
        // Copies are looked up by content, because the order of their names need not be the order
        // in which they were made.
        const auto named = std::find_if(asides.begin(), asides.end(),
                                        [&](const auto& aside) { return aside.second == contents[i]; });
        ASSERT_NE(named, asides.end()) << "lost take " << i;
        EXPECT_NE(log.Errors()[static_cast<std::size_t>(i)].find(named->first), std::string::npos);
    }
}

} // namespace
} // namespace Engine
