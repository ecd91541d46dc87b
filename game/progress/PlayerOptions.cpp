/*
 * Ties each option's name to its kind and to the PlayerSettings functions that read and write it,
 * all as int. A caller looks an entry up with Find, turns the player's text into a number with
 * Parse and hands that number to the entry's set. The range check belongs to Parse: the speed
 * entry's set casts the int it gets straight to Speeds.
 */
#include "game/progress/PlayerOptions.h"

#include "game/progress/PlayerSettings.h"

#include <array>
#include <charconv>

namespace Quendal::Code::Scripts {

namespace {

using Speeds = PlayerSettings::Speeds;

// Get and Set are template arguments, so the lambdas capture nothing and can convert to the plain
// function pointers an Option holds.
template <bool (*Get)(), void (*Set)(bool)> PlayerOptions::Option Switch(std::string_view name) {
    return {name, PlayerOptions::Kind::Switch, [] { return Get() ? 1 : 0; }, [](int on) { Set(on != 0); }};
}

const std::array<PlayerOptions::Option, 10>& Table() {
    // Built on the first call and kept until the program ends, so the span from All and the
    // pointers from Find stay valid. A new option also needs the size raised here and in the
    // return type.
    static const std::array<PlayerOptions::Option, 10> options = {
        PlayerOptions::Option{"volume", PlayerOptions::Kind::Percent, PlayerSettings::Volume,
                              PlayerSettings::SetVolume},
        Switch<PlayerSettings::Effects, PlayerSettings::SetEffects>("effects"),
        Switch<PlayerSettings::Voice, PlayerSettings::SetVoice>("voice"),
        Switch<PlayerSettings::AutoDaub, PlayerSettings::SetAutoDaub>("autoDaub"),
        Switch<PlayerSettings::Hints, PlayerSettings::SetHints>("hints"),
        Switch<PlayerSettings::ColourBlind, PlayerSettings::SetColourBlind>("colourBlind"),
        Switch<PlayerSettings::LargeNumbers, PlayerSettings::SetLargeNumbers>("largeNumbers"),
        PlayerOptions::Option{"speed", PlayerOptions::Kind::Speed,
                              [] { return static_cast<int>(PlayerSettings::Speed()); },
                              [](int speed) { PlayerSettings::SetSpeed(static_cast<Speeds>(speed)); }},
        Switch<PlayerSettings::Haptics, PlayerSettings::SetHaptics>("haptics"),
        Switch<PlayerSettings::LeftHanded, PlayerSettings::SetLeftHanded>("leftHanded"),
    };
    return options;
}

std::optional<int> Whole(std::string_view text, int low, int high) {
    int value = 0;
    // from_chars stops at the first character that does not fit, so `end` must reach the end of
    // the text: "50" gives 50, while "50%", "+50" and " 50" give nothing. A number too large for
    // int arrives as an error.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < low ||
        value > high)
        return std::nullopt;
    return value;
}

} // namespace

std::span<const PlayerOptions::Option> PlayerOptions::All() {
    return Table();
}

const PlayerOptions::Option* PlayerOptions::Find(std::string_view name) {
    for (const Option& option : Table())
        if (option.name == name)
            return &option;
    return nullptr;
}

std::optional<int> PlayerOptions::Parse(const Option& option, std::string_view text) {
    switch (option.kind) {
    case Kind::Switch:
        // Case matters: "On" matches no word and then fails as a number.
        if (text == "on" || text == "true")
            return 1;
        if (text == "off" || text == "false")
            return 0;
        return Whole(text, 0, 1);
    case Kind::Percent:
        return Whole(text, 0, PlayerSettings::MaxVolume);
    case Kind::Speed:
        // Names are compared with SpeedName, so its spelling is the accepted one: "Expert" and "2"
        // both give 2, "expert" gives nothing.
        for (const Speeds speed : {Speeds::Easy, Speeds::Medium, Speeds::Expert})
            if (text == PlayerSettings::SpeedName(speed))
                return static_cast<int>(speed);
        return Whole(text, static_cast<int>(Speeds::Easy), static_cast<int>(Speeds::Expert));
    }
    return std::nullopt;
}

std::string PlayerOptions::Usage(const Option& option) {
    switch (option.kind) {
    case Kind::Switch:
        return "on, off, true, false, 1 or 0";
    case Kind::Percent:
        // The 100 is written out here while Parse uses MaxVolume, so the two have to change
        // together.
        return "a whole number from 0 to 100";
    case Kind::Speed:
        break;
    }
    return "Easy, Medium, Expert or 0 to 2";
}

} // namespace Quendal::Code::Scripts
