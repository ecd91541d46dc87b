/*
 * Builds the settings page: a sound row with a mute button and volume slider, two columns of
 * option switches, and a privacy button. The switches come from a table, and the layout constants
 * are computed from its length. BuildSwitch turns each entry into a row whose button carries an
 * OptionSwitch component, and adds that component to the settings handler's list. Build stores the
 * remaining widgets and pictures in the same handler and binds the clicks to it.
 */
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
#include "engine/ui/Slider.h"
#include "game/menu/OptionSwitch.h"
#include "game/menu/SettingsPageHandler.h"
#include "game/progress/PlayerSettings.h"

#include <iterator>
#include <string>

namespace Quendal::Content {

using Place = WidgetKit::Place;

namespace {

// The entry's position in the table matters as well: it decides the column and the line of the
// row.
struct SwitchRow {
    const char* name;   // the row's object, for automation
    const char* option; // as PlayerOptions knows it
    const char* label;
};

// Two columns, in the order a player looks for them: sound first, then play, then access.
constexpr SwitchRow Switches[] = {
    {"EffectsRow", "effects", "EFFECTS"},
    {"VoiceRow", "voice", "VOICE"},
    {"AutoDaubRow", "autoDaub", "AUTO-DAUB"},
    {"HintsRow", "hints", "HINTS"},
    {"ColourBlindRow", "colourBlind", "COLOUR-BLIND"},
    {"LargeNumbersRow", "largeNumbers", "LARGE NUMBERS"},
    {"HapticsRow", "haptics", "VIBRATION"},
    {"LeftHandedRow", "leftHanded", "LEFT-HANDED"},
};

// With centres at 400 either side, the columns run from -780 to -20 and from 20 to 780, matching
// the 1560 wide sound row above them.
constexpr Engine::Vec2 RowSize{760, 96};
// The rows share the band between the sound row and the privacy button, centred in it; three a column
// stand well apart, four closer.
constexpr int RowsPerColumn = (static_cast<int>(std::size(Switches)) + 1) / 2;
// The count per column is rounded up, so an odd number of switches still gets a line for the last
// one. Eight make four lines, hence 116, which leaves 20 between rows 96 high.
constexpr float RowStep = RowsPerColumn > 3 ? 116 : 150;
// Puts the middle of the column at -50. Four lines start at -50 + 116 * 3 / 2 = 124 and end at
// -224, so they stay below the sound row, which ends at 196, and above the privacy button, which
// starts at -304.
constexpr float RowTop = -50 + RowStep * static_cast<float>(RowsPerColumn - 1) / 2;
constexpr float ColumnX = 400;

WidgetKit::TextStyle RowLabel() {
    WidgetKit::TextStyle label = WidgetKit::HeadingText(40);
    label.align = Engine::TextAlign::Left;
    return label;
}

// Shared by the sound row and the switches. It makes just the card and its label; the caller adds
// controls to the returned object.
Engine::Object& Row(Engine::Object& panel, const char* name, Engine::Vec2 position, Engine::Vec2 size,
                    const char* text) {
    Engine::Image& row = WidgetKit::Panel(panel, name, Place::At(position, size), Pictures::CardPanel());
    WidgetKit::Label(row.GetObject(), "Label", Place::At({40, 0}, {440, 80}, WidgetKit::Left), text,
                     RowLabel());
    return row.GetObject();
}

// Fills line by line, left then right: even indices go left and index / 2 is the line. Index 5
// lands at x 400, y 124 - 2 * 116 = -108.
void BuildSwitch(Engine::Object& panel, SettingsPageHandler& settings, const SwitchRow& row, int index) {
    const float x = index % 2 == 0 ? -ColumnX : ColumnX;
    const float y = RowTop - RowStep * static_cast<float>(index / 2);
    Engine::Object& rowObject = Row(panel, row.name, {x, y}, RowSize, row.label);
    WidgetKit::ButtonStyle style = WidgetKit::PrimaryButton();
    style.label = WidgetKit::LightText(38);
    Engine::Button& button =
        WidgetKit::Button(rowObject, "Switch", Place::At({-24, 0}, {190, 76}, WidgetKit::Right), "ON", style);
    // Lives on the button's own object, so the click target and the button belong together. It
    // needs its option, text, face image and both pictures set here before it can be used.
    auto& optionSwitch = button.GetObject().AddComponent<OptionSwitch>();
    optionSwitch.option = row.option;
    optionSwitch.stateText = WidgetKit::ButtonLabel(button);
    optionSwitch.face = button.GetObject().GetComponent<Engine::Image>();
    optionSwitch.onFace = Pictures::ButtonFace(Palette::Primary);
    optionSwitch.offFace = Pictures::ButtonFace(Palette::Disabled);
    button.OnClick().Subscribe(&optionSwitch, &OptionSwitch::Toggle);
    settings.switches.push_back(&optionSwitch);
}

} // namespace

// Needs the handlers to exist already, and the frame before any row, since the rows hang on the
// frame's panel.
void SettingsPage::Build(Engine::Scene& scene, const MenuHandlers& handlers) {
    SettingsPageHandler& settings = handlers.settings;
    Engine::Object& page = scene.AddRoot("SettingsPage");
    settings.MainObj = &page;
    const PageFrame::Parts frame = PageFrame::Build(page, "SETTINGS", {1720, 900}, true, handlers.store);
    frame.back.OnClick().Subscribe(&settings, &SettingsPageHandler::BackBtnClick);
    frame.store->OnClick().Subscribe(&settings, &SettingsPageHandler::StoreBtnClick);

    Engine::Object& soundRow = Row(frame.panel, "SoundRow", {0, 250}, {1560, 108}, "SOUND");
    Engine::Button& sound =
        WidgetKit::Button(soundRow, "SoundButton", Place::At({260, 0}, {96, 96}, WidgetKit::Left), "",
                          WidgetKit::IconButton(Pictures::SpeakerOn()));
    sound.OnClick().Subscribe(&settings, &SettingsPageHandler::SwitchSound);
    // Looks the icon up by name, so it depends on the icon button having a child called Icon that
    // carries an Image.
    settings.soundstatus = sound.GetObject().Find("Icon")->GetComponent<Engine::Image>();
    settings.soundOn = Pictures::SpeakerOn();
    settings.soundOff = Pictures::SpeakerOff();

    // Runs from 0 to MaxVolume in the setting's own units and starts full. That starting value is
    // given before anything subscribes, so it cannot call the handler while volumeSlider is still
    // unset.
    Engine::Slider& volume =
        WidgetKit::Slider(soundRow, "VolumeSlider", Place::At({120, 0}, {820, 60}), 0,
                          static_cast<float>(Code::Scripts::PlayerSettings::MaxVolume),
                          static_cast<float>(Code::Scripts::PlayerSettings::MaxVolume), true);
    // The event passes the new value but OnVolumeChange takes none, so a lambda drops it. The
    // captured reference is to the handler component, not to a local of this method, and so
    // outlives the call.
    volume.OnValueChanged().Subscribe(
        &settings, [&settings](float) { settings.OnVolumeChange(); }, settings.GetObject().Handle());
    settings.volumeSlider = &volume;
    settings.volumeText =
        &WidgetKit::Label(soundRow, "VolumeText", Place::At({-40, 0}, {180, 80}, WidgetKit::Right), "100 %",
                          WidgetKit::HeadingText(44));

    // Counts along with the table, because BuildSwitch derives the position of a row from its
    // index.
    int index = 0;
    for (const SwitchRow& row : Switches)
        BuildSwitch(frame.panel, settings, row, index++);

    // Its centre at -352 is a fixed number, not derived from the rows: more lines of switches
    // would need this and the row constants checked together.
    WidgetKit::ButtonStyle privacy = WidgetKit::SecondaryButton();
    privacy.label = WidgetKit::LightText(40);
    WidgetKit::Button(frame.panel, "PrivacyButton", Place::At({0, -352}, {520, 96}), "PRIVACY POLICY",
                      privacy)
        .OnClick()
        .Subscribe(&settings, &SettingsPageHandler::Privacy);
}

} // namespace Quendal::Content
