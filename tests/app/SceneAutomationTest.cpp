/*
 * Loads the registered scenes into a world, steps them by script commands or by a bot, and checks
 * the state that the snapshot shows. Scripts go through Run, which parses them and executes them
 * on the fixture's world; the bot is hooked in as the world's input phase and taps while a script
 * waits. The bot tests work out from the called balls and the card numbers which marks there must
 * be, and compare them with the game's own state. The number of cards is a stored preference and
 * has to be set before the load that deals them.
 */
#include "app/Autoplay.h"
#include "app/ScriptParser.h"
#include "app/ScriptRunner.h"
#include "app/Snapshot.h"
#include "content/SceneCatalog.h"
#include "engine/objects/Component.h"
#include "engine/objects/World.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/InputSystem.h"
#include "support/LogCapture.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace Quendal::App {
namespace {

// The real menu and game scenes, driven as the automation drives them.
class SceneAutomationTest : public ::testing::Test {
protected:
    void SetUp() override {
        Content::RegisterScenes(world);
        // Input state is reached through static calls and is not held by the fixture's world, so
        // it is reset at each load to keep input from the last scene or test out of the new one.
        world.SetSceneLoadedHook([] { Engine::InputSystem::Reset(); });
    }

    std::string Run(const std::string& text) {
        const auto script = ScriptParser::Parse(text);
        if (script.error)
            return "parse: " + script.error->message;
        const auto error = runner.RunAll(script.commands);
        return error ? "line " + std::to_string(error->line) + ": " + error->message : "";
    }

    // The first component of that class decides, and later ones are not asked. A class with no
    // component in the world gives false just as a missing operation does, so the scene must be
    // loaded, and parts that appear late must be there, before asking.
    bool Callable(const std::string& className, const std::string& operation) const {
        for (const Engine::Component* component : world.Components())
            if (component && component->ClassName() == className)
                return component->HasOperation(operation);
        return false;
    }

    // Members are built in this order and destroyed in reverse: the log capture is there before
    // the world and outlasts it, and the world and the stream outlive the runner that is given
    // them.
    Engine::Testing::LogCapture log;
    Engine::World world;
    std::ostringstream out;
    ScriptRunner runner{world, nullptr, out};
};

// What the scenes' buttons, controls and animations invoke by name must be reachable by `call`.
TEST_F(SceneAutomationTest, EveryOperationThePagesButtonsInvokeIsCallable) {
    const std::vector<std::pair<std::string, std::string>> menu{
        {"MenuPageHandler", "PlayBtnClick"},        {"MenuPageHandler", "StoreBtnClick"},
        {"MenuPageHandler", "ThemesBtnClick"},      {"MenuPageHandler", "SettingsBtnClick"},
        {"MenuPageHandler", "AchivementsBtnClick"}, {"PlayersPageHandler", "OpenGameScene"},
        {"PlayersPageHandler", "PlayGame"},         {"PlayersPageHandler", "SetBetVal"},
        {"PlayersPageHandler", "BackBtnClick"},     {"PlayersPageHandler", "StoreBtnClick"},
        {"StorePageHandler", "BackBtnClick"},       {"StorePageHandler", "InAppCoins"},
        {"ThemesPageHandler", "SelectTheme"},       {"ThemesPageHandler", "BuyThemes"},
        {"ThemesPageHandler", "BackBtnClick"},      {"ThemesPageHandler", "StoreBtnClick"},
        {"SettingsPageHandler", "SwitchSound"},     {"SettingsPageHandler", "Privacy"},
        {"SettingsPageHandler", "BackBtnClick"},    {"SettingsPageHandler", "StoreBtnClick"},
        {"AchivementPageHandler", "GetCoins"},      {"AchivementPageHandler", "WatchVideoToGetCoins"},
        {"AchivementPageHandler", "BackBtnClick"},  {"AchivementPageHandler", "StoreBtnClick"}};
    ASSERT_TRUE(world.LoadSceneNow(0));
    for (const auto& [className, operation] : menu)
        EXPECT_TRUE(Callable(className, operation)) << className << "." << operation;

    const std::vector<std::pair<std::string, std::string>> game{
        {"ReadySteadyGoView", "OnGo"},           {"PausePageHandler", "OpenPausePage"},
        {"PausePageHandler", "ResumeClick"},     {"PausePageHandler", "OnGameModeValueChange"},
        {"PausePageHandler", "HomeBtnClick"},    {"LevelCompletePageHandler", "Close"},
        {"LevelCompletePageHandler", "Continue"}};
    // The count-in comes to life when it is first shown, after the cards are dealt.
    Engine::Preferences::SetInt("NumberOfCards", 1);
    ASSERT_TRUE(world.LoadSceneNow(1));
    // The wait fails after 5 seconds. Without it the count-in's operations could be looked up
    // before its component exists.
    ASSERT_EQ(Run("until /game/countIn == true 5\n"), "");
    for (const auto& [className, operation] : game)
        EXPECT_TRUE(Callable(className, operation)) << className << "." << operation;
}

TEST_F(SceneAutomationTest, CallsReachThePagesAsTheirButtonsDo) {
    ASSERT_TRUE(world.LoadSceneNow(0));
    // The amounts belong together: three cards show a bet of 300, and 700 coins are left once the
    // game starts, which fits a balance of 1000. The frame after PlayGame lets the scene change
    // happen; the pause checks have no frame between, so those calls must take effect at once.
    EXPECT_EQ(Run("frames 1\n"
                  "call PlayersPageHandler.OpenGameScene 3\n"
                  "expect /menu/pages/setup == true\n"
                  "expect /prefs/NumberOfCards == 3\n"
                  "expect /menu/setup/highlighted == 3\n"
                  "expect /menu/setup/betText == \"BET :300\"\n"
                  "call PlayersPageHandler.PlayGame\n"
                  "frames 1\n"
                  "expect /scene/index == 1\n"
                  "expect /prefs/Coins == 700\n"
                  "call PausePageHandler.OpenPausePage\n"
                  "expect /game/paused == true\n"
                  "expect /time/timeScale == 0\n"
                  "call PausePageHandler.ResumeClick\n"
                  "expect /time/timeScale == 1\n"),
              "");
}

// Every object shows once in the snapshot, under the path that finds it again.
TEST_F(SceneAutomationTest, EverySnapshotPathFindsItsObject) {
    for (int scene : {0, 1}) {
        ASSERT_TRUE(world.LoadSceneNow(scene));
        world.Step(ScriptRunner::StepSeconds);
        const auto objects = Snapshot::Take(world, "objects")["objects"];
        // An almost empty list would let the loop below pass while proving little.
        ASSERT_GT(objects.size(), 50u);
        for (const auto& object : objects) {
            const std::string path = object["path"];
            const Engine::Object* found = Snapshot::Find(world, path);
            ASSERT_NE(found, nullptr) << path;
            // Going from path to object and back must give the same text; a path that led to some
            // other object would come back as that object's path.
            EXPECT_EQ(Snapshot::PathOf(*found), path);
        }
    }
}

TEST_F(SceneAutomationTest, TheBotPlaysTheCardsOfEachNewGame) {
    // The bot keeps the cards it found until components come or go: a new game's cards are new.
    Autoplay bot(world);
    // The bot plays whenever a script steps the world. The lambda refers to this local bot, so all
    // stepping has to happen inside the test body.
    world.SetInputPhase([&bot] { bot.Tick(); });
    Engine::Preferences::SetInt("NumberOfCards", 2);
    ASSERT_TRUE(world.LoadSceneNow(1));
    // Moves count down, so this plays the start of a two-card game and gives the bot old cards to
    // hold before the next load replaces them.
    ASSERT_EQ(Run("until /game/moves == 36 300\n"), "");
    Engine::Preferences::SetInt("NumberOfCards", 3);
    ASSERT_TRUE(world.LoadSceneNow(1));
    // The first few balls miss all three cards about once in a hundred games, which would prove
    // nothing: the balls are called until one is on a card, and the bot is given time to tap it.
    int onCards = 0;
    // If no card has a called number at 36 moves left, the next pass waits for 35, and so on; the
    // first pass that finds one is the last.
    for (int moves = 36; onCards == 0 && moves > 0; --moves) {
        ASSERT_EQ(Run("until /game/moves == " + std::to_string(moves) + " 300\nframes 60\n"), "");
        const auto game = Snapshot::Take(world, "game")["game"];
        const auto& called = game["called"];
        ASSERT_EQ(game["cards"].size(), 3u);
        for (const auto& card : game["cards"]) {
            for (int row = 0; row < 5; ++row) {
                for (int column = 0; column < 5; ++column) {
                    const int number = card["numbers"][row][column];
                    if (std::find(called.begin(), called.end(), number) == called.end())
                        continue;
                    // A mark of -1 is an unmarked cell, so any other value shows that the bot
                    // tapped this new card.
                    EXPECT_NE(card["marked"][row][column], -1) << number;
                    ++onCards;
                }
            }
        }
    }
    EXPECT_GT(onCards, 0) << "a called number is on the new cards";
}

TEST_F(SceneAutomationTest, TheBotMarksEveryCalledNumberAndClaimsOnlyNewLines) {
    Autoplay bot(world);
    world.SetInputPhase([&bot] { bot.Tick(); });
    Engine::Preferences::SetInt("NumberOfCards", 4);
    ASSERT_TRUE(world.LoadSceneNow(1));
    ASSERT_EQ(Run("until /game/result/open == true 300\n"), "");
    const auto game = Snapshot::Take(world, "game")["game"];
    const auto& called = game["called"];
    ASSERT_EQ(called.size(), 40u);
    int completeLines = 0;
    for (const auto& card : game["cards"]) {
        // The line count runs on over all cards, so the value before this card is kept to tell
        // whether the card itself added any.
        const int linesBefore = completeLines;
        for (int row = 0; row < 5; ++row) {
            for (int column = 0; column < 5; ++column) {
                const int number = card["numbers"][row][column];
                const bool wasCalled = std::find(called.begin(), called.end(), number) != called.end();
                // Every called number is marked, and nothing else: marks are the bot's taps.
                EXPECT_EQ(card["marked"][row][column] != -1, wasCalled) << number;
            }
        }
        const auto marked = [&card](int row, int column) { return card["marked"][row][column] != -1; };
        // Pass i checks row i and column i together, with j running along both.
        for (int i = 0; i < 5; ++i) {
            bool rowDone = true, columnDone = true;
            for (int j = 0; j < 5; ++j) {
                rowDone = rowDone && marked(i, j);
                columnDone = columnDone && marked(j, i);
            }
            // A bool adds as 0 or 1, so a pass with both its row and its column full adds 2.
            completeLines += rowDone + columnDone;
        }
        bool diagonal = true, antiDiagonal = true;
        for (int i = 0; i < 5; ++i) {
            diagonal = diagonal && marked(i, i);
            // The second diagonal is (0,4), (1,3), (2,2), (3,1), (4,0).
            antiDiagonal = antiDiagonal && marked(i, 4 - i);
        }
        // The four corners together count as one line, which makes at most 5 + 5 + 2 + 1 = 13
        // lines on a card.
        completeLines +=
            diagonal + antiDiagonal + (marked(0, 0) && marked(0, 4) && marked(4, 0) && marked(4, 4));
        // Marks are only ever called numbers, so a card with a line was claimed and won; one
        // without was never claimed.
        EXPECT_EQ(card["isWinBingo"].get<bool>(), completeLines > linesBefore);
    }
    // The total counts lines, not cards: a card with two full rows adds 2 here but sets its win
    // flag just once.
    EXPECT_EQ(game["totalBingos"], completeLines);
    // Other logged errors are let through; only those that mention an exception fail the test.
    for (const std::string& line : log.Errors())
        EXPECT_EQ(line.find("Exception"), std::string::npos) << line;
}

} // namespace
} // namespace Quendal::App
