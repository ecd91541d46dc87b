#pragma once

namespace Quendal::Code::Scripts {

// The player's own options, each under a key of its own and read from the store at every call.
class PlayerSettings {
public:
    // The spoken caller.
    static bool Voice();
    static void SetVoice(bool on);
    // The one-to-go markers and the glowing bingo button.
    static bool Hints();
    static void SetHints(bool on);
};

} // namespace Quendal::Code::Scripts
