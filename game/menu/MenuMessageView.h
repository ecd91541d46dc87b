#pragma once

#include "engine/anim/Tween.h"
#include "engine/objects/Component.h"
#include "engine/objects/Ref.h"
#include "engine/time/Routine.h"
#include "engine/time/RoutineHandle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <functional>
#include <string>

namespace Quendal::Code::Scripts {

// A short message over the menu's pages (too few coins, a stake that could not be saved), gone by
// itself after a moment; it can offer the coin store.
class MenuMessageView : public Engine::Component {
public:
    static inline Engine::Ref<MenuMessageView> Instance;
    static constexpr float ShownSeconds = 2.5f;
    // How a paid button that the balance cannot pay shakes its head.
    static constexpr Engine::Tween::ShakeArgs RefusedShake{14, 0.35f, 3};

    MenuMessageView();

    // Set by the scene.
    Engine::ObjectRef panel;
    Engine::Ref<Engine::Text> text;
    Engine::Ref<Engine::Button> storeButton;

    // Shows the message; with `openStore` the store button shows too and runs it when tapped.
    void Show(const std::string& message, std::function<void()> openStore = {});
    void Hide();
    // The message being shown, empty when none is.
    std::string Shown() const;

    // "You need 150 more coins".
    static std::string NotEnoughCoins(int missing);
    // Shows `message` through the scene's message view, if it has one, and logs it either way.
    static void Say(const std::string& message, std::function<void()> openStore = {});

    void OnCreate() override;

private:
    void StoreClicked();
    Engine::Routine HideLater();

    std::function<void()> _openStore;
    Engine::RoutineHandle _hide;
};

} // namespace Quendal::Code::Scripts
