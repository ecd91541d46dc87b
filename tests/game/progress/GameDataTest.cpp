/*
 * Checks the typed accessors over the preferences: the key they use, their defaults, and that they
 * keep no copy of a value. A counting store is installed for each test, which lets the tests look
 * at the raw entries and count reads without going through GameData.
 */
#include "game/progress/GameData.h"

#include "engine/platform/Preferences.h"
#include "game/support/CountingPreferenceStore.h"

#include <climits>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

using Quendal::Code::Scripts::GameData;
using Quendal::Tests::CountingPreferenceStore;

class GameDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto store = std::make_unique<CountingPreferenceStore>();
        // Preferences takes ownership in the next step, so the raw pointer is kept first. It is
        // valid until TearDown installs another store.
        _store = store.get();
        Engine::Preferences::Install(std::move(store));
    }
    // Replaces the store with an empty one so that later tests do not see this test's values.
    void TearDown() override { Engine::Preferences::Install(std::make_unique<CountingPreferenceStore>()); }

    CountingPreferenceStore* _store = nullptr;
};

TEST_F(GameDataTest, FreshStoreGivesTheDefaults) {
    EXPECT_EQ(GameData::BetCoins(), 200);
    EXPECT_EQ(GameData::GetTheme(), 0);
    EXPECT_EQ(GameData::Sound(), 0);
    EXPECT_EQ(GameData::IsThemeUnlock(0), "true");
    EXPECT_EQ(GameData::IsThemeUnlock(1), "");
}

TEST_F(GameDataTest, WritesUnderItsKeysAndReadsThemBackWithoutCaching) {
    // Setter and getter are held as function pointers, so the same checks run for all three keys.
    const struct {
        const char* key;
        void (*set)(int);
        int (*get)();
    } cases[] = {{"BetCoins", GameData::SetBetCoins, GameData::BetCoins},
                 {"Theme", GameData::SetTheme, GameData::GetTheme},
                 {"Sound", GameData::SetSound, GameData::Sound}};
    for (const auto& c : cases) {
        for (const int value : {0, -4, 350, INT_MAX}) {
            c.set(value);
            // INT_MIN is not among the values written, so a missing key cannot be mistaken for a
            // stored one.
            EXPECT_EQ(_store->Stored().GetInt(c.key, INT_MIN), value) << c.key;
            EXPECT_EQ(c.get(), value) << c.key;
        }
        // Another writer's value is seen by the next read.
        Engine::Preferences::SetInt(c.key, 9);
        // A getter that remembered the INT_MAX from the last round of the loop would fail here.
        EXPECT_EQ(c.get(), 9) << c.key;
    }
}

TEST_F(GameDataTest, UnlockedThemeIsStoredAsTrueUnderItsNumberedKey) {
    const struct {
        int theme;
        const char* key;
    } cases[] = {{1, "ThemeUnlock1"}, {2, "ThemeUnlock2"}, {12, "ThemeUnlock12"}};
    // Theme 12 shows that the whole number goes into the key, not just one digit.
    for (const auto& c : cases) {
        EXPECT_EQ(GameData::IsThemeUnlock(c.theme), "") << c.key;
        GameData::UnlockTheme(c.theme);
        EXPECT_EQ(_store->Stored().GetString(c.key), "true") << c.key;
        EXPECT_EQ(GameData::IsThemeUnlock(c.theme), "true") << c.key;
    }
    EXPECT_EQ(GameData::IsThemeUnlock(3), "");
}

// Theme numbers of 0 and below count as unlocked by rule. The contradicting "false" entries and
// the unchanged read count show that the answer does not come from the store.
TEST_F(GameDataTest, FreeThemesAreUnlockedWithoutAskingTheStore) {
    Engine::Preferences::SetString("ThemeUnlock0", "false");
    Engine::Preferences::SetString("ThemeUnlock-1", "false");
    for (const int theme : {0, -1, INT_MIN}) {
        const int readsBefore = _store->Reads();
        EXPECT_EQ(GameData::IsThemeUnlock(theme), "true") << theme;
        EXPECT_EQ(_store->Reads(), readsBefore) << theme;
    }
}

// The getter does not tidy up the text; callers have to compare it with exactly "true".
TEST_F(GameDataTest, StoredTextIsGivenBackAsItIsSoOnlyExactTrueUnlocks) {
    for (const char* text : {"TRUE", "True", "true ", " true", "1", "yes"}) {
        Engine::Preferences::SetString("ThemeUnlock4", text);
        EXPECT_EQ(GameData::IsThemeUnlock(4), text);
        EXPECT_NE(GameData::IsThemeUnlock(4), "true");
    }
}

} // namespace
