#pragma once

#include "engine/objects/Component.h"
#include "engine/objects/Ref.h"
#include "engine/ui/Text.h"
#include "game/gameflow/ResultCountUp.h"

#include <string>

// The result page of the game scene: shows the completed lines, the stake and the total, and pays.
class LevelCompletePageHandler : public Engine::Component {
public:
    static inline Engine::Ref<LevelCompletePageHandler> Instance;

    LevelCompletePageHandler();

    // Set by the scene.
    Engine::ObjectRef MainObj;
    Engine::Ref<Engine::Text> rewardcoins;
    Engine::Ref<Engine::Text> totalcoins;
    Engine::Ref<Engine::Text> bingosText;
    // Optional: counts the page's numbers up as it opens.
    Engine::Ref<Quendal::Code::Scripts::ResultCountUp> countUp;

    // The page's lines for a number of lines, a stake and a total.
    static std::string BingosLine(int lines);
    static std::string CoinsLine(int coins);
    static std::string TotalLine(int coins);
    // "GAME No. " and the game's number, to play it again or share it.
    Engine::Ref<Engine::Text> gameNumberText;

    void OnCreate() override;

    // The game's end nears: the page is made ready from now on, with the texts it would open with
    // now, so it opens without a stutter. Until then nothing of it is held.
    void ExpectOpen();
    void Open();
    void Close();
    void Continue();
    // Continue, with this game's number waiting for the next game.
    void SameGame();

    static std::string GameNumberText(int gameNumber);

    int BingoReward() const { return bingoreward; }
    bool Paid() const { return _paid; }

private:
    // What the page counts up to for these lines, the balance as it stands after the stake.
    Quendal::Code::Scripts::ResultCountUp::Result Prospect(int totalBingos) const;

    int bingoreward = 0;
    // A game pays once, however often the page is asked for.
    bool _paid = false;
};
