/*
 * Stores large figures in the preferences, opens the statistics page of the menu scene and checks
 * that the width of each shown, non-empty text, measured in its own font size, stays within its
 * rectangle. SetUp stores the figures and builds the scene, and the test then runs the same check
 * twice: on the opened page and again with the reset question up. Both passes reach the page
 * through StatisticsPageHandler::Instance, which has to be set by the time SetUp ends.
 */
#include "content/menu/MenuScene.h"
#include "engine/objects/Object.h"
#include "engine/platform/Preferences.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/RenderFixture.h"
#include "engine/ui/InputSystem.h"
#include "engine/ui/Text.h"
#include "game/menu/StatisticsPageHandler.h"
#include "game/progress/PrefsKeys.h"

#include <SDL_ttf.h>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace Quendal::Tests {
namespace {

using Code::Scripts::PrefsKeys;

// The statistics page drawn on the smallest window, with figures as wide as a long-time player's.
// Set BINGO_SHOT_DIR to keep the frame as a PNG file.
class StatisticsPageLookTest : public Engine::Testing::RenderFixture {
protected:
    void SetUp() override {
        // Written before the scene is built, so whatever reads them from then on finds these
        // figures.
        const struct {
            std::string_view key;
            int value;
        } stored[] = {{PrefsKeys::StatsGamesPlayed, 12345},    {PrefsKeys::StatsGamesWithLine, 9876},
                      {PrefsKeys::StatsRows, 23456},           {PrefsKeys::StatsColumns, 19999},
                      {PrefsKeys::StatsDiagonals, 8000},       {PrefsKeys::StatsCorners, 4321},
                      {PrefsKeys::StatsBestLines, 52},         {PrefsKeys::StatsCoinsWon, 98765400},
                      {PrefsKeys::StatsCoinsStaked, 12345600}, {PrefsKeys::StatsLongestRun, 987},
                      {PrefsKeys::StatsFastestClaim, 4}};
        for (const auto& s : stored)
            Engine::Preferences::SetInt(s.key, s.value);
        Open(1280, 720);
        Build(&Content::MenuScene::Build);
        world->Step(1.0 / 60);
    }

    // Every shown text of the page is no wider than its place.
    static void ExpectTextsFit(Engine::FontLibrary& fonts) {
        std::vector<Engine::Text*> texts;
        StatisticsPageHandler::Instance->MainObj->GetComponentsInChildren(texts);
        // Keeps the loop from passing on an empty or nearly empty list. A failed ASSERT here
        // leaves only this helper, and the test goes on after the call.
        ASSERT_GT(texts.size(), 20u);
        for (const Engine::Text* text : texts) {
            // Texts hidden at this moment are left out; one that becomes active later is measured
            // by the next call.
            if (!text->GetObject().ActiveInHierarchy() || text->GetText().empty())
                continue;
            int width = 0;
            int height = 0;
            // Measures the text as a single line without drawing it; 0 means success, and the
            // height goes unused.
            ASSERT_EQ(TTF_SizeUTF8(fonts.Font(text->FontSize()), text->GetText().c_str(), &width, &height),
                      0);
            EXPECT_LE(static_cast<float>(width), text->GetObject().GetPlacement().RectSize().x)
                << width << " > " << text->GetObject().GetPlacement().RectSize().x << ": " << text->GetText()
                << " at " << text->GetObject().Name() << " in " << text->GetObject().Parent()->Name();
        }
    }
};

TEST_F(StatisticsPageLookTest, EveryFigureAndLabelFitsItsPlaceOnTheSmallestWindow) {
    Engine::FontLibrary fonts;
    ASSERT_TRUE(fonts.Available());
    StatisticsPageHandler::Instance->Open();
    // 40 steps of 1/60 s let about 0.67 s of game time pass before the page is drawn and measured.
    for (int i = 0; i < 40; ++i)
        world->Step(1.0 / 60);
    Draw();
    if (const char* directory = std::getenv("BINGO_SHOT_DIR")) {
        std::filesystem::create_directories(directory);
        EXPECT_TRUE(display->Screenshot(std::string(directory) + "/statistics-1280x720.png"));
    }

    ExpectTextsFit(fonts);
    // And the question before a reset.
    StatisticsPageHandler::Instance->ResetAsk();
    world->Step(1.0 / 60);
    ASSERT_TRUE(StatisticsPageHandler::Instance->Asking());
    ExpectTextsFit(fonts);
}

} // namespace
} // namespace Quendal::Tests
