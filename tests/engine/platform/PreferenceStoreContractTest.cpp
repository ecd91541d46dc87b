/*
 * Runs one set of tests against four kinds of preference store, so code written for one can use
 * another unchanged. Each small factory struct has a Make that opens an empty store; the fixture
 * holds the factory, the store it made and a log capture that starts before the store opens. The
 * tests reach the store only through the PreferenceStore interface. After each test TearDown also
 * fails it if anything was logged as an error, even when the values came back right.
 */
#include "engine/platform/MemoryPreferenceStore.h"
#include "engine/platform/NewPreferenceStore.h"
#include "engine/platform/PreferenceChanges.h"
#include "engine/platform/SqlitePreferenceStore.h"
#include "engine/platform/TempDirectory.h"
#include "support/LogCapture.h"

#include <climits>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
namespace {

using Testing::LogCapture;
using Testing::TempDirectory;

struct MemoryStore {
    std::unique_ptr<PreferenceStore> Make() { return std::make_unique<MemoryPreferenceStore>(); }
};

struct SqliteFileStore {
    TempDirectory directory;
    std::unique_ptr<PreferenceStore> Make() {
        return SqlitePreferenceStore::Open(directory.File("prefs.db"));
    }
};

// A first start's store, its file made while it is used.
struct NewFileStore {
    TempDirectory directory;
    std::unique_ptr<PreferenceStore> Make() {
        return std::make_unique<NewPreferenceStore>(directory.File("prefs.db"));
    }
};

struct SqliteInMemoryStore {
    std::unique_ptr<PreferenceStore> Make() { return SqlitePreferenceStore::OpenInMemory(); }
};

// Every store must behave the same; the SQLite ones must also stay silent while doing so.
template <typename Factory> class PreferenceStoreContractTest : public testing::Test {
protected:
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    void TearDown() override { EXPECT_TRUE(_log.Errors().empty()) << _log.Errors().front(); }

    // Member order matters here: the log must be capturing before _store is opened in its
    // initialiser, and _factory must outlive _store because it may own the folder that holds the
    // store's file.
    LogCapture _log;
    Factory _factory;
    std::unique_ptr<PreferenceStore> _store = _factory.Make();
};

using StoreKinds = testing::Types<MemoryStore, SqliteFileStore, NewFileStore, SqliteInMemoryStore>;
TYPED_TEST_SUITE(PreferenceStoreContractTest, StoreKinds);

TYPED_TEST(PreferenceStoreContractTest, AbsentKeyReadsAsDefaults) {
    // The this-> is required, since the fixture is a template and its members are not found by
    // plain name.
    PreferenceStore& store = *this->_store;
    EXPECT_FALSE(store.HasKey("Coins"));
    EXPECT_EQ(store.GetInt("Coins"), 0);
    // Two different fallbacks for the same absent key show that the first read did not store its
    // fallback.
    EXPECT_EQ(store.GetInt("BetCoins", 200), 200);
    EXPECT_EQ(store.GetInt("BetCoins", -7), -7);
    EXPECT_EQ(store.GetString("ThemeUnlock2"), "");
    EXPECT_FALSE(store.HasKey("Coins")) << "reads must not create keys";
}

TYPED_TEST(PreferenceStoreContractTest, IntegersRoundTripUpToTheBoundaries) {
    PreferenceStore& store = *this->_store;
    const std::vector<int> values{0, 1, -1, 1000, INT_MAX, INT_MIN, INT_MAX - 1, INT_MIN + 1};
    for (std::size_t i = 0; i < values.size(); ++i) {
        store.SetInt("key" + std::to_string(i), values[i]);
    }
    // Reading starts only after the last write, so a write that landed on another key would be
    // seen.
    for (std::size_t i = 0; i < values.size(); ++i) {
        const std::string key = "key" + std::to_string(i);
        EXPECT_TRUE(store.HasKey(key));
        // The fallback 12345 is not among the values, so a lost entry cannot pass. The read
        // without a fallback could not tell for key0, whose value 0 is also the default.
        EXPECT_EQ(store.GetInt(key, 12345), values[i]) << key;
        EXPECT_EQ(store.GetInt(key), values[i]) << key;
    }
}

TYPED_TEST(PreferenceStoreContractTest, AKeyHoldsOneKindAtATime) {
    PreferenceStore& store = *this->_store;
    store.SetInt("Theme", 3);
    // A read of the other kind converts nothing: the stored 3 reads as an empty string, not "3",
    // and further down "true" makes GetInt return its fallback.
    EXPECT_EQ(store.GetString("Theme"), "");

    store.SetString("Theme", "true");
    EXPECT_TRUE(store.HasKey("Theme"));
    EXPECT_EQ(store.GetString("Theme"), "true");
    EXPECT_EQ(store.GetInt("Theme", 9), 9);
    EXPECT_EQ(store.GetInt("Theme"), 0);

    store.SetInt("Theme", 7);
    EXPECT_EQ(store.GetInt("Theme", 9), 7);
    EXPECT_EQ(store.GetString("Theme"), "");

    store.SetInt("Theme", -2);
    EXPECT_EQ(store.GetInt("Theme", 9), -2);
    store.SetString("Theme", "a");
    store.SetString("Theme", "b");
    EXPECT_EQ(store.GetString("Theme"), "b");
}

TYPED_TEST(PreferenceStoreContractTest, AwkwardKeysAndValuesStayApartAndRoundTrip) {
    PreferenceStore& store = *this->_store;
    using namespace std::string_literals;
    // The s suffix keeps the bytes after an embedded null; as a plain C string "a\0b" would shrink
    // to "a" and the case would be lost.
    const std::vector<std::string> keys{""s,
                                        "it's"s,
                                        "say \"hi\""s,
                                        "x; DROP TABLE prefs; --"s,
                                        "'); DELETE FROM prefs; --"s,
                                        "a"s,
                                        "a\0b"s,
                                        "a\0c"s,
                                        "\0"s,
                                        "\0\0"s,
                                        "Coins"s,
                                        "coins"s,
                                        "COINS"s,
                                        "Coins "s,
                                        "M\xc3\xbcnze"s,
                                        "\xff\xfe"s,
                                        "%s%n"s,
                                        "ThemeUnlock2"s};
    // Each value contains its own key, so two keys merged by a store show up: were case ignored,
    // "Coins" would read back the value written last, for "COINS". The quotes and nulls around it
    // test the values too.
    const auto valueFor = [](const std::string& key) { return "v'\";\0--"s + key + "\0end"s; };
    for (const std::string& key : keys) {
        store.SetString(key, valueFor(key));
    }
    store.SetString("empty", "");
    for (const std::string& key : keys) {
        EXPECT_TRUE(store.HasKey(key));
        EXPECT_EQ(store.GetString(key), valueFor(key)) << "key of " << key.size() << " bytes";
    }
    EXPECT_TRUE(store.HasKey("empty"));
    EXPECT_EQ(store.GetString("empty"), "");
    // Neither key was written, but each is close to ones that were: "a\0" lies between "a" and
    // "a\0b", and three nulls follow the stored one and two.
    EXPECT_FALSE(store.HasKey("a\0"s));
    EXPECT_FALSE(store.HasKey("\0\0\0"s));

    // Overwriting one key must leave alone the key that differs only after the null and the key it
    // would be cut to.
    store.SetInt("a\0b"s, 41);
    EXPECT_EQ(store.GetInt("a\0b"s, 0), 41);
    EXPECT_EQ(store.GetString("a\0c"s), valueFor("a\0c"s));
    EXPECT_EQ(store.GetString("a"), valueFor("a"));
}

TYPED_TEST(PreferenceStoreContractTest, MegabyteStringRoundTrips) {
    PreferenceStore& store = *this->_store;
    std::string big(1024 * 1024, '\0');
    for (std::size_t i = 0; i < big.size(); ++i) {
        // As 131 is odd, every run of 256 bytes holds each byte value once, nulls included: the
        // first are 7, 138 and 13.
        big[i] = static_cast<char>((i * 131U + 7U) % 256U);
    }
    store.SetString("big", big);
    EXPECT_EQ(store.GetString("big"), big);
    // A much shorter value must replace the whole of the long one, with no tail left over.
    store.SetString("big", "small");
    EXPECT_EQ(store.GetString("big"), "small");
}

TYPED_TEST(PreferenceStoreContractTest, EntriesListEveryKeyOnceWithItsLatestValueInKeyOrder) {
    PreferenceStore& store = *this->_store;
    EXPECT_TRUE(store.Entries().empty());
    store.SetInt("Coins", 1000);
    store.SetString("Theme", "sea");
    store.SetInt("BetCoins", 200);
    store.SetInt("Coins", INT_MIN);
    store.SetInt("Theme", 3); // a key changes kind
    // Six writes so far leave three entries at most, sorted by key and not by time of writing:
    // Coins was written first but comes second, with its later value.
    const std::vector<PreferenceStore::Entry> expected{{"BetCoins", 200}, {"Coins", INT_MIN}, {"Theme", 3}};
    EXPECT_EQ(store.Entries(), expected);
    store.SetString("Coins", "");
    // Coins keeps its place at index 1, and its value is now an empty string rather than a number.
    EXPECT_EQ(store.Entries()[1], (PreferenceStore::Entry{"Coins", std::string()}));
}

TYPED_TEST(PreferenceStoreContractTest, CommitWritesEveryChangeAndTheLastWriteOfAKeyWins) {
    PreferenceStore& store = *this->_store;
    store.SetInt("Coins", 1000);
    // A commit with no changes succeeds.
    EXPECT_TRUE(store.Commit(PreferenceChanges()));
    EXPECT_TRUE(store.Commit(PreferenceChanges()
                                 .SetInt("Coins", 500)
                                 .SetString("ThemeUnlock2", "true")
                                 .SetInt("Theme", 1)
                                 .SetString("Theme", "x")
                                 .SetInt("Theme", 2)));
    // Theme goes from 1 to "x" to 2 within one batch and ends as the number 2, while Coins
    // replaces the 1000 set before the batch.
    const std::vector<PreferenceStore::Entry> expected{
        {"Coins", 500}, {"Theme", 2}, {"ThemeUnlock2", std::string("true")}};
    EXPECT_EQ(store.Entries(), expected);
}

} // namespace
} // namespace Engine
