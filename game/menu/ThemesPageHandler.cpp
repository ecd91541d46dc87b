/*
 * Draws the list of themes and lets the player pick or buy one. SelectTheme puts an unlocked theme
 * in use and passes a locked one on to BuyThemes, which pays through StorePageHandler::PayCoins so
 * that coins and unlock are committed together. Both finish in CheckThemeDetails, which redraws
 * the rows from the stored state, so the object itself remembers neither the unlocks nor the theme
 * in use. The length of selectedImage decides how many themes there are.
 */
#include "game/menu/ThemesPageHandler.h"

#include "engine/anim/Tween.h"
#include "engine/objects/Object.h"
#include "engine/platform/Preferences.h"
#include "game/menu/MenuMessageView.h"
#include "game/menu/MenuPageHandler.h"
#include "game/menu/PageLinks.h"
#include "game/menu/StorePageHandler.h"
#include "game/progress/GameData.h"
#include "game/progress/PrefsKeys.h"
#include "game/progress/SaturatingMath.h"

using Engine::Preferences;
using Quendal::Code::Scripts::GameData;
using Quendal::Code::Scripts::MenuMessageView;
using Quendal::Code::Scripts::PageLinks;
using Quendal::Code::Scripts::PrefsKeys;
using Quendal::Code::Scripts::SaturatingMath;

ThemesPageHandler::ThemesPageHandler() {
    Expose("Open", &ThemesPageHandler::Open);
    Expose("Close", &ThemesPageHandler::Close);
    Expose("BackBtnClick", &ThemesPageHandler::BackBtnClick);
    Expose("StoreBtnClick", &ThemesPageHandler::StoreBtnClick);
    Expose("SelectTheme", &ThemesPageHandler::SelectTheme);
    Expose("BuyThemes", &ThemesPageHandler::BuyThemes);
    Expose("CheckThemeDetails", &ThemesPageHandler::CheckThemeDetails);
}

void ThemesPageHandler::OnCreate() {
    Instance = this;
    Close();
    // The store page may not exist yet at this point, so a missing one is skipped; its own
    // OnCreate draws the coin texts as well.
    if (StorePageHandler* store = StorePageHandler::Instance.Get())
        store->UpdateCoins();
    CheckThemeDetails();
}

void ThemesPageHandler::Open() {
    PageLinks::SetPageShown(Themeobj, true);
}

void ThemesPageHandler::Close() {
    PageLinks::SetPageShown(Themeobj, false);
}

void ThemesPageHandler::BackBtnClick() {
    auto& next = PageLinks::Require(MenuPageHandler::Instance, "MenuPageHandler");
    Close();
    next.Open();
}

void ThemesPageHandler::StoreBtnClick() {
    auto& next = PageLinks::Require(StorePageHandler::Instance, "StorePageHandler");
    Close();
    next.Open();
}

void ThemesPageHandler::SelectTheme(int themeNo) {
    // A number with no theme behind it would reach the game scene as a missing background.
    if (IsTheme(themeNo)) {
        // Buying does not put the theme in use: after a purchase it takes another SelectTheme,
        // which then finds the theme unlocked.
        if (IsUnlocked(themeNo))
            GameData::SetTheme(themeNo);
        else
            BuyThemes(themeNo);
    }
    CheckThemeDetails();
}

// A theme without a price cannot be bought: with 6 themes and 5 prices, theme 5 gets the redraw
// and nothing else.
void ThemesPageHandler::BuyThemes(int themeNo) {
    // A theme already owned costs nothing more.
    if (IsTheme(themeNo) && !IsUnlocked(themeNo) && static_cast<std::size_t>(themeNo) < themesPrices.size()) {
        const int price = themesPrices[static_cast<std::size_t>(themeNo)];
        const int coins = Preferences::GetInt(PrefsKeys::Coins);
        if (coins >= price) {
            Engine::PreferenceChanges unlock;
            // Only noted in `unlock` for now; it reaches the store when PayCoins commits it with
            // the new balance.
            GameData::UnlockTheme(themeNo, unlock);
            PageLinks::Require(StorePageHandler::Instance, "StorePageHandler").PayCoins(price, unlock);
        } else {
            if (Engine::Image* button = PageLinks::At(buttonImage, themeNo))
                Engine::Tween::Shake(button->GetObject(), MenuMessageView::RefusedShake);
            // A price of 500 with 350 coins held reports 150 missing. The callback takes the
            // player on to the store page.
            MenuMessageView::Say(MenuMessageView::NotEnoughCoins(SaturatingMath::Subtract(price, coins)),
                                 [this] { StoreBtnClick(); });
        }
    }
    CheckThemeDetails();
}

void ThemesPageHandler::CheckThemeDetails() {
    // Gives each row its plain locked or unlocked look and clears its marker. The theme in use is
    // drawn over this afterwards, so the loop has to come first. selectedImage needs no bounds
    // check because it sets the count; the other lists may be shorter.
    for (int n = 0; n < ThemeCount(); ++n) {
        PageLinks::SetShown(selectedImage[static_cast<std::size_t>(n)], false);
        const bool unlocked = IsUnlocked(n);
        SetStatus(n, unlocked ? "SELECT" : "BUY");
        ShowLook(n, unlocked);
        if (n < static_cast<int>(selectButtons.size()))
            PageLinks::SetShown(selectButtons[static_cast<std::size_t>(n)], true);
        if (n < static_cast<int>(coinsBar.size()))
            PageLinks::SetShown(coinsBar[static_cast<std::size_t>(n)], !unlocked);
        if (Engine::Image* image = PageLinks::At(buttonImage, n))
            image->SetSprite(unlocked ? unlockImage : lockImag);
    }
    // Without this, the fallback to theme 0 below would index an empty selectedImage.
    if (ThemeCount() == 0)
        return;
    // A stored theme outside the list is shown as the first one.
    int inUse = GameData::GetTheme();
    if (!IsTheme(inUse))
        inUse = 0;
    PageLinks::SetShown(selectedImage[static_cast<std::size_t>(inUse)], true);
    SetStatus(inUse, "IN USE");
    // Undoes the show from the loop for this one row.
    if (inUse < static_cast<int>(selectButtons.size()))
        PageLinks::SetShown(selectButtons[static_cast<std::size_t>(inUse)], false);
}

bool ThemesPageHandler::IsUnlocked(int themeNo) {
    // The comparison is exact, so a stored text other than "true" counts as locked.
    return GameData::IsThemeUnlock(themeNo) == GameData::UnlockedText;
}

void ThemesPageHandler::SetStatus(int themeNo, const char* status) const {
    if (Engine::Text* text = PageLinks::At(themeStatus, themeNo))
        text->SetText(status);
}

void ThemesPageHandler::ShowLook(int themeNo, bool unlocked) const {
    const std::optional<StatusLook>& look = unlocked ? unlockedLook : lockedLook;
    // With no text for this theme, or no look set for this state, the colours stay as they are.
    Engine::Text* text = PageLinks::At(themeStatus, themeNo);
    if (!text || !look)
        return;
    text->SetColor(look->color);
    text->SetOutline(look->outlineWidth, look->outlineColor);
}
