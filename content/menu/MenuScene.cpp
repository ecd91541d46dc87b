#include "content/menu/MenuScene.h"

#include "content/art/Pictures.h"
#include "content/art/WidgetKit.h"
#include "content/menu/AchievementsPage.h"
#include "content/menu/MainPage.h"
#include "content/menu/MenuHandlers.h"
#include "content/menu/SettingsPage.h"
#include "content/menu/SetupPage.h"
#include "content/menu/StorePage.h"
#include "content/menu/ThemesPage.h"
#include "content/sound/Sounds.h"
#include "engine/audio/AudioSource.h"
#include "engine/objects/Object.h"
#include "engine/objects/Scene.h"
#include "engine/ui/Image.h"
#include "game/menu/AchivementPageHandler.h"
#include "game/menu/MenuPageHandler.h"
#include "game/menu/PlayersPageHandler.h"
#include "game/menu/SettingsPageHandler.h"
#include "game/menu/StorePageHandler.h"
#include "game/menu/ThemesPageHandler.h"

namespace Quendal::Content {

namespace {

const Code::Content::Sounds& SharedSounds() {
    static const Code::Content::Sounds sounds;
    return sounds;
}

} // namespace

void MenuScene::Build(Engine::Scene& scene) {
    Engine::Object& background = scene.AddRoot("Background");
    WidgetKit::Apply(background, WidgetKit::Place::Fill());
    background.AddComponent<Engine::Image>().SetSprite(Pictures::ThemeBackground(0));

    // The handlers live on an object that is never hidden, so each can hide and show its own page.
    Engine::Object& menu = scene.AddRoot("Menu");
    auto& sound = menu.AddComponent<Engine::AudioSource>();
    sound.SetClip(SharedSounds().ButtonClick());
    const MenuHandlers handlers{
        menu.AddComponent<MenuPageHandler>(),     menu.AddComponent<PlayersPageHandler>(),
        menu.AddComponent<StorePageHandler>(),    menu.AddComponent<ThemesPageHandler>(),
        menu.AddComponent<SettingsPageHandler>(), menu.AddComponent<AchivementPageHandler>(),
    };
    handlers.menu.buttonSound = &sound;

    // Later pages are drawn over earlier ones; setup comes straight after the main page it can
    // share the screen with.
    MainPage::Build(scene, handlers);
    SetupPage::Build(scene, handlers);
    StorePage::Build(scene, handlers);
    ThemesPage::Build(scene, handlers);
    SettingsPage::Build(scene, handlers);
    AchievementsPage::Build(scene, handlers);
}

} // namespace Quendal::Content
