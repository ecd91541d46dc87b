/*
 * Checks a preference store that answers from memory while its database file is being made in the
 * background, and then saves to that file. Held blocks the making until Release, so a test can act
 * while there is no file yet. Finish waits for the making and tells whether it worked, and the
 * saved values are checked by reopening the path with SqlitePreferenceStore.
 */
#include "engine/platform/NewPreferenceStore.h"

#include "engine/platform/PreferenceChanges.h"
#include "engine/platform/SqlitePreferenceStore.h"
#include "engine/platform/TempDirectory.h"
#include "support/LogCapture.h"

#include <filesystem>
#include <fstream>
#include <future>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace Engine {
namespace {

using Testing::LogCapture;
using Testing::TempDirectory;

class NewPreferenceStoreTest : public testing::Test {
protected:
    // A store whose file is not made before Release.
    std::unique_ptr<NewPreferenceStore> Held(const std::string& path) {
        // A promise gives out its future only once, so a test may call Held once. The shared
        // future lets the hook be copied.
        return std::make_unique<NewPreferenceStore>(path,
                                                    [held = _release.get_future().share()] { held.wait(); });
    }
    // Needed before Finish, which waits for the file; a second call would throw.
    void Release() { _release.set_value(); }

    TempDirectory _directory;
    // Uses _directory, so it must be declared after it.
    const std::string _path = _directory.File("prefs.db");
    LogCapture _log;
    std::promise<void> _release;
};

TEST_F(NewPreferenceStoreTest, OnlyAPathWithNoStoreInAFolderThatIsThereIsNew) {
    EXPECT_TRUE(NewPreferenceStore::IsNew(_path));
    EXPECT_FALSE(NewPreferenceStore::IsNew(""));
    EXPECT_FALSE(NewPreferenceStore::IsNew(":memory:"));
    EXPECT_FALSE(NewPreferenceStore::IsNew(_directory.File("missing/prefs.db")));
    EXPECT_FALSE(NewPreferenceStore::IsNew(_directory.Path()));
    // The empty suffix is the database itself; the others are SQLite's side files, each of which
    // alone makes the path not new.
    for (const char* companion : {"", "-wal", "-shm", "-journal"}) {
        const std::string file = _path + companion;
        std::ofstream(file) << "x";
        EXPECT_FALSE(NewPreferenceStore::IsNew(_path)) << "with " << file;
        std::filesystem::remove(file);
    }
    // The link's target does not exist, so a check that follows links would find nothing here.
    std::filesystem::create_symlink(_directory.File("elsewhere"), _path);
    EXPECT_FALSE(NewPreferenceStore::IsNew(_path)) << "a dangling link is something there";
}

TEST_F(NewPreferenceStoreTest, WritesMadeWhileTheFileIsMadeAreReadBackAndSavedInOrder) {
    auto store = Held(_path);
    EXPECT_FALSE(store->HasKey("Coins"));
    EXPECT_TRUE(store->Commit(PreferenceChanges().SetInt("Coins", 1000).SetInt("SetData", 1)));
    store->SetInt("Coins", 900);
    store->SetString("ThemeUnlock2", "true");
    store->SetString("Theme", "kept apart");
    // Same key, other kind: the number replaces the string, which leaves four entries, not five.
    store->SetInt("Theme", 3);
    EXPECT_FALSE(std::filesystem::exists(_path)) << "the file is made only once released";
    EXPECT_EQ(store->GetInt("Coins"), 900);
    EXPECT_EQ(store->GetString("Theme"), "") << "a key holds one kind at a time";
    EXPECT_EQ(store->GetInt("Theme"), 3);
    EXPECT_EQ(store->Entries().size(), 4u);

    Release();
    EXPECT_TRUE(store->Finish());
    store->SetInt("Sound", 0);
    EXPECT_EQ(store->GetInt("Coins"), 900);
    // Closes the store before the file is opened again, so the reopened one shows what was really
    // saved.
    store.reset();

    auto reopened = SqlitePreferenceStore::Open(_path);
    ASSERT_TRUE(reopened->IsPersistent());
    // Entries come sorted by key, so Sound stands third although it was written last.
    const std::vector<PreferenceStore::Entry> expected{
        {"Coins", 900}, {"SetData", 1}, {"Sound", 0}, {"Theme", 3}, {"ThemeUnlock2", "true"}};
    EXPECT_EQ(reopened->Entries(), expected);
    EXPECT_TRUE(_log.Errors().empty()) << _log.Errors().front();
}

TEST_F(NewPreferenceStoreTest, EndingBeforeTheFileIsMadeStillSavesEverything) {
    {
        auto store = Held(_path);
        store->SetInt("Coins", 1000);
        // The store is destroyed right after this without Finish, so its destructor has to wait
        // for the file and save the value.
        Release();
    }
    EXPECT_EQ(SqlitePreferenceStore::Open(_path)->GetInt("Coins"), 1000);
}

TEST_F(NewPreferenceStoreTest, AStoreThatCannotBeMadeKeepsItsValuesInMemoryAndSaysSoOnce) {
    const std::string folder = _directory.File("gone");
    std::filesystem::create_directory(folder);
    const std::string path = folder + "/prefs.db";
    ASSERT_TRUE(NewPreferenceStore::IsNew(path));
    auto store = Held(path);
    store->SetInt("Coins", 1000);
    // Done after IsNew has passed and while the making is held, so it is the making that fails.
    std::filesystem::remove(folder);
    Release();
    EXPECT_FALSE(store->Finish());
    EXPECT_EQ(store->GetInt("Coins"), 1000);
    store->SetInt("Coins", 800);
    EXPECT_EQ(store->GetInt("Coins"), 800);
    // Still one error after the later write of 800, so the failure is not reported for each write.
    ASSERT_EQ(_log.Errors().size(), 1u);
    EXPECT_NE(_log.Errors()[0].find("cannot be created"), std::string::npos) << _log.Errors()[0];
    store.reset();
    EXPECT_FALSE(std::filesystem::exists(folder));
}

} // namespace
} // namespace Engine
