/*
 * Opens preference stores where the system refuses writes or the path holds something unusual, and
 * checks that the session still works and that nothing on disk is harmed. The parameterised test
 * prepares a sound store, spoils its surroundings, snapshots the folder, opens the store in a
 * child process and compares the folder afterwards. The child is needed to drop root's rights, or
 * in a later test to limit file sizes, without affecting the test program; it reports only through
 * its exit status. The remaining tests cover devices and rows with odd keys.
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
namespace fs = std::filesystem;

// The unprivileged account the harnesses use too.
constexpr uid_t Nobody = 65534;

std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Every file in the folder with its bytes (folders as "<folder>", links as "-> target").
std::map<std::string, std::string> Snapshot(const std::string& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        // Links are handled first because the calls below follow them: a link to /dev/zero would
        // be read without end.
        if (entry.is_symlink()) {
            files[name] = "-> " + fs::read_symlink(entry.path()).string();
        } else {
            files[name] = entry.is_directory() ? std::string("<folder>") : ReadFile(entry.path().string());
        }
    }
    return files;
}

// Runs body in a child process, as an unprivileged user when the test runs as root (root may
// write any file); body returns the child's exit status, 0 for success.
int InChild(bool unprivileged, const std::function<int()>& body) {
    // A failed EXPECT in the child would be recorded only in the child's copy of the test program,
    // so body has to return its result.
    const pid_t child = fork();
    if (child == 0) {
        // The group goes first, since a process that has given up root may no longer change it.
        if (unprivileged && geteuid() == 0 && (setgid(Nobody) != 0 || setuid(Nobody) != 0)) {
            // Status 90 is reserved for a failed switch of user, so body must not return it.
            _exit(90);
        }
        // _exit ends the child here without running destructors or exit handlers, which belong to
        // the parent's copy of the test.
        _exit(body());
    }
    int status = 0;
    waitpid(child, &status, 0);
    // A child killed by a signal has no exit status; signal 9, for instance, gives 109, so it
    // cannot pass for success.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + status;
}

struct Environment {
    const char* name;
    // Set for the cases that rest on permission bits, which do not stop root. A folder in a file's
    // place blocks root as well.
    bool unprivileged;
    // Called on a sound store holding Coins = 700, as root when the test runs as root.
    std::function<void(const std::string& folder, const std::string& path)> make;
};

void PrintTo(const Environment& environment, std::ostream* out) {
    *out << environment.name;
}

const std::vector<Environment>& Environments() {
    static const std::vector<Environment> cases{
        {"ReadOnlyFile", true,
         [](const std::string&, const std::string& path) {
             fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
         }},
        {"ReadOnlyFolder", true,
         [](const std::string& folder, const std::string& path) {
             // The file stays writable, so only the folder stands in the way: SQLite cannot create
             // companions in it.
             fs::permissions(path, fs::perms::all);
             fs::permissions(folder, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                         fs::perms::others_read | fs::perms::others_exec);
         }},
        {"UnwritableWal", true,
         [](const std::string&, const std::string& path) {
             fs::permissions(path, fs::perms::all);
             // Leaves an empty -wal file, which then becomes read-only while the database itself
             // can be written.
             std::ofstream(path + "-wal").flush();
             fs::permissions(path + "-wal",
                             fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
         }},
        {"WalIsAFolder", false,
         [](const std::string&, const std::string& path) { fs::create_directory(path + "-wal"); }},
        {"JournalIsAFolder", false,
         [](const std::string&, const std::string& path) { fs::create_directory(path + "-journal"); }},
        {"ShmIsAFolder", false,
         [](const std::string&, const std::string& path) { fs::create_directory(path + "-shm"); }},
    };
    return cases;
}

class SqliteFailingEnvironmentTest : public testing::TestWithParam<Environment> {
protected:
    void SetUp() override {
        fs::create_directory(_folder);
        // Both folders are opened to everyone, so that the unprivileged child can reach the store
        // and only the case itself gets in its way.
        fs::permissions(_directory.Path(), fs::perms::all);
        fs::permissions(_folder, fs::perms::all);
        SqliteDatabase database(_path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        // The journal mode is remembered in the file, so the store later meets a database that
        // wants its -wal and -shm files.
        database.Execute("PRAGMA journal_mode=WAL");
        database.Execute(
            "CREATE TABLE prefs(key TEXT PRIMARY KEY, int_value INTEGER, str_value TEXT, kind INTEGER);"
            "INSERT INTO prefs VALUES('Coins', 700, NULL, 1), ('ThemeUnlock2', NULL, 'true', 2);");
    }
    // Gives back the right to write that a case may have taken, so the folder can be emptied and
    // removed.
    void TearDown() override { fs::permissions(_folder, fs::perms::all); }

    TempDirectory _directory;
    const std::string _folder = _directory.File("store");
    const std::string _path = _folder + "/prefs.db";
};

TEST_P(SqliteFailingEnvironmentTest, TheFileIsLeftAsItIsAndTheSessionPlaysOnItsValues) {
    GetParam().make(_folder, _path);
    // Taken after the case has done its work, so only changes made by the child count.
    const auto before = Snapshot(_folder);
    const int status = InChild(GetParam().unprivileged, [this] {
        LogCapture log;
        auto store = SqlitePreferenceStore::Open(_path);
        if (log.Errors().size() != 1 || log.Errors()[0].find("nothing will be saved") == std::string::npos) {
            return 1;
        }
        if (store->IsPersistent() || store->GetInt("Coins") != 700 ||
            store->GetString("ThemeUnlock2") != "true") {
            return 2;
        }
        // The new value must hold for the session, and setting it must not log a second error.
        store->SetInt("Coins", 600);
        return store->GetInt("Coins") == 600 && log.Errors().size() == 1 ? 0 : 3;
    });
    if (status == 90) {
        GTEST_SKIP() << "cannot switch to an unprivileged user";
    }
    EXPECT_EQ(status, 0) << "1: not one error line saying so; 2: not the file's values; 3: not playable";
    EXPECT_EQ(Snapshot(_folder), before);
}

INSTANTIATE_TEST_SUITE_P(Cases, SqliteFailingEnvironmentTest, testing::ValuesIn(Environments()),
                         [](const testing::TestParamInfo<Environment>& info) {
                             return std::string(info.param.name);
                         });

TEST(SqliteFailingEnvironmentOtherTest, AStoreThatCannotBeCreatedLeavesNoFileBehind) {
    const TempDirectory directory;
    const std::string path = directory.File("prefs.db");
    // Every write beyond the first byte fails, as on a disk with no room left.
    const int status = InChild(false, [&path] {
        // By default this signal kills a process that exceeds its file size limit. Once ignored,
        // the write fails with an error the store can handle.
        signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        // Reading the limit first keeps the hard limit; only the soft one is lowered, and only in
        // this child.
        getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = 1;
        setrlimit(RLIMIT_FSIZE, &limit);
        LogCapture log;
        auto store = SqlitePreferenceStore::Open(path);
        store->SetInt("Coins", 5);
        return !store->IsPersistent() && store->GetInt("Coins") == 5 && log.Errors().size() == 1 &&
                       log.Errors()[0].find("cannot be created") != std::string::npos
                   ? 0
                   : 1;
    });
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(Snapshot(directory.Path()).empty()) << "the next start would take an empty file for damage";
}

TEST(SqliteFailingEnvironmentOtherTest, ADeviceIsNeverOpenedNorWrittenBeside) {
    const TempDirectory directory;
    for (const char* device : {"/dev/null", "/dev/zero"}) {
        const std::string link = directory.File("prefs.db");
        fs::create_symlink(device, link);
        // Noted beforehand, since the device's folder lies outside the test and may already hold
        // such a file.
        const bool companionBefore = fs::exists(std::string(device) + "-wal");
        // Tried directly and through a link named like a store, so the kind of file must be judged
        // by what the link leads to.
        for (const std::string& path : {std::string(device), link}) {
            LogCapture log;
            auto store = SqlitePreferenceStore::Open(path);
            ASSERT_EQ(log.Errors().size(), 1U) << path;
            EXPECT_NE(log.Errors()[0].find("not a regular file"), std::string::npos) << log.Errors()[0];
            EXPECT_FALSE(store->IsPersistent());
            store->SetInt("Coins", 3);
            EXPECT_EQ(store->GetInt("Coins"), 3);
        }
        EXPECT_EQ(fs::exists(std::string(device) + "-wal"), companionBefore);
        // The device must not have been moved aside and replaced, as a damaged store file would
        // be.
        EXPECT_TRUE(fs::is_character_file(device));
        EXPECT_EQ(Snapshot(directory.Path()).size(), 1U) << "only the link";
        // Removes the link and not the device, which frees the name for the next round.
        fs::remove(link);
    }
}

TEST(SqliteFailingEnvironmentOtherTest, AKeyStoredTwiceInDifferentTypesReadsTheSameEverywhere) {
    const TempDirectory directory;
    const std::string path = directory.File("prefs.db");
    {
        SqliteDatabase database(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        // SQLite does not turn a BLOB into text for a TEXT column, so both 'Coins' keys count as
        // different and fit under the primary key; it also allows NULL there.
        database.Execute(
            "CREATE TABLE prefs(key TEXT PRIMARY KEY, int_value INTEGER, str_value TEXT, kind INTEGER);"
            "INSERT INTO prefs VALUES('Coins', 700, NULL, 1), (CAST('Coins' AS BLOB), 999999, NULL, 1),"
            "(NULL, 5, NULL, 1), (CAST('Theme' AS BLOB), 2, NULL, 1);");
    }
    LogCapture log;
    auto store = SqlitePreferenceStore::Open(path);
    // Such rows are not damage: the file is accepted and they are passed over.
    EXPECT_TRUE(log.Errors().empty());
    EXPECT_EQ(store->GetInt("Coins"), 700);
    EXPECT_FALSE(store->HasKey("Theme"));
    // Of four rows only the one with a text key is listed, in agreement with GetInt and HasKey.
    const std::vector<PreferenceStore::Entry> expected{{"Coins", 700}};
    EXPECT_EQ(store->Entries(), expected);
}

} // namespace
} // namespace Engine
