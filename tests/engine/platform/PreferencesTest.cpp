/*
 * Checks the static Preferences calls, which pass to whichever store is installed. That store is
 * shared by the whole process, so each test installs what it needs first and relies on nothing
 * left by another.
 */
#include "engine/platform/Preferences.h"

#include "engine/platform/MemoryPreferenceStore.h"

#include <gtest/gtest.h>
#include <memory>

namespace Engine {
namespace {

class PreferencesTest : public testing::Test {};

TEST_F(PreferencesTest, WithoutAnInstalledStoreAnInMemoryOneServesEveryCall) {
    Preferences::Install(nullptr);
    PreferenceStore& first = Preferences::Store();
    Preferences::SetInt("Coins", 1000);
    Preferences::SetString("ThemeUnlock1", "true");
    // The fallback store must be made once and kept; a new one for each call would lose the coins
    // just set.
    EXPECT_EQ(&Preferences::Store(), &first);
    EXPECT_TRUE(Preferences::HasKey("Coins"));
    EXPECT_EQ(Preferences::GetInt("Coins"), 1000);
    EXPECT_EQ(Preferences::GetInt("BetCoins", 200), 200);
    EXPECT_EQ(Preferences::GetString("ThemeUnlock1"), "true");
}

TEST_F(PreferencesTest, InstalledStoreReplacesThePreviousOne) {
    auto store = std::make_unique<MemoryPreferenceStore>();
    store->SetInt("Theme", 2);
    // The address is taken before the move empties the unique_ptr, to compare with and read from
    // later.
    PreferenceStore* installed = store.get();
    Preferences::Install(std::move(store));
    EXPECT_EQ(&Preferences::Store(), installed);
    EXPECT_EQ(Preferences::GetInt("Theme"), 2);

    Preferences::SetInt("Theme", 3);
    EXPECT_EQ(installed->GetInt("Theme"), 3);

    Preferences::Install(std::make_unique<MemoryPreferenceStore>());
    EXPECT_FALSE(Preferences::HasKey("Theme"));
}

} // namespace
} // namespace Engine
