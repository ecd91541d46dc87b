#include "content/menu/MenuScene.h"

#include "content/art/Palette.h"
#include "content/art/Pictures.h"
#include "content/art/WidgetKit.h"
#include "content/menu/AchievementsPage.h"
#include "content/menu/MainPage.h"
#include "content/menu/MenuHandlers.h"
#include "content/menu/SettingsPage.h"
#include "content/menu/SetupPage.h"
#include "content/menu/StatisticsPage.h"
#include "content/menu/StorePage.h"
#include "content/menu/ThemesPage.h"
#include "content/sound/Sounds.h"
#include "engine/audio/AudioSource.h"
#include "engine/objects/Object.h"
#include "engine/objects/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/menu/AchivementPageHandler.h"
#include "game/menu/MenuBackAction.h"
#include "game/menu/MenuMessageView.h"
#include "game/menu/MenuPageHandler.h"
#include "game/menu/PlayersPageHandler.h"
#include "game/menu/SettingsPageHandler.h"
#include "game/menu/StatisticsPageHandler.h"
#include "game/menu/StorePageHandler.h"
#include "game/menu/ThemesPageHandler.h"

namespace Quendal::Content {

namespace {

constexpr Engine::Vec2 MessageSize{1000, 130};

const Code::Content::Sounds& SharedSounds() {
    static const Code::Content::Sounds sounds;
    return sounds;
}

// A short message over every page, low on the screen where it covers no page's title.
void BuildMessage(Engine::Scene& scene) {
    Engine::Object& root = scene.AddRoot("Message");
    WidgetKit::Apply(root, WidgetKit::Place::Fill());
    auto& view = root.AddComponent<Code::Scripts::MenuMessageView>();
    Engine::Image& panel =
        WidgetKit::Panel(root, "Panel", WidgetKit::Place::At({0, -400}, MessageSize),
                         Pictures::Panel({Palette::PanelDeep.WithAlpha(0.96f), Palette::PanelDeep,
                                          Palette::Coin, 36, 5, true}));
    // A tap beside its store button reaches the page beneath: the message never stands in the way.
    panel.SetRaycastTarget(false);
    view.panel = &panel.GetObject();
    WidgetKit::TextStyle style = WidgetKit::LightText(46);
    view.text = &WidgetKit::Label(panel.GetObject(), "Text",
                                  WidgetKit::Place::At({-130, 0}, {MessageSize.x - 330, 80}), "", style);
    view.storeButton =
        &WidgetKit::Button(panel.GetObject(), "StoreButton", WidgetKit::Place::At({300, 0}, {230, 90}),
                           "STORE", WidgetKit::CoinButton());
}

} // namespace

Engine::Sprite MenuScene::Background() {
    return Pictures::ThemeBackground(0);
}

void MenuScene::Build(Engine::Scene& scene) {
    Engine::Object& background = scene.AddRoot("Background");
    WidgetKit::Apply(background, WidgetKit::Place::Fill());
    background.AddComponent<Engine::Image>().SetSprite(Background());

    // The handlers live on an object that is never hidden, so each can hide and show its own page.
    Engine::Object& menu = scene.AddRoot("Menu");
    auto& sound = menu.AddComponent<Engine::AudioSource>();
    sound.SetClip(SharedSounds().ButtonClick());
    const MenuHandlers handlers{
        menu.AddComponent<MenuPageHandler>(),       menu.AddComponent<PlayersPageHandler>(),
        menu.AddComponent<StorePageHandler>(),      menu.AddComponent<ThemesPageHandler>(),
        menu.AddComponent<SettingsPageHandler>(),   menu.AddComponent<AchivementPageHandler>(),
        menu.AddComponent<StatisticsPageHandler>(),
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
    StatisticsPage::Build(scene, handlers);
    BuildMessage(scene);
    menu.AddComponent<Code::Scripts::MenuBackAction>();
}

} // namespace Quendal::Content
