#pragma once

namespace Quendal::Code::Scripts {

// Which game the next game scene plays. A number typed on the setup page (or "the same game" on the
// result page) is kept under "NextGameNumber" until a game takes it; otherwise every game draws a
// new number from the engine's shared generator, so `--seed` still replays a whole session.
class GameNumbers {
public:
    // The number waiting for the next game, or 0 for a new one.
    static int Next();
    static void SetNext(int gameNumber);
    static void ClearNext();
    // The next game's number: the one waiting (which is then used up) or a new one.
    static int TakeNext();
    static bool IsValid(int gameNumber);
};

} // namespace Quendal::Code::Scripts
