/*
 * Ties a switch to a stored option by name; the state is read from the option each time, never
 * kept here, so Show can be called after a change made elsewhere.
 */
#include "game/menu/OptionSwitch.h"

#include "game/gameflow/Required.h"
#include "game/progress/PlayerOptions.h"

using Quendal::Code::Infrastructure::Core::Required;
using Quendal::Code::Scripts::PlayerOptions;

namespace {

const PlayerOptions::Option& Find(const std::string& name) {
    return Required(PlayerOptions::Find(name), "The option " + name);
}

} // namespace

OptionSwitch::OptionSwitch() {
    Expose("Toggle", &OptionSwitch::Toggle);
    Expose("Show", &OptionSwitch::Show);
}

void OptionSwitch::OnCreate() {
    Show();
}

bool OptionSwitch::IsOn() const {
    // Any value but 0 is on, so Toggle turns a stored 5 into 0.
    return Find(option).get() != 0;
}

void OptionSwitch::Toggle() {
    Find(option).set(IsOn() ? 0 : 1);
    Show();
}

void OptionSwitch::Show() {
    const bool on = IsOn();
    if (Engine::Text* text = stateText.Get())
        text->SetText(on ? OnText : OffText);
    if (Engine::Image* image = face.Get())
        image->SetSprite(on ? onFace : offFace);
}
