#pragma once

#include "engine/objects/Component.h"
#include "engine/objects/Ref.h"
#include "engine/ui/Text.h"
#include "game/menu/BarChartView.h"

#include <string>

// How the player has been doing: games, lines by kind, bests and coins, with a reset that asks first.
class StatisticsPageHandler : public Engine::Component {
public:
    static inline Engine::Ref<StatisticsPageHandler> Instance;

    StatisticsPageHandler();

    // Set by the scene.
    Engine::ObjectRef MainObj;
    // The question before the statistics are cleared.
    Engine::ObjectRef ResetConfirm;
    Engine::Ref<Engine::Text> gamesPlayedText;
    Engine::Ref<Engine::Text> gamesWithLineText;
    // The games with a line as a share of all games.
    Engine::Ref<Engine::Text> lineShareText;
    Engine::Ref<Engine::Text> bestLinesText;
    Engine::Ref<Engine::Text> longestRunText;
    Engine::Ref<Engine::Text> fastestClaimText;
    // The words under the counts, singular for 1.
    Engine::Ref<Engine::Text> gamesPlayedUnit;
    Engine::Ref<Engine::Text> bestLinesUnit;
    Engine::Ref<Engine::Text> longestRunUnit;
    // Rows, columns, diagonals and corners.
    Engine::Ref<Quendal::Code::Scripts::BarChartView> linesChart;
    // Coins won and coins staked.
    Engine::Ref<Quendal::Code::Scripts::BarChartView> coinsChart;

    void Open();
    void Close();
    void BackBtnClick();
    void ResetAsk();
    void ResetCancel();
    void ResetConfirmed();
    bool Asking() const;

    void OnCreate() override;

    // "-" before any claim has won.
    static std::string FastestClaimText(int balls);
    static std::string LineShareText(int gamesWithLine, int gamesPlayed);
    // "GAME" for 1, "GAMES" otherwise; `rest` follows either.
    static std::string Units(int count, const std::string& one, const std::string& rest = "");

private:
    void Refresh();
};
