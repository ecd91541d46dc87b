#pragma once

#include "engine/objects/Component.h"
#include "engine/objects/Ref.h"
#include "engine/time/Routine.h"
#include "engine/time/RoutineHandle.h"
#include "engine/ui/Text.h"

#include <string>
#include <vector>

class LevelCompletePageHandler;

namespace Quendal::Code::Scripts {

// The result page's entrance: its title tells how the game went, the lines, the stake and the total
// count up one after the other while coins fly to the balance, and the page's buttons appear when
// the count ends. A tap anywhere on the page skips to the end.
class ResultCountUp : public Engine::Component {
public:
    static constexpr float LinesSeconds = 0.5f;
    static constexpr float StakeSeconds = 0.45f;
    static constexpr float TotalSeconds = 0.65f;
    static constexpr float CountSeconds = LinesSeconds + StakeSeconds + TotalSeconds;

    struct Result {
        int lines = 0;
        int stake = 0;
        int total = 0;
        int balanceBefore = 0;
        int balanceAfter = 0;
    };

    ResultCountUp();

    // Set by the scene: the counted texts (the handler's), the title and its two texts, the
    // balance, the coins that fly to it (at rest where they land), what shows when the count ends,
    // and the surface that takes a tap to skip.
    Engine::Ref<Engine::Text> bingosText;
    Engine::Ref<Engine::Text> coinsText;
    Engine::Ref<Engine::Text> totalText;
    Engine::Ref<Engine::Text> titleText;
    std::string winTitle;
    std::string consolingTitle;
    Engine::Ref<Engine::Text> balanceText;
    std::vector<Engine::ObjectRef> flyingCoins;
    Engine::ObjectRef coinsStart;
    std::vector<Engine::ObjectRef> shownAtEnd;
    Engine::ObjectRef skipSurface;

    void Play(const Result& result);
    // Shows what Play's first frame shows, without counting: the page, still hidden, is made
    // ready with the texts it will open with.
    void ShowStart(const Result& result);
    void Skip();
    bool Counting() const { return !_routine.Empty(); }

    void OnCreate() override;

private:
    Engine::Routine Count();
    void Show(float linesShare, float stakeShare, float totalShare);
    void Finish();

    Result _result;
    std::vector<Engine::Vec2> _coinEnds;
    Engine::RoutineHandle _routine;
};

} // namespace Quendal::Code::Scripts
