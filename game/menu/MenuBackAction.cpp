/*
 * Answers the platform's back action on the menu by undoing one layer per press: first a message,
 * then a question, then a page. It listens only while enabled. Pages close through their own
 * BackBtnClick, so back does the same as their button. With nothing open, a press does nothing
 * here.
 */
#include "game/menu/MenuBackAction.h"

#include "engine/objects/Object.h"
#include "engine/ui/InputSystem.h"
#include "game/menu/AchivementPageHandler.h"
#include "game/menu/MenuMessageView.h"
#include "game/menu/PlayersPageHandler.h"
#include "game/menu/SettingsPageHandler.h"
#include "game/menu/StatisticsPageHandler.h"
#include "game/menu/StorePageHandler.h"
#include "game/menu/ThemesPageHandler.h"

namespace Quendal::Code::Scripts {

namespace {

// A missing page counts as closed, and so does one whose parent is inactive.
bool Open(const Engine::ObjectRef& page) {
    return page && page->ActiveInHierarchy();
}

} // namespace

MenuBackAction::MenuBackAction() {
    Expose("Back", &MenuBackAction::Back);
}

void MenuBackAction::OnEnabled() {
    // Removing first leaves a single subscription even if enabling runs twice; with two, one press
    // could close two layers.
    Engine::InputSystem::OnBack().Unsubscribe(this, &MenuBackAction::Back);
    Engine::InputSystem::OnBack().Subscribe(this, &MenuBackAction::Back);
}

void MenuBackAction::OnDisabled() {
    Engine::InputSystem::OnBack().Unsubscribe(this, &MenuBackAction::Back);
}

void MenuBackAction::Back() {
    // An empty text means no message is up, so the press passes on to the pages.
    if (MenuMessageView* message = MenuMessageView::Instance.Get(); message && !message->Shown().empty()) {
        message->Hide();
        return;
    }
    // Later pages are drawn over earlier ones: the topmost open page goes first, and a question
    // asked over a page is answered "no" before the page closes.
    if (auto* page = StatisticsPageHandler::Instance.Get(); page && page->Asking())
        page->ResetCancel();
    else if (auto* page = StatisticsPageHandler::Instance.Get(); page && Open(page->MainObj))
        page->BackBtnClick();
    else if (auto* page = AchivementPageHandler::Instance.Get(); page && Open(page->MainObj))
        page->BackBtnClick();
    else if (auto* page = SettingsPageHandler::Instance.Get(); page && Open(page->MainObj))
        page->BackBtnClick();
    else if (auto* page = ThemesPageHandler::Instance.Get(); page && Open(page->Themeobj))
        page->BackBtnClick();
    else if (auto* page = StorePageHandler::Instance.Get(); page && Open(page->MainObj))
        page->BackBtnClick();
    else if (auto* page = PlayersPageHandler::Instance.Get(); page && Open(page->MainObj))
        page->BackBtnClick();
}

} // namespace Quendal::Code::Scripts
