// The store against other processes: one that holds the file, and one killed while it writes.

#include "engine/platform/SqliteDatabase.h"
#include "engine/platform/SqlitePreferenceStore.h"
#include "engine/platform/SqliteStatement.h"
#include "engine/platform/TempDirectory.h"
#include "support/LogCapture.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <ostream>
#include <random>
#include <signal.h>
#include <sqlite3.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace Reliability {
namespace {

using Engine::SqlitePreferenceStore;
using Engine::Testing::LogCapture;
using Engine::Testing::TempDirectory;

std::vector<std::string> FilesIn(const std::string& directory) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string IntegrityOf(const std::string& path) {
    Engine::SqliteDatabase database(path, SQLITE_OPEN_READWRITE);
    Engine::SqliteStatement check(database, "PRAGMA integrity_check");
    std::string result;
    while (check.Step()) {
        result += std::string(check.ColumnText(0)) + ";";
    }
    return result;
}

// A child process; killed if the test ends before it does.
class Child {
public:
    explicit Child(pid_t pid) : _pid(pid) {}
    ~Child() {
        if (_pid > 0) {
            kill(_pid, SIGKILL);
            Wait();
        }
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    pid_t Pid() const { return _pid; }
    int Wait() {
        int status = 0;
        waitpid(_pid, &status, 0);
        _pid = -1;
        return status;
    }

private:
    pid_t _pid;
};

// The child's side of a pipe: one line per event, written straight through.
void Say(int fd, const std::string& line) {
    const std::string text = line + "\n";
    if (write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size())) {
        _exit(3);
    }
}

// Reads lines until `until` or the end of the pipe.
std::vector<std::string> Hear(int fd, const std::string& until = {}) {
    std::vector<std::string> lines;
    std::string current;
    char c = 0;
    while (read(fd, &c, 1) == 1) {
        if (c != '\n') {
            current += c;
            continue;
        }
        lines.push_back(current);
        if (current == until) {
            break;
        }
        current.clear();
    }
    return lines;
}

enum class HolderEnd { Exits, IsKilled };

void PrintTo(HolderEnd end, std::ostream* out) {
    *out << (end == HolderEnd::Exits ? "Exits" : "IsKilled");
}

class StoreHeldByAnotherProcessTest : public testing::TestWithParam<HolderEnd> {};

TEST_P(StoreHeldByAnotherProcessTest, GameRunsInMemoryAndTheHoldersValuesSurvive) {
    const TempDirectory directory;
    const std::string path = directory.File("prefs.db");
    int toParent[2];
    int toChild[2];
    ASSERT_EQ(pipe(toParent), 0);
    ASSERT_EQ(pipe(toChild), 0);
    const pid_t pid = fork();
    ASSERT_NE(pid, -1);
    if (pid == 0) {
        auto store = SqlitePreferenceStore::Open(path);
        store->SetInt("Coins", 640);
        Say(toParent[1], "holding");
        char go = 0;
        (void)read(toChild[0], &go, 1);
        store.reset();
        _exit(0);
    }
    Child holder(pid);
    ASSERT_EQ(Hear(toParent[0], "holding").back(), "holding");
    const std::vector<std::string> filesWhileHeld = FilesIn(directory.Path());

    LogCapture log;
    {
        auto store = SqlitePreferenceStore::Open(path);
        ASSERT_EQ(log.Errors().size(), 1U);
        EXPECT_NE(log.Errors().front().find("locked"), std::string::npos) << log.Errors().front();
        EXPECT_FALSE(store->IsPersistent());
        EXPECT_EQ(store->GetInt("Coins"), 0);
        store->SetInt("Coins", 5);
        EXPECT_EQ(store->GetInt("Coins"), 5);
    }
    EXPECT_EQ(FilesIn(directory.Path()), filesWhileHeld);

    if (GetParam() == HolderEnd::Exits) {
        ASSERT_EQ(write(toChild[1], "g", 1), 1);
        const int status = holder.Wait();
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    } else {
        kill(holder.Pid(), SIGKILL);
        holder.Wait();
    }
    for (int fd : {toParent[0], toParent[1], toChild[0], toChild[1]}) {
        close(fd);
    }

    EXPECT_EQ(IntegrityOf(path), "ok;");
    auto store = SqlitePreferenceStore::Open(path);
    EXPECT_TRUE(store->IsPersistent());
    EXPECT_EQ(store->GetInt("Coins"), 640);
    EXPECT_EQ(log.Errors().size(), 1U);
}

INSTANTIATE_TEST_SUITE_P(Holders, StoreHeldByAnotherProcessTest,
                         testing::Values(HolderEnd::Exits, HolderEnd::IsKilled),
                         [](const testing::TestParamInfo<HolderEnd>& info) {
                             return info.param == HolderEnd::Exits ? "Exits" : "IsKilled";
                         });

// A writer killed at a seeded moment: while writing, while closing (the checkpoint) or while
// opening (recovery). The next open must find a sound file holding the last value whose write
// returned, or the one that was being written.
TEST(StoreKilledWhileWritingTest, KeepsTheLastReturnedWriteOrTheOneInFlight) {
    const TempDirectory directory;
    const std::string path = directory.File("prefs.db");
    int lastReturned = 0;
    // A slow disk makes fewer writes per run; it gets more runs rather than a failure.
    for (unsigned seed = 1; seed <= 30 || (lastReturned <= 30 && seed <= 120); ++seed) {
        int toParent[2];
        ASSERT_EQ(pipe(toParent), 0);
        const int start = lastReturned;
        const pid_t pid = fork();
        ASSERT_NE(pid, -1);
        if (pid == 0) {
            close(toParent[0]);
            Engine::Log::SetConsoleEnabled(false);
            auto store = SqlitePreferenceStore::Open(path);
            for (int coins = start + 1;; ++coins) {
                Say(toParent[1], "begin " + std::to_string(coins));
                store->SetInt("Coins", coins);
                store->SetString("Last", std::string(static_cast<std::size_t>(coins % 5000), 'x'));
                Say(toParent[1], "end " + std::to_string(coins));
                if (coins % 40 == 0) {
                    store.reset();
                    store = SqlitePreferenceStore::Open(path);
                }
            }
        }
        close(toParent[1]);
        Child writer(pid);
        std::mt19937 random(seed);
        std::this_thread::sleep_for(
            std::chrono::microseconds(std::uniform_int_distribution(2000, 80000)(random)));
        kill(pid, SIGKILL);
        writer.Wait();

        int begun = start;
        int ended = start;
        for (const std::string& line : Hear(toParent[0])) {
            int value = 0;
            if (std::sscanf(line.c_str(), "begin %d", &value) == 1) {
                begun = value;
            } else if (std::sscanf(line.c_str(), "end %d", &value) == 1) {
                ended = value;
            }
        }
        close(toParent[0]);

        if (!std::filesystem::exists(path)) {
            // Killed before the first open made the file.
            ASSERT_EQ(ended, 0) << "seed " << seed;
            continue;
        }
        EXPECT_EQ(IntegrityOf(path), "ok;") << "seed " << seed;
        // Killed between making the file and its first commit: an empty file, which the store
        // refuses (and keeps aside) like any empty file. Nothing had been saved, so nothing is lost.
        // The size counts once the check above has rolled back a kill in the first open's switch
        // to the write-ahead log, which leaves a written first page and the journal that undoes it.
        const bool madeButNeverWritten = ended == 0 && std::filesystem::file_size(path) == 0;
        LogCapture log;
        auto store = SqlitePreferenceStore::Open(path);
        if (!madeButNeverWritten) {
            EXPECT_TRUE(log.Errors().empty()) << "seed " << seed << ": " << log.Errors().front();
        }
        const int coins = store->GetInt("Coins");
        EXPECT_TRUE(coins == ended || coins == begun)
            << "seed " << seed << ": Coins " << coins << ", last returned " << ended << ", in flight "
            << begun;
        lastReturned = coins;
    }
    // The kills must have come after writes, not only before the first, for the test to mean anything.
    EXPECT_GT(lastReturned, 30);
}

} // namespace
} // namespace Reliability
