/*
 * Two groups of tests share this file. The first loads the whole fixture scene and checks what the
 * game manager does at the start and with each ball: moves text, calling period, log line and the
 * background chosen by the stored "Theme", with theme 0 as the fallback. The second checks
 * RandomBackgroundView in a small scene of its own, where the picture is chosen during the load
 * itself and no frame is run.
 */
#include "game/gameflow/GameManager.h"

#include "engine/core/Random.h"
#include "engine/objects/Scene.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Image.h"
#include "game/gameflow/GameHalfFixture.h"
#include "game/gameflow/RandomBackgroundView.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace Quendal::Tests {
namespace {

using Code::Scripts::GameManager;
using Code::Scripts::RandomBackgroundView;
using Code::Scripts::UIHandler;

class GameManagerTest : public GameHalfFixture {};

TEST_F(GameManagerTest, TheFirstFrameShowsTheMovesTakesThePeriodAndLogsTheAllowance) {
    moves = 30;
    mode = GameManager::GameModes::Expert;
    LogCapture log;
    Load();
    EXPECT_EQ(GameManager::Instance.Get(), gameManager);
    EXPECT_EQ(UIHandler::Instance.Get(), uiHandler);
    EXPECT_EQ(gameManager->TotalBingos, 0);
    EXPECT_EQ(movesText->GetText(), "30");
    // Expert is mode 2 and takes the third speed of the fixture's list, 2.0.
    EXPECT_EQ(controller->_ballGenerationFrequency, 2.0f);
    EXPECT_EQ(log.Count(Engine::LogLevel::Info, "----- GameManager TotalMoves=30"), 1);
}

TEST_F(GameManagerTest, TheMovesTextCountsDownWithEachBall) {
    moves = 30;
    Load();
    StartCalling();
    // The first ball is out by 1.15 s after Go, which takes 30 to 29. The medium period of 3 s
    // brings the second by 4.15 s.
    Step(1.15);
    EXPECT_EQ(movesText->GetText(), "29");
    EXPECT_EQ(gameManager->TotalMoves(), 29);
    Step(3.0);
    EXPECT_EQ(movesText->GetText(), "28");
}

TEST_F(GameManagerTest, TheStoredThemePicksTheBackground) {
    const struct {
        std::optional<int> stored;
        // The row without a stored value must come first, since the key stays set once a later row
        // has written it.
        int shown;
    } table[] = {{std::nullopt, 0}, {0, 0}, {2, 2}, {3, 3}};
    for (const auto& row : table) {
        SCOPED_TRACE(row.stored.value_or(-100));
        if (row.stored)
            Engine::Preferences::SetInt("Theme", *row.stored);
        LogCapture log;
        Load();
        EXPECT_EQ(background->GetSprite(), backgrounds[static_cast<std::size_t>(row.shown)]);
        EXPECT_EQ(CountContaining(log, Engine::LogLevel::Error, "No background for theme"), 0);
    }
}

// A damaged store can hold any number: the table still gets a background, and the log says why.
TEST_F(GameManagerTest, AThemeWithoutAPictureShowsThemeZeroAndLogsAnError) {
    // The fixture gives four pictures, 0 to 3, so -1 and 4 are the nearest values outside on
    // either side.
    for (const int stored : {-1, 4, 1000}) {
        SCOPED_TRACE(stored);
        Engine::Preferences::SetInt("Theme", stored);
        LogCapture log;
        Load();
        EXPECT_EQ(background->GetSprite(), backgrounds[0]);
        EXPECT_EQ(log.Count(Engine::LogLevel::Error,
                            "No background for theme " + std::to_string(stored) + "; showing theme 0"),
                  1);
        // The moves text is still filled in, so the bad theme did not cut the manager's start
        // short.
        EXPECT_EQ(movesText->GetText(), "40");
    }
}

TEST_F(GameManagerTest, NoBackgroundPicturesAtAllLeaveTheImageAsItWas) {
    themes = 0;
    LogCapture log;
    Load();
    // The fixture never gives the image a sprite, so "as it was" means empty.
    EXPECT_FALSE(background->GetSprite());
    EXPECT_EQ(CountContaining(log, Engine::LogLevel::Error, "No background pictures"), 1);
}

class RandomBackgroundViewTest : public ::testing::Test {
protected:
    // A scene with one object carrying the view and, when asked, an image that starts on `initial`.
    Engine::Image* Load(std::vector<Engine::Sprite> pictures, bool withImage) {
        Engine::Image* image = nullptr;
        // Capturing by reference works because the builder runs inside the LoadSceneNow call
        // below, while the locals are alive. Scene 1 must not be loaded again except through this
        // helper, which registers a new builder each time.
        world.RegisterScene(1, "Random", [&](Engine::Scene& scene) {
            Engine::Object& object = scene.AddRoot("Background");
            if (withImage) {
                image = &object.AddComponent<Engine::Image>();
                image->SetSprite(initial);
            }
            // The pictures are set only after the component has been added, so the view cannot
            // choose while it is being constructed.
            object.AddComponent<RandomBackgroundView>()._backgrounds = pictures;
        });
        // EXPECT is used because the ASSERT macros need a function that returns void.
        EXPECT_TRUE(world.LoadSceneNow(1));
        // Null when no image was asked for, so only callers that passed true may use the result.
        return image;
    }

    Engine::World world;
    Engine::Sprite initial = Engine::Sprite::FromSvg("initial", "<svg/>", 8, 8);
    Engine::Sprite only = Engine::Sprite::FromSvg("only", "<svg/>", 8, 8);
};

TEST_F(RandomBackgroundViewTest, ASinglePictureIsAlwaysShown) {
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(Load({only}, true)->GetSprite(), only);
}

TEST_F(RandomBackgroundViewTest, EveryPictureOfTheListCanComeUp) {
    std::vector<Engine::Sprite> pictures;
    for (int i = 0; i < 3; ++i)
        pictures.push_back(Engine::Sprite::FromSvg("p" + std::to_string(i), "<svg/>", 8, 8));
    // The fixed seed makes the run repeatable. With even picks, the chance that one of three
    // pictures is missing after 60 loads is below one in a billion.
    Engine::Random::Seed(7);
    std::vector<bool> seen(3, false);
    for (int i = 0; i < 60; ++i) {
        const Engine::Sprite shown = Load(pictures, true)->GetSprite();
        for (std::size_t p = 0; p < pictures.size(); ++p)
            seen[p] = seen[p] || shown == pictures[p];
    }
    EXPECT_EQ(seen, std::vector<bool>(3, true));
}

TEST_F(RandomBackgroundViewTest, AnEmptyListChangesNothingAndNoImageIsNoFault) {
    LogCapture log;
    EXPECT_EQ(Load({}, true)->GetSprite(), initial);
    // The returned null is left unused; what counts is that the view logs no error when its object
    // has no image.
    Load({only}, false);
    EXPECT_EQ(CountContaining(log, Engine::LogLevel::Error, "RandomBackgroundView"), 0);
}

} // namespace
} // namespace Quendal::Tests
