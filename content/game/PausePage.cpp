/*
 * Builds the pause button on the table and the page it opens among the pages, and joins both to
 * one handler under the services. The handler is made first because each button and the drop-down
 * subscribe to it as they are built. It then receives the page, the drop-down and the leave
 * question, which it needs to act on those events. Leaving takes two steps: HOME only asks, and
 * the question's own button goes through with it.
 */
#include "content/game/PausePage.h"

#include "content/art/Palette.h"
#include "content/art/Pictures.h"
#include "content/art/QuestionPanel.h"
#include "content/art/SpeedLabels.h"
#include "content/art/WidgetKit.h"
#include "content/game/GameSounds.h"
#include "engine/audio/AudioSource.h"
#include "engine/objects/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/ShownLater.h"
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
// Two of these stand at x = -172 and 172, so they span -322 to -22 and 22 to 322, leaving a gap of
// 44 inside the 780-wide panel.
constexpr Vec2 PageButtonSize{300, 110};

// In the order of the game modes: the drop-down's index is the mode.
// Over the pause page: HOME asks before the game and its stake are given up.
Engine::Object& AddHomeConfirm(Engine::Object& page, PausePageHandler& handler) {
    // The strings are the title and the message, then the object name and label of the button that
    // stays, then those of the button that leaves.
    const QuestionPanel::Parts question = QuestionPanel::Build(
        page, "HomeConfirm",
        {"LEAVE THE GAME?", "The stake you paid stays lost.", "StayButton", "STAY", "LeaveButton", "LEAVE"});
    question.keep.OnClick().Subscribe(&handler, &PausePageHandler::HomeCancel);
    question.confirm.OnClick().Subscribe(&handler, &PausePageHandler::HomeBtnClick);
    return question.root;
}

} // namespace

void BuildPausePage(Engine::Object& table, Engine::Object& pages, Engine::Object& services) {
    // The handler lives apart from the page, so hiding the page does not switch off the handler or
    // its sound.
    Engine::Object& handlerObject = services.AddChild("PauseHandler");
    auto& sound = handlerObject.AddComponent<Engine::AudioSource>();
    sound.SetClip(GameSounds().ButtonClick());
    auto& handler = handlerObject.AddComponent<PausePageHandler>();
    handler.btnSound = &sound;

    // The button goes under the table, not the page, and GameScene looks it up there by this name
    // to mirror it for left-handed players. Keep the two names the same.
    Engine::Button& pauseButton =
        WidgetKit::Button(table, "PauseButton", {{-18, -14}, PauseButtonSize, WidgetKit::TopRight}, {},
                          WidgetKit::IconButton(Pictures::Pause()));
    pauseButton.OnClick().Subscribe(&handler, &PausePageHandler::OpenPausePage);

    Engine::Object& page = WidgetKit::Group(pages, "PausePage", WidgetKit::Place::Fill());
    // Made while the game plays, so a pause shows at once.
    page.AddComponent<Engine::ShownLater>();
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
    // The stored speed is used directly as the starting index, so the labels must keep the order
    // of the speed values.
    Engine::Dropdown& difficulty =
        WidgetKit::Dropdown(panel, "Difficulty", WidgetKit::Place::At({0, 30}, {440, 96}), SpeedLabels(),
                            static_cast<int>(PlayerSettings::Speed()));
    PausePageHandler* target = &handler;
    // The new index is ignored here because the handler takes no argument; it holds the drop-down
    // itself as GameModeValue, set below.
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
    // Added to the page after the panel, so the question is drawn over it.
    handler.HomeConfirm = &AddHomeConfirm(page, handler);

    handler.MainObj = &page;
    handler.GameModeValue = &difficulty;
}

} // namespace Quendal::Content
