/*
 * Puts one short message at a time over the menu. Say logs the text and passes it to the view that
 * OnCreate stored in Instance; Show fills the panel and starts HideLater. The countdown, a tap on
 * the store button and a page change end in Hide, which also drops the store action.
 */
#include "game/menu/MenuMessageView.h"

#include "engine/core/Log.h"
#include "engine/objects/Object.h"
#include "engine/time/Time.h"

namespace Quendal::Code::Scripts {

MenuMessageView::MenuMessageView() {
    Expose("Hide", &MenuMessageView::Hide);
}

void MenuMessageView::OnCreate() {
    Instance = this;
    if (storeButton) {
        storeButton->OnClick().Unsubscribe(this, &MenuMessageView::StoreClicked);
        storeButton->OnClick().Subscribe(this, &MenuMessageView::StoreClicked);
    }
    Hide();
}

void MenuMessageView::Show(const std::string& message, std::function<void()> openStore) {
    _openStore = std::move(openStore);
    if (text)
        text->SetText(message);
    if (storeButton)
        storeButton->GetObject().SetActive(static_cast<bool>(_openStore));
    if (panel)
        panel->SetActive(true);
    // A message shown during another's 2.5 seconds stops the old countdown, which would otherwise
    // hide the new text early.
    if (!_hide.Empty())
        StopRoutine(_hide);
    _hide = StartRoutine(HideLater());
}

void MenuMessageView::Hide() {
    if (panel)
        panel->SetActive(false);
    _openStore = {};
}

std::string MenuMessageView::Shown() const {
    return panel && panel->ActiveInHierarchy() && text ? text->GetText() : std::string();
}

std::string MenuMessageView::NotEnoughCoins(int missing) {
    return "You need " + std::to_string(missing) + " more coin" + (missing == 1 ? "" : "s");
}

void MenuMessageView::Say(const std::string& message, std::function<void()> openStore) {
    Engine::Log::Info("Menu message: " + message);
    if (MenuMessageView* view = Instance.Get())
        view->Show(message, std::move(openStore));
}

void MenuMessageView::StoreClicked() {
    // Taken out first, because Hide empties _openStore and opening a page calls Hide again.
    const auto openStore = std::move(_openStore);
    Hide();
    if (openStore)
        openStore();
}

// On unscaled time: a message must go away even while something holds the game's clock.
Engine::Routine MenuMessageView::HideLater() {
    float t = 0;
    while (t < ShownSeconds) {
        co_await Engine::NextFrame{};
        t += Engine::Time::UnscaledDeltaTime();
    }
    // Cleared before the routine ends, so the next Show does not try to stop a finished countdown.
    _hide.Clear();
    Hide();
}

} // namespace Quendal::Code::Scripts
