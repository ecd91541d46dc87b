/*
 * Runs the store against real database files: values go in through one store, it is closed or
 * killed, and a second one on the same path shows what reached the disk. Raw SqliteDatabase
 * connections play another program that left odd rows or holds a lock, and forked children play a
 * crash or a full disk. A store has to be gone before its path is reopened, since a second one on
 * a file in use keeps its values in memory.
 */
#include "engine/platform/SqlitePreferenceStore.h"

#include "engine/platform/PreferenceChanges.h"
#include "engine/platform/SqliteDatabase.h"
#include "engine/platform/SqliteStatement.h"
#include "engine/platform/TempDirectory.h"
#include "support/LogCapture.h"

#include <climits>
#include <filesystem>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace Engine {
namespace {

using Testing::LogCapture;
using Testing::TempDirectory;

constexpr int ReadWriteCreate = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;

class SqlitePreferenceStoreTest : public testing::Test {
protected:
    // Sorted because directory iteration has no defined order. The database name is a prefix of
    // its -wal and -shm companions, so front() finds it even while a store is open.
    std::vector<std::string> FilesInDirectory() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(_directory.Path())) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    TempDirectory _directory;
    const std::string _path = _directory.File("prefs.db");
    LogCapture _log;
};

TEST_F(SqlitePreferenceStoreTest, ValuesSurviveClosingAndReopening) {
    using namespace std::string_literals;
    {
        auto store = SqlitePreferenceStore::Open(_path);
        ASSERT_TRUE(store->IsPersistent());
        EXPECT_EQ(store->Path(), _path);
        store->SetInt("Coins", 1000);
        store->SetInt("SetData", 1);
        store->SetInt("Sound", INT_MIN);
        store->SetString("ThemeUnlock2", "true");
        // A quote, SQL text and an embedded zero byte: the s suffix keeps the full length, so a
        // string cut at the zero byte, or a key pasted into SQL, would not be found on reading.
        store->SetString("q'; DROP TABLE prefs;\0x"s, "\0value\"'"s);
    }
    auto store = SqlitePreferenceStore::Open(_path);
    EXPECT_EQ(store->GetInt("Coins"), 1000);
    EXPECT_TRUE(store->HasKey("SetData"));
    EXPECT_EQ(store->GetInt("Sound", 5), INT_MIN);
    EXPECT_EQ(store->GetString("ThemeUnlock2"), "true");
    EXPECT_EQ(store->GetString("q'; DROP TABLE prefs;\0x"s), "\0value\"'"s);
    EXPECT_FALSE(store->HasKey("Theme"));
    EXPECT_TRUE(_log.Errors().empty());
    EXPECT_EQ(FilesInDirectory().front(), "prefs.db");
}

TEST_F(SqlitePreferenceStoreTest, WriteSurvivesAKillRightAfterItReturns) {
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    // The child must end inside this block; if it went on, it would run the rest of the test
    // program a second time.
    if (child == 0) {
        auto store = SqlitePreferenceStore::Open(_path);
        for (int i = 0; i < 50; ++i) {
            store->SetInt("counter" + std::to_string(i), i * i);
        }
        store->SetString("ThemeUnlock3", "true");
        store->SetInt("Coins", 4321);
        // SIGKILL can't be caught, so no destructor runs and the database is not closed. The _exit
        // below is reached only if the kill fails, and WIFSIGNALED then shows it.
        kill(getpid(), SIGKILL);
        _exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
    // No clean close happened: the values are only in the write-ahead log.
    ASSERT_TRUE(std::filesystem::exists(_path + "-wal"));

    auto store = SqlitePreferenceStore::Open(_path);
    EXPECT_TRUE(store->IsPersistent());
    EXPECT_EQ(store->GetInt("Coins"), 4321);
    EXPECT_EQ(store->GetString("ThemeUnlock3"), "true");
    // -1 is no square, so a lost counter0, whose value is 0, is still told apart from a stored
    // one.
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(store->GetInt("counter" + std::to_string(i), -1), i * i);
    }
    EXPECT_TRUE(_log.Errors().empty());
}

struct StoredRow {
    const char* name;
    const char* values; // ?1 is the key
    int expectedInt;    // read with default 77
    const char* expectedString;
};

void PrintTo(const StoredRow& row, std::ostream* out) {
    *out << row.values;
}

// Rows another program (or an older build) could have left behind.
class SqliteStoredValueTest : public SqlitePreferenceStoreTest,
                              public testing::WithParamInterface<StoredRow> {};

TEST_P(SqliteStoredValueTest, ReadsOfOddRowsNeverFail) {
    const StoredRow& row = GetParam();
    {
        // The block closes this connection before the store opens the path. The table is there
        // already, so the store has to work with rows it didn't write.
        SqliteDatabase database(_path, ReadWriteCreate);
        database.Execute(
            "CREATE TABLE prefs(key TEXT PRIMARY KEY, int_value INTEGER, str_value TEXT, kind INTEGER)");
        // Only the key is bound. The other values stay SQL literals, so that SQLite gives them the
        // types the row is about, such as a blob or NULL.
        SqliteStatement insert(database, std::string("INSERT INTO prefs VALUES ") + row.values);
        insert.BindText(1, "odd");
        insert.Step();
    }
    auto store = SqlitePreferenceStore::Open(_path);
    EXPECT_TRUE(store->HasKey("odd"));
    EXPECT_EQ(store->GetInt("odd", 77), row.expectedInt);
    EXPECT_EQ(store->GetString("odd"), row.expectedString);
    EXPECT_TRUE(_log.Errors().empty());

    store->SetInt("odd", 5);
    EXPECT_EQ(store->GetInt("odd", 77), 5);
    EXPECT_EQ(store->GetString("odd"), "");
}

// A kind of 1 makes int_value count and 2 str_value; with the other kinds here both reads give
// their defaults. Integers beyond int are clamped: 1099511627776 is 2^40 and reads as INT_MAX.
// Column types matter too: 3.5 can't become an integer without loss, so it stays a real and reads
// as 77, while 12 put in the TEXT column is stored as '12'.
INSTANTIATE_TEST_SUITE_P(
    Rows, SqliteStoredValueTest,
    testing::Values(StoredRow{"Int", "(?1, 42, NULL, 1)", 42, ""},
                    StoredRow{"Above32Bits", "(?1, 1099511627776, NULL, 1)", INT_MAX, ""},
                    StoredRow{"Below32Bits", "(?1, -1099511627776, NULL, 1)", INT_MIN, ""},
                    StoredRow{"Int64Max", "(?1, 9223372036854775807, NULL, 1)", INT_MAX, ""},
                    StoredRow{"Int64Min", "(?1, -9223372036854775807 - 1, NULL, 1)", INT_MIN, ""},
                    StoredRow{"JustAboveInt", "(?1, 2147483648, NULL, 1)", INT_MAX, ""},
                    StoredRow{"NullInt", "(?1, NULL, NULL, 1)", 77, ""},
                    StoredRow{"RealInt", "(?1, 3.5, NULL, 1)", 77, ""},
                    StoredRow{"TextInInt", "(?1, 'abc', NULL, 1)", 77, ""},
                    StoredRow{"BlobInInt", "(?1, x'0102', NULL, 1)", 77, ""},
                    StoredRow{"String", "(?1, NULL, 'true', 2)", 77, "true"},
                    StoredRow{"NullString", "(?1, NULL, NULL, 2)", 77, ""},
                    StoredRow{"BlobString", "(?1, NULL, x'00ff', 2)", 77, ""},
                    StoredRow{"NumberInString", "(?1, NULL, 12, 2)", 77, "12"},
                    StoredRow{"UnknownKind", "(?1, 4, 'x', 99)", 77, ""},
                    StoredRow{"NullKind", "(?1, 4, 'x', NULL)", 77, ""},
                    StoredRow{"TextKind", "(?1, 4, 'x', 'int')", 77, ""},
                    StoredRow{"IntWithStrayString", "(?1, 4, 'x', 1)", 4, ""},
                    StoredRow{"StringWithStrayInt", "(?1, 4, 'x', 2)", 77, "x"},
                    StoredRow{"AllNull", "(?1, NULL, NULL, NULL)", 77, ""}),
    [](const testing::TestParamInfo<StoredRow>& info) { return std::string(info.param.name); });

TEST_F(SqlitePreferenceStoreTest, DefaultPathIsInThePerUserDataFolder) {
    const char* previous = getenv("XDG_DATA_HOME");
    // Copied because setenv may invalidate the pointer getenv returned. The variable belongs to
    // the whole process, so it is put back before the checks, and unset if it was unset before.
    const std::string saved = previous != nullptr ? previous : "";
    setenv("XDG_DATA_HOME", _directory.Path().c_str(), 1);
    const std::string path = SqlitePreferenceStore::DefaultPath();
    if (previous != nullptr) {
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    } else {
        unsetenv("XDG_DATA_HOME");
    }

    EXPECT_EQ(path, _directory.File("Quendal/Bingo/prefs.db"));
    // The folder exists before a store is opened, so DefaultPath itself creates it; in a missing
    // folder the open below would fall back to memory.
    EXPECT_TRUE(std::filesystem::is_directory(_directory.File("Quendal/Bingo")));
    EXPECT_TRUE(SqlitePreferenceStore::Open(path)->IsPersistent());
    EXPECT_TRUE(_log.Errors().empty());
}

TEST_F(SqlitePreferenceStoreTest, DatabaseWithoutTablesGetsThePreferenceTable) {
    {
        SqliteDatabase database(_path, ReadWriteCreate);
        database.Execute("PRAGMA user_version = 3");
    }
    auto store = SqlitePreferenceStore::Open(_path);
    EXPECT_TRUE(store->IsPersistent());
    store->SetInt("Coins", 9);
    EXPECT_EQ(store->GetInt("Coins"), 9);
    EXPECT_TRUE(_log.Errors().empty());
    EXPECT_EQ(FilesInDirectory().front(), "prefs.db");
}

TEST_F(SqlitePreferenceStoreTest, UnusablePathsFallBackToMemoryWithOneErrorLine) {
    const std::string nowhere = _directory.File("missing/folder/prefs.db");
    const std::string folder = _directory.File("folder.db");
    std::filesystem::create_directory(folder);

    for (const std::string& path : {nowhere, folder, std::string()}) {
        LogCapture log;
        auto store = SqlitePreferenceStore::Open(path);
        ASSERT_EQ(log.Errors().size(), 1U) << path;
        EXPECT_NE(log.Errors().front().find("kept in memory"), std::string::npos) << log.Errors().front();
        EXPECT_FALSE(store->IsPersistent());
        store->SetInt("Coins", 3);
        EXPECT_EQ(store->GetInt("Coins"), 3);
        EXPECT_EQ(log.Errors().size(), 1U);
    }
    // A folder is never taken for a damaged file.
    EXPECT_EQ(FilesInDirectory(), (std::vector<std::string>{"folder.db"}));
    EXPECT_TRUE(std::filesystem::is_directory(folder));
}

TEST_F(SqlitePreferenceStoreTest, FileLockedByAnotherProgramIsLeftAloneAndTheGameRunsInMemory) {
    SqliteDatabase other(_path, ReadWriteCreate);
    // With a rollback journal an exclusive transaction shuts out readers too; in write-ahead mode
    // they could still read.
    other.Execute("PRAGMA journal_mode=DELETE");
    other.Execute("CREATE TABLE prefs(key TEXT PRIMARY KEY, int_value INTEGER, str_value TEXT, kind INTEGER);"
                  "INSERT INTO prefs VALUES('Coins', 640, NULL, 1);");
    // Stays open until the COMMIT below, so the store meets a held lock. The final 650 tells this
    // update from both the earlier 640 and the 1 the store keeps in memory.
    other.Execute("BEGIN EXCLUSIVE; UPDATE prefs SET int_value = 650");
    {
        auto store = SqlitePreferenceStore::Open(_path);
        ASSERT_EQ(_log.Errors().size(), 1U);
        EXPECT_NE(_log.Errors().front().find("locked"), std::string::npos) << _log.Errors().front();
        EXPECT_FALSE(store->IsPersistent());
        EXPECT_EQ(store->GetInt("Coins"), 0);
        store->SetInt("Coins", 1);
    }
    other.Execute("COMMIT");
    EXPECT_EQ(FilesInDirectory(), (std::vector<std::string>{"prefs.db"}));

    auto store = SqlitePreferenceStore::Open(_path);
    EXPECT_TRUE(store->IsPersistent());
    EXPECT_EQ(store->GetInt("Coins"), 650);
    EXPECT_EQ(_log.Errors().size(), 1U);
}

TEST_F(SqlitePreferenceStoreTest, SecondStoreOnAFileInUseRunsInMemoryAndLeavesTheFileAlone) {
    auto first = SqlitePreferenceStore::Open(_path);
    first->SetInt("Coins", 100);

    auto second = SqlitePreferenceStore::Open(_path);
    ASSERT_EQ(_log.Errors().size(), 1U);
    EXPECT_NE(_log.Errors().front().find("locked"), std::string::npos) << _log.Errors().front();
    EXPECT_FALSE(second->IsPersistent());
    second->SetInt("Coins", 5);

    first->SetInt("Coins", 200);
    EXPECT_EQ(first->GetInt("Coins"), 200);
    // Both are closed before the listing and the reopening: with no connection left, SQLite folds
    // the log into prefs.db and removes it. The value is then 200, not the 5 given to the memory
    // store.
    first.reset();
    second.reset();
    EXPECT_EQ(FilesInDirectory(), (std::vector<std::string>{"prefs.db"}));
    EXPECT_EQ(SqlitePreferenceStore::Open(_path)->GetInt("Coins"), 200);
    EXPECT_EQ(_log.Errors().size(), 1U);
}

// Runs body in a child process whose file writes stop at the size the files have now, as on a
// disk that has just filled up; body returns the child's exit status.
template <typename Body> int WithFullDisk(Body body) {
    const pid_t child = fork();
    if (child == 0) {
        // With the signal ignored, a write past the limit no longer ends the process but fails
        // with an error, as it does on a full disk.
        signal(SIGXFSZ, SIG_IGN);
        // Leaving by _exit skips the destructors of the copied fixture, which would delete the
        // directory the parent still uses. The body's own locals, its store among them, are
        // already gone.
        _exit(body());
    }
    int status = 0;
    waitpid(child, &status, 0);
    // A child ended by a signal gives more than 100, apart from the 0, 1 and 2 the bodies return:
    // signal 9 becomes 109.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + status;
}

void LimitFileSize(rlim_t bytes) {
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    // Only the soft limit changes; the hard one is kept, so a later call can raise the limit
    // again.
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
}

TEST_F(SqlitePreferenceStoreTest, FailedWritesAreLoggedAndTheGameGoesOn) {
    // Failed expectations in the child would not reach the parent, so the body reports by exit
    // status: 1 for wrong behaviour while the disk is full, 2 for trouble once there is room.
    const int status = WithFullDisk([this] {
        LogCapture log;
        auto store = SqlitePreferenceStore::Open(_path);
        store->SetInt("Coins", 700);
        // The log can't grow past its present length, so a commit that has to append to it fails.
        LimitFileSize(std::filesystem::file_size(_path + "-wal"));
        store->SetInt("Coins", 800);
        store->SetString("Coins", std::string(100000, 'x'));
        if (log.Errors().size() != 2 || log.Errors()[0].find("could not save") == std::string::npos ||
            store->GetInt("Coins") != 700) {
            return 1;
        }
        // The failed write must not hold anything open: once there is room, the next one goes through.
        LimitFileSize(RLIM_INFINITY);
        store->SetInt("Theme", 2);
        return store->GetInt("Theme") == 2 && log.Errors().size() == 2 ? 0 : 2;
    });
    EXPECT_EQ(status, 0);
    auto store = SqlitePreferenceStore::Open(_path);
    EXPECT_EQ(store->GetInt("Coins"), 700);
    EXPECT_EQ(store->GetInt("Theme"), 2);
}

TEST_F(SqlitePreferenceStoreTest, ACommitThatCannotBeWrittenLeavesEveryKeyAsItWas) {
    const int status = WithFullDisk([this] {
        LogCapture log;
        auto store = SqlitePreferenceStore::Open(_path);
        store->SetInt("Coins", 5000);
        LimitFileSize(std::filesystem::file_size(_path + "-wal"));
        // The three changes share one transaction and the padding is too big for the space left,
        // so they fail together with a single error line, and Coins stays at 5000 instead of 4000.
        const bool committed = store->Commit(PreferenceChanges()
                                                 .SetInt("Coins", 4000)
                                                 .SetString("ThemeUnlock2", "true")
                                                 .SetString("Padding", std::string(100000, 'x')));
        if (committed || log.Errors().size() != 1 || store->GetInt("Coins") != 5000 ||
            store->HasKey("ThemeUnlock2")) {
            return 1;
        }
        LimitFileSize(RLIM_INFINITY);
        return store->Commit(PreferenceChanges().SetInt("Coins", 4500)) ? 0 : 2;
    });
    EXPECT_EQ(status, 0);
    auto store = SqlitePreferenceStore::Open(_path);
    EXPECT_EQ(store->GetInt("Coins"), 4500);
    EXPECT_FALSE(store->HasKey("ThemeUnlock2"));
    EXPECT_FALSE(store->HasKey("Padding"));
    EXPECT_TRUE(_log.Errors().empty());
}

} // namespace
// The browser build copies the files elsewhere after each commit: once per committed transaction,
// after the data is in the log, never for reads, and the log is still checkpointed meanwhile.
TEST_F(SqlitePreferenceStoreTest, CommitListenerRunsOncePerCommittedTransaction) {
    auto store = SqlitePreferenceStore::Open(_path);
    int commits = 0;
    int coinsSeen = -1;
    // Reads the store from inside the callback, so the new value must be readable by the time it
    // runs. The captured locals are references and must outlive the calls.
    store->SetCommitListener([&] {
        ++commits;
        coinsSeen = store->GetInt("Coins", -1);
    });
    store->SetInt("Coins", 900);
    EXPECT_EQ(commits, 1);
    EXPECT_EQ(coinsSeen, 900);
    (void)store->GetInt("Coins");
    (void)store->HasKey("Theme");
    EXPECT_EQ(commits, 1);
    EXPECT_TRUE(store->Commit(PreferenceChanges().SetInt("Coins", 800).SetInt("BetCoins", 100)));
    EXPECT_EQ(commits, 2);
    for (int i = 0; i < 1500; ++i)
        store->SetString("Padding", std::string(static_cast<std::size_t>(500 + i % 7), 'x'));
    // One for SetInt, one for the Commit of two keys and 1500 for the loop.
    EXPECT_EQ(commits, 1502);
    // Without checkpoints the log would hold every one of those writes (some 6 MB).
    EXPECT_LT(std::filesystem::file_size(_path + "-wal"), 4u * 1024 * 1024 + 65536);
    EXPECT_TRUE(_log.Errors().empty());
}

} // namespace Engine
