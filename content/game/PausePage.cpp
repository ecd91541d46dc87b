#include "content/game/PausePage.h"

#include "content/art/Palette.h"
#include "content/art/Pictures.h"
#include "content/art/SpeedLabels.h"
#include "content/art/WidgetKit.h"
#include "content/game/GameSounds.h"
#include "engine/audio/AudioSource.h"
#include "engine/objects/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "game/gameflow/PausePageHandler.h"
#include "game/progress/PlayerSettings.h"

#include <string>
#include <vector>

namespace Quendal::Content {

namespace {

using Code::Scripts::PausePageHandler;
using Code::Scripts::PlayerSettings;
using Engine::Vec2;

constexpr Vec2 PauseButtonSize{100, 100};
constexpr Vec2 PanelSize{780, 640};
constexpr Vec2 PageButtonSize{300, 110};
constexpr Vec2 ConfirmSize{700, 380};
constexpr Vec2 ConfirmButtonSize{260, 100};

// In the order of the game modes: the drop-down's index is the mode.
// Over the pause page: HOME asks before the game and its stake are given up.
Engine::Object& AddHomeConfirm(Engine::Object& page, PausePageHandler& handler) {
    Engine::Object& confirm = WidgetKit::Group(page, "HomeConfirm", WidgetKit::Place::Fill());
    WidgetKit::Dimmer(confirm, "Dimmer");
    Engine::Object& panel =
        WidgetKit::Panel(confirm, "Panel", WidgetKit::Place::At({}, ConfirmSize), Pictures::DialogPanel())
            .GetObject();
    WidgetKit::Label(panel, "Title", WidgetKit::Place::At({0, 110}, {ConfirmSize.x - 60, 90}),
                     "LEAVE THE GAME?", WidgetKit::TitleText(64));
    WidgetKit::TextStyle line = WidgetKit::BodyText(38);
    line.color = Palette::TextMuted;
    WidgetKit::Label(panel, "Line", WidgetKit::Place::At({0, 20}, {ConfirmSize.x - 60, 60}),
                     "The stake you paid stays lost.", line);
    Engine::Button& stay =
        WidgetKit::Button(panel, "StayButton", WidgetKit::Place::At({-150, -110}, ConfirmButtonSize), "STAY");
    stay.OnClick().Subscribe(&handler, &PausePageHandler::HomeCancel);
    Engine::Button& leave =
        WidgetKit::Button(panel, "LeaveButton", WidgetKit::Place::At({150, -110}, ConfirmButtonSize), "LEAVE",
                          WidgetKit::SecondaryButton());
    leave.OnClick().Subscribe(&handler, &PausePageHandler::HomeBtnClick);
    confirm.SetActive(false);
    return confirm;
}

} // namespace

void BuildPausePage(Engine::Object& table, Engine::Object& pages, Engine::Object& services) {
    Engine::Object& handlerObject = services.AddChild("PauseHandler");
    auto& sound = handlerObject.AddComponent<Engine::AudioSource>();
    sound.SetClip(GameSounds().ButtonClick());
    auto& handler = handlerObject.AddComponent<PausePageHandler>();
    handler.btnSound = &sound;

    Engine::Button& pauseButton =
        WidgetKit::Button(table, "PauseButton", {{-18, -14}, PauseButtonSize, WidgetKit::TopRight}, {},
                          WidgetKit::IconButton(Pictures::Pause()));
    pauseButton.OnClick().Subscribe(&handler, &PausePageHandler::OpenPausePage);

    Engine::Object& page = WidgetKit::Group(pages, "PausePage", WidgetKit::Place::Fill());
    WidgetKit::Dimmer(page, "Dimmer");
    Engine::Object& panel =
        WidgetKit::Panel(page, "Panel", WidgetKit::Place::At({}, PanelSize), Pictures::DialogPanel())
            .GetObject();
    WidgetKit::Label(panel, "Title", WidgetKit::Place::At({0, 232}, {PanelSize.x - 80, 110}), "PAUSED",
                     WidgetKit::HeadingText(84));

    WidgetKit::TextStyle caption = WidgetKit::BodyText(34);
    caption.color = Palette::TextMuted;
    WidgetKit::Label(panel, "DifficultyCaption", WidgetKit::Place::At({0, 110}, {PanelSize.x - 80, 50}),
                     "DIFFICULTY", caption);
    Engine::Dropdown& difficulty =
        WidgetKit::Dropdown(panel, "Difficulty", WidgetKit::Place::At({0, 30}, {440, 96}), SpeedLabels(),
                            static_cast<int>(PlayerSettings::Speed()));
    PausePageHandler* target = &handler;
    difficulty.OnValueChanged().Subscribe(
        target,
        [target](int) {
            target->BtnSound();
            target->OnGameModeValueChange();
        },
        handlerObject.Handle());

    Engine::Button& resume = WidgetKit::Button(panel, "ResumeButton",
                                               WidgetKit::Place::At({-172, -190}, PageButtonSize), "RESUME");
    resume.OnClick().Subscribe(&handler, &PausePageHandler::ResumeClick);
    Engine::Button& home =
        WidgetKit::Button(panel, "HomeButton", WidgetKit::Place::At({172, -190}, PageButtonSize), "HOME",
                          WidgetKit::SecondaryButton());
    home.OnClick().Subscribe(&handler, &PausePageHandler::HomeAsk);
    handler.HomeConfirm = &AddHomeConfirm(page, handler);

    handler.MainObj = &page;
    handler.GameModeValue = &difficulty;
}

} // namespace Quendal::Content
