#include "content/art/Pictures.h"
#include "content/game/GameScene.h"
#include "content/game/GameSceneFixture.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/calling/GeneratedNumberView.h"
#include "game/cards/BingoCardsFactory.h"
#include "game/cards/CardsLayoutManager.h"
#include "game/gameflow/CoreGameObjectsLocator.h"
#include "game/gameflow/DialogManager.h"
#include "game/gameflow/Tags.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace Quendal::Tests {
namespace {

using namespace Code::Infrastructure;
using Code::Scripts::GameManager;

class GameSceneLayoutTest : public GameSceneFixture {
protected:
    template <class T> bool Tagged(std::string_view tag) const {
        const Engine::Object* object = world.FindWithTag(tag);
        return object && object->ActiveInHierarchy() && object->GetComponent<T>();
    }
};

std::vector<std::string> Texts(const Engine::Object& parent) {
    std::vector<Engine::Text*> texts;
    parent.GetComponentsInChildren(texts);
    std::vector<std::string> shown;
    for (const Engine::Text* text : texts)
        shown.push_back(text->GetText());
    return shown;
}

// The scene services find every core object by its tag from the first frame on.
TEST_F(GameSceneLayoutTest, TheFiveCoreObjectsAreTaggedActiveAndCarryTheirComponents) {
    Load();
    EXPECT_TRUE(Tagged<Generators::BingoBallsSource>(Core::Tags::BingoBallsSourceTag));
    EXPECT_TRUE(Tagged<Layout::CardsLayoutManager>(Core::Tags::CardsLayoutManagerTag));
    EXPECT_TRUE(Tagged<Core::BingoCardsFactory>(Core::Tags::BingoCardsFactoryTag));
    EXPECT_TRUE(Tagged<Core::DialogManager>(Core::Tags::DialogManagerTag));
    EXPECT_TRUE(Tagged<Core::GeneratedNumbersManager>(Core::Tags::GeneratedNumberManagerTag));
    auto& locator = Core::CoreGameObjectsLocator::Default();
    EXPECT_NE(locator.BingoBallsSource(), nullptr);
    EXPECT_NE(locator.CardsLayoutManager(), nullptr);
    EXPECT_NE(locator.CardsFactory(), nullptr);
    EXPECT_NE(locator.DialogManager(), nullptr);
    EXPECT_NE(locator.GeneratedNumbersManager(), nullptr);
}

TEST_F(GameSceneLayoutTest, TheBoardStandsAtTheLeftEdgeInFiveColumnsUnderTheHeads) {
    Load();
    Engine::Object& board = At("Table/Board");
    const Engine::Rect boardRect = board.GetPlacement().WorldRect();
    EXPECT_LT(boardRect.x + boardRect.width, -662) << "the board must stay clear of the cards";
    EXPECT_GE(boardRect.x, -960);
    EXPECT_GE(boardRect.y, -540);
    EXPECT_LE(boardRect.y + boardRect.height, 540);

    const char* letters[] = {"B", "I", "N", "G", "O"};
    float lastColumnX = -10000;
    for (int column = 0; column < 5; ++column) {
        SCOPED_TRACE(letters[column]);
        EXPECT_EQ(Texts(At(std::string("Table/Board/Heads/Head") + letters[column])),
                  std::vector<std::string>{letters[column]});
        const Engine::Object& cells = At(std::string("Table/Board/") + letters[column]);
        ASSERT_EQ(cells.ChildCount(), 15u);
        const float columnX = cells.GetPlacement().WorldRect().Center().x;
        EXPECT_GT(columnX, lastColumnX);
        lastColumnX = columnX;
        float lastY = 10000;
        for (std::size_t row = 0; row < 15; ++row) {
            const Engine::Object& cell = cells.Child(row);
            EXPECT_EQ(Texts(cell),
                      std::vector<std::string>{std::to_string(column * 15 + static_cast<int>(row) + 1)});
            const Engine::Rect rect = cell.GetPlacement().WorldRect();
            EXPECT_LT(rect.Center().y, lastY);
            EXPECT_LE(rect.y + rect.height, lastY - rect.height / 2 + 0.5f);
            EXPECT_GE(rect.width, 48);
            lastY = rect.Center().y;
        }
    }
}

TEST_F(GameSceneLayoutTest, TheSceneValuesAreTheGamesOwn) {
    Load();
    const GameManager& state = State();
    EXPECT_EQ(state.Moves, 40);
    EXPECT_EQ(state.GameModeSpeeds, (std::vector<float>{4.0f, 3.0f, 2.0f}));
    EXPECT_EQ(state.CurrentGameMode, GameManager::GameModes::Medium);
    EXPECT_EQ(Controller()._ballGenerationFrequency, 3.0f);

    auto* difficulty = At("Pages/PausePage/Panel/Difficulty").GetComponent<Engine::Dropdown>();
    ASSERT_NE(difficulty, nullptr);
    EXPECT_EQ(difficulty->Options(), (std::vector<std::string>{"EASY", "MEDIUM", "EXPERT"}));
    EXPECT_EQ(difficulty->Value(), 1);

    ASSERT_GE(Content::Pictures::ThemeCount(), 4);
    ASSERT_EQ(state.bgThemes.size(), static_cast<std::size_t>(Content::Pictures::ThemeCount()));
    for (int theme = 0; theme < Content::Pictures::ThemeCount(); ++theme)
        EXPECT_EQ(state.bgThemes[static_cast<std::size_t>(theme)], Content::Pictures::ThemeBackground(theme));
}

TEST_F(GameSceneLayoutTest, TheBackgroundIsTheStoredThemesPicture) {
    for (int theme = 0; theme < Content::Pictures::ThemeCount(); ++theme) {
        SCOPED_TRACE(theme);
        Engine::Preferences::SetInt("Theme", theme);
        Load();
        EXPECT_EQ(At("Background").GetComponent<Engine::Image>()->GetSprite(),
                  Content::Pictures::ThemeBackground(theme));
    }
}

TEST_F(GameSceneLayoutTest, TheDialogOffersOneToFourCards) {
    Load();
    Step(1.0);
    const char* buttons[] = {"OneCardButton", "TwoCardsButton", "ThreeCardsButton", "FourCardsButton"};
    const char* labels[] = {"1 CARD", "2 CARDS", "3 CARDS", "4 CARDS"};
    for (int i = 0; i < 4; ++i) {
        Engine::Object& button = At(std::string("Pages/DialogSurface/CardCountDialog/Choices/") + buttons[i]);
        ASSERT_NE(button.GetComponent<Engine::Button>(), nullptr);
        EXPECT_EQ(button.Find("Label")->GetComponent<Engine::Text>()->GetText(), labels[i]);
    }
}

// The tube shows six places one above another, each wide enough for a ball, inside the right edge.
TEST_F(GameSceneLayoutTest, TheTubeHasSixSeparatePlacesAtTheRightEdgeUnderTheCounter) {
    Load();
    const Engine::Rect tube = At("Table/Tube").GetPlacement().WorldRect();
    EXPECT_GT(tube.x, 662) << "the tube must stay clear of the cards";
    EXPECT_LE(tube.x + tube.width, 960);
    float lastBottom = tube.y + tube.height;
    for (int place = 0; place < 6; ++place) {
        const Engine::Rect slot =
            At("Table/Tube/Glass/Slot" + std::to_string(place)).GetPlacement().WorldRect();
        EXPECT_LE(slot.y + slot.height, lastBottom + 0.5f) << place;
        EXPECT_GE(slot.y, tube.y) << place;
        EXPECT_GE(slot.width, 100) << place;
        lastBottom = slot.y;
    }
    const Engine::Rect counter = At("Table/MovesPanel").GetPlacement().WorldRect();
    EXPECT_GE(counter.y, tube.y + tube.height);
    EXPECT_EQ(At("Table/MovesPanel/Caption").GetComponent<Engine::Text>()->GetText(), "BALLS LEFT");
    EXPECT_EQ(At("Table/MovesPanel/MovesText").GetComponent<Engine::Text>()->GetText(), "40");
}

} // namespace
} // namespace Quendal::Tests
