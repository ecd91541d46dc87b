/*
 * Shows and hides the coin store page and keeps the menu's coin texts in step with the balance.
 * The balance is kept in the preferences under PrefsKeys::Coins and not in the object, so each
 * change here is a write followed by UpdateCoins. Spending ends in PayCoins, which the themes page
 * also calls to pay for an unlock.
 */
#include "game/menu/StorePageHandler.h"

#include "engine/platform/Preferences.h"
#include "game/menu/MenuMessageView.h"
#include "game/menu/MenuPageHandler.h"
#include "game/menu/PageLinks.h"
#include "game/progress/PrefsKeys.h"
#include "game/progress/SaturatingMath.h"

#include <string>

using Engine::Preferences;
using Quendal::Code::Scripts::PageLinks;
using Quendal::Code::Scripts::PrefsKeys;
using Quendal::Code::Scripts::SaturatingMath;

StorePageHandler::StorePageHandler() {
    Expose("Open", &StorePageHandler::Open);
    Expose("Close", &StorePageHandler::Close);
    Expose("BackBtnClick", &StorePageHandler::BackBtnClick);
    Expose("UpdateCoins", &StorePageHandler::UpdateCoins);
    Expose("InAppCoins", &StorePageHandler::InAppCoins);
    Expose("PruchaseByCoins", &StorePageHandler::PruchaseByCoins);
}

void StorePageHandler::OnCreate() {
    Instance = this;
    Close();
    UpdateCoins();
}

void StorePageHandler::Open() {
    PageLinks::SetPageShown(MainObj, true);
}

void StorePageHandler::Close() {
    PageLinks::SetPageShown(MainObj, false);
}

void StorePageHandler::BackBtnClick() {
    // Always home, whichever page opened the store.
    auto& next = PageLinks::Require(MenuPageHandler::Instance, "MenuPageHandler");
    Close();
    next.Open();
}

void StorePageHandler::UpdateCoins() {
    for (const auto& text : coinsText)
        if (Engine::Text* element = text.Get())
            element->SetText(std::to_string(Preferences::GetInt(PrefsKeys::Coins)));
}

void StorePageHandler::InAppCoins(int coins) {
    // A coin pack adds to the balance: it never replaces a larger one, and never takes coins away.
    const int added = coins > 0 ? coins : 0;
    // With 300 coins stored, a pack of 500 leaves 800, and a pack of -50 leaves 300.
    Preferences::SetInt(PrefsKeys::Coins, SaturatingMath::Add(Preferences::GetInt(PrefsKeys::Coins), added));
    UpdateCoins();
}

void StorePageHandler::PruchaseByCoins(int coins) {
    const int balance = Preferences::GetInt(PrefsKeys::Coins);
    if (coins > balance) {
        // The message gets the shortfall and not the price: 500 asked with 300 held passes 200.
        Quendal::Code::Scripts::MenuMessageView::Say(Quendal::Code::Scripts::MenuMessageView::NotEnoughCoins(
            SaturatingMath::Subtract(coins, balance)));
        return;
    }
    PayCoins(coins, {});
}

bool StorePageHandler::PayCoins(int coins, Engine::PreferenceChanges paidFor) {
    // The new balance joins the caller's own writes, so one Commit covers both. The balance is not
    // compared with the price here; callers do that first.
    paidFor.SetInt(PrefsKeys::Coins, SaturatingMath::Subtract(Preferences::GetInt(PrefsKeys::Coins), coins));
    const bool paid = Preferences::Commit(paidFor);
    // Runs after a failed commit too, as the texts are drawn from the store.
    UpdateCoins();
    return paid;
}
