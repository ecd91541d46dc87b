#include "content/menu/SettingsPage.h"

#include "content/art/Palette.h"
#include "content/art/Pictures.h"
#include "content/art/WidgetKit.h"
#include "content/menu/MenuHandlers.h"
#include "content/menu/PageFrame.h"
#include "engine/objects/Object.h"
#include "engine/objects/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/menu/SettingsPageHandler.h"

namespace Quendal::Content {

using Place = WidgetKit::Place;

void SettingsPage::Build(Engine::Scene& scene, const MenuHandlers& handlers) {
    SettingsPageHandler& settings = handlers.settings;
    Engine::Object& page = scene.AddRoot("SettingsPage");
    settings.MainObj = &page;
    const PageFrame::Parts frame = PageFrame::Build(page, "SETTINGS", {1720, 820}, true, handlers.store);
    frame.back.OnClick().Subscribe(&settings, &SettingsPageHandler::BackBtnClick);
    frame.store->OnClick().Subscribe(&settings, &SettingsPageHandler::StoreBtnClick);

    Engine::Image& row =
        WidgetKit::Panel(frame.panel, "SoundRow", Place::At({0, 40}, {900, 260}), Pictures::CardPanel());
    WidgetKit::TextStyle label = WidgetKit::HeadingText(60);
    label.align = Engine::TextAlign::Left;
    WidgetKit::Label(row.GetObject(), "Label", Place::At({60, 0}, {420, 100}, WidgetKit::Left), "SOUND",
                     label);
    Engine::Button& sound =
        WidgetKit::Button(row.GetObject(), "SoundButton", Place::At({-60, 0}, {200, 200}, WidgetKit::Right),
                          "", WidgetKit::IconButton(Pictures::SpeakerOn()));
    sound.OnClick().Subscribe(&settings, &SettingsPageHandler::SwitchSound);
    settings.soundstatus = sound.GetObject().Find("Icon")->GetComponent<Engine::Image>();
    settings.soundOn = Pictures::SpeakerOn();
    settings.soundOff = Pictures::SpeakerOff();

    WidgetKit::ButtonStyle privacy = WidgetKit::SecondaryButton();
    privacy.label = WidgetKit::LightText(46);
    WidgetKit::Button(frame.panel, "PrivacyButton", Place::At({0, -230}, {600, 130}), "PRIVACY POLICY",
                      privacy)
        .OnClick()
        .Subscribe(&settings, &SettingsPageHandler::Privacy);
}

} // namespace Quendal::Content
