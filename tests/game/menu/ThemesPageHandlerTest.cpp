/*
 * Checks buying and selecting on the themes page against the stored coins, unlock entries and
 * theme in use. SelectTheme on a locked theme buys it, and a further call puts it in use;
 * BuyThemes only buys. The tests read the page back as one Shown value per theme and compare the
 * whole list, so an unwanted change to a neighbouring theme also fails. The prices seen here are
 * 500, 1000 and 2000 for themes 1 to 3, while theme 0 is free.
 */
#include "game/menu/ThemesPageHandler.h"

#include "engine/platform/Preferences.h"
#include "game/menu/MenuFixture.h"
#include "game/support/FailingPreferenceStore.h"

#include <climits>
#include <memory>
#include <string>
#include <vector>

namespace {

using Engine::Preferences;

// What the page shows for one theme.
struct Shown {
    std::string status;
    bool priceShown;
    bool lockedPicture;
    bool inUseMark;
    // Comparing whole vectors of Shown needs this operator.
    bool operator==(const Shown&) const = default;
};

// GoogleTest uses this to print a readable value when a comparison fails, for example {BUY, price,
// padlock}.
std::ostream& operator<<(std::ostream& out, const Shown& s) {
    return out << "{" << s.status << (s.priceShown ? ", price" : "") << (s.lockedPicture ? ", padlock" : "")
               << (s.inUseMark ? ", in use" : "") << "}";
}

const Shown InUse{"IN USE", false, false, true};
const Shown Select{"SELECT", false, false, false};
const Shown Buy{"BUY", true, true, false};

class ThemesPageHandlerTest : public Quendal::Tests::MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        // Keeps the loaded menu from bringing in a balance, so a test that sets no Coins starts
        // with 0.
        Preferences::SetInt("SetData", 1);
    }
    // Collects the four widgets of each theme by a shared index, so the widget lists must have the
    // same length and order. The sprite is checked to be one of the two known ones, because the
    // comparison with locked would read any other as unlocked.
    std::vector<Shown> Themes() const {
        std::vector<Shown> shown;
        for (std::size_t n = 0; n < themeStatus.size(); ++n) {
            EXPECT_TRUE(themeButtons[n]->GetSprite() == locked || themeButtons[n]->GetSprite() == unlocked);
            shown.push_back({themeStatus[n]->GetText(), priceBars[n]->ActiveSelf(),
                             themeButtons[n]->GetSprite() == locked, inUseMarks[n]->ActiveSelf()});
        }
        return shown;
    }
};

TEST_F(ThemesPageHandlerTest, FreshStoreShowsTheFreeThemeInUseAndTheRestForSale) {
    LoadMenu();
    EXPECT_EQ(Themes(), (std::vector<Shown>{InUse, Buy, Buy, Buy}));
}

TEST_F(ThemesPageHandlerTest, BuyingThenSelectingALockedTheme) {
    Preferences::SetInt("Coins", 1500);
    LoadMenu();
    // The first call pays 1000 of the 1500 coins and unlocks; it takes the second call to put the
    // theme in use.
    themes->SelectTheme(2);
    EXPECT_EQ(Coins(), 500);
    EXPECT_EQ(Preferences::GetString("ThemeUnlock2"), "true");
    EXPECT_EQ(Preferences::GetInt("Theme"), 0) << "buying does not put the theme in use";
    EXPECT_EQ(Themes(), (std::vector<Shown>{InUse, Buy, Select, Buy}));
    EXPECT_EQ(coinTexts[0]->GetText(), "500");

    themes->SelectTheme(2);
    EXPECT_EQ(Coins(), 500) << "selecting a bought theme is free";
    EXPECT_EQ(Preferences::GetInt("Theme"), 2);
    EXPECT_EQ(Themes(), (std::vector<Shown>{Select, Buy, InUse, Buy}));

    // Selecting the theme already in use must leave it in use, not toggle it off.
    themes->SelectTheme(2);
    EXPECT_EQ(Preferences::GetInt("Theme"), 2);
    EXPECT_EQ(Themes(), (std::vector<Shown>{Select, Buy, InUse, Buy}));
}

TEST_F(ThemesPageHandlerTest, TooFewCoinsChangeNothing) {
    // One coin below the price of theme 2, tried through both ways of buying.
    Preferences::SetInt("Coins", 999);
    LoadMenu();
    themes->SelectTheme(2);
    themes->BuyThemes(3);
    EXPECT_EQ(Coins(), 999);
    EXPECT_FALSE(Preferences::HasKey("ThemeUnlock2"));
    EXPECT_FALSE(Preferences::HasKey("ThemeUnlock3"));
    EXPECT_EQ(Themes(), (std::vector<Shown>{InUse, Buy, Buy, Buy}));
}

TEST_F(ThemesPageHandlerTest, BalanceEqualToThePriceBuysTheTheme) {
    Preferences::SetInt("Coins", 2000);
    LoadMenu();
    themes->BuyThemes(3);
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(Themes(), (std::vector<Shown>{InUse, Buy, Buy, Select}));
}

TEST_F(ThemesPageHandlerTest, AThemeAlreadyOwnedIsNeverChargedAgain) {
    Preferences::SetInt("Coins", 5000);
    LoadMenu();
    themes->BuyThemes(1);
    ASSERT_EQ(Coins(), 4500);
    // Repeated purchases of an owned theme, and one of the free theme 0, keep the 4500 coins left
    // after the first payment of 500.
    themes->BuyThemes(1);
    themes->BuyThemes(0);
    themes->SelectTheme(1);
    EXPECT_EQ(Coins(), 4500);
    EXPECT_EQ(Themes(), (std::vector<Shown>{Select, InUse, Buy, Buy}));
}

// A price of 0 does not make a theme owned from the start. The first selection still goes through
// the purchase, stores the unlock for 0 coins and leaves theme 0 in use.
TEST_F(ThemesPageHandlerTest, FreeThemeUnlocksOnFirstSelectionWithoutCoins) {
    themesPrices = {0, 0, 1000, 2000};
    LoadMenu();
    themes->SelectTheme(1);
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(Preferences::GetString("ThemeUnlock1"), "true");
    EXPECT_EQ(Themes(), (std::vector<Shown>{InUse, Select, Buy, Buy}));
}

// The entry is compared as text without trimming or changing case, so a value that merely looks
// true leaves the theme for sale.
TEST_F(ThemesPageHandlerTest, OnlyTheExactTextTrueUnlocks) {
    Preferences::SetString("ThemeUnlock1", "True");
    Preferences::SetString("ThemeUnlock2", "true ");
    Preferences::SetString("ThemeUnlock3", "true");
    LoadMenu();
    EXPECT_EQ(Themes(), (std::vector<Shown>{InUse, Buy, Buy, Select}));
}

TEST_F(ThemesPageHandlerTest, StoredThemeOutsideTheListShowsAsTheFirstAndNeverFails) {
    // Valid numbers are 0 to 3, so -1 and 4 are the nearest ones outside.
    for (const int stored : {-1, 4, 99, INT_MIN, INT_MAX}) {
        Preferences::SetInt("Theme", stored);
        LoadMenu();
        EXPECT_EQ(Themes(), (std::vector<Shown>{InUse, Buy, Buy, Buy})) << stored;
    }
}

TEST_F(ThemesPageHandlerTest, ANumberWithNoThemeStoresNothingAndChargesNothing) {
    Preferences::SetInt("Coins", 5000);
    LoadMenu();
    // The number has to be checked before it is used as an index into prices or widgets, or in an
    // unlock key.
    for (const int themeNo : {-1, 4, INT_MAX}) {
        themes->SelectTheme(themeNo);
        themes->BuyThemes(themeNo);
    }
    EXPECT_EQ(Coins(), 5000);
    EXPECT_FALSE(Preferences::HasKey("Theme"));
    EXPECT_EQ(Themes(), (std::vector<Shown>{InUse, Buy, Buy, Buy}));
}

} // namespace

// Stops the store after 0, 1 or 2 further writes. One write must be enough for the whole purchase,
// so price and unlock have to be saved together. With two separate writes, a limit of 1 would
// leave either a paid but locked theme or an unlocked theme nobody paid for.
TEST_F(ThemesPageHandlerTest, APurchaseCutOffAtAnyWriteTakesThePriceOnlyWithTheTheme) {
    for (int writesLeft = 0; writesLeft <= 2; ++writesLeft) {
        auto owned = std::make_unique<Quendal::Tests::FailingPreferenceStore>();
        auto& store = *owned;
        Preferences::Install(std::move(owned));
        Preferences::SetInt("SetData", 1);
        Preferences::SetInt("Coins", 1500);
        LoadMenu();
        // The limit is set after the balance is stored and the menu is loaded, so it counts the
        // writes of the purchase alone.
        store.FailWritesAfter(writesLeft);
        themes->SelectTheme(2);
        const bool bought = Preferences::GetString("ThemeUnlock2") == "true";
        EXPECT_EQ(Coins(), bought ? 500 : 1500) << writesLeft << " writes left";
        EXPECT_EQ(coinTexts[0]->GetText(), std::to_string(Coins())) << "the balance shown is the one stored";
        EXPECT_EQ(Themes()[2], bought ? Select : Buy) << writesLeft << " writes left";
        EXPECT_EQ(bought, writesLeft > 0);
    }
}
