/*
 * Checks how the store page changes the coin balance and shows it. InAppCoins adds a pack and
 * PruchaseByCoins subtracts a price, both working on the stored Coins value and then refreshing
 * the coin texts.
 */
#include "game/menu/StorePageHandler.h"

#include "engine/platform/Preferences.h"
#include "game/menu/MenuFixture.h"

#include <climits>
#include <string>
#include <vector>

namespace {

using Engine::Preferences;

class StorePageHandlerTest : public Quendal::Tests::MenuFixture {
protected:
    std::vector<std::string> CoinTexts() const {
        std::vector<std::string> texts;
        for (const Engine::Text* text : coinTexts)
            texts.push_back(text->GetText());
        return texts;
    }
};

TEST_F(StorePageHandlerTest, CoinPackAddsToTheBalanceAndNeverLowersIt) {
    LoadMenu();
    // A pack of 0 or -50 leaves the balance as it was, and INT_MAX - 10 plus 6000 stops at INT_MAX
    // instead of wrapping to a negative number.
    const struct {
        int before;
        int pack;
        int after;
    } cases[] = {
        {0, 500, 500}, {1000, 250, 1250}, {9000, 1200, 10200},
        {300, 0, 300}, {300, -50, 300},   {INT_MAX - 10, 6000, INT_MAX},
    };
    for (const auto& c : cases) {
        Preferences::SetInt("Coins", c.before);
        store->InAppCoins(c.pack);
        EXPECT_EQ(Coins(), c.after) << c.before << " + " << c.pack;
        // Builds one copy of the expected balance for each coin text, so a single text left
        // unrefreshed fails the case.
        EXPECT_EQ(CoinTexts(), std::vector<std::string>(coinTexts.size(), std::to_string(c.after)));
    }
}

TEST_F(StorePageHandlerTest, PayingLowersTheBalanceAndRefreshesEveryCoinText) {
    LoadMenu();
    Preferences::SetInt("Coins", 750);
    store->PruchaseByCoins(200);
    EXPECT_EQ(Coins(), 550);
    store->PruchaseByCoins(550);
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(CoinTexts(), (std::vector<std::string>{"0", "0"}));
}

TEST_F(StorePageHandlerTest, CoinTextsReadTheStoreAtEveryRefresh) {
    // With SetData at 1 the loaded menu leaves Coins without a value, which the first check needs.
    Preferences::SetInt("SetData", 1);
    LoadMenu();
    EXPECT_EQ(CoinTexts(), (std::vector<std::string>{"0", "0"})) << "no balance reads as 0";
    Preferences::SetInt("Coins", 42);
    EXPECT_EQ(CoinTexts(), (std::vector<std::string>{"0", "0"})) << "texts change only on a refresh";
    // A write to the store does not notify the texts; code that changes Coins directly has to call
    // UpdateCoins afterwards.
    store->UpdateCoins();
    EXPECT_EQ(CoinTexts(), (std::vector<std::string>{"42", "42"}));
}

} // namespace
