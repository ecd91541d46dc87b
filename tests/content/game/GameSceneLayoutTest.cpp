/*
 * Checks where things stand in the built scene, which values it starts with and which components
 * its core objects carry. Most of it works on world rectangles, with the origin in the middle of a
 * 1920 by 1080 area, y growing upwards and a rectangle's x and y at its lower left corner. The
 * last test is the widest: it deals one to four cards for either hand, compares the rectangles
 * pair by pair and asks both that nothing is too close and that no space is wasted.
 */
#include "content/art/Pictures.h"
#include "content/game/GameScene.h"
#include "content/game/GameSceneFixture.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/calling/GeneratedNumberView.h"
#include "game/cards/BingoCardView.h"
#include "game/cards/BingoCardsFactory.h"
#include "game/cards/CardsLayoutManager.h"
#include "game/gameflow/CoreGameObjectsLocator.h"
#include "game/gameflow/DialogManager.h"
#include "game/gameflow/Tags.h"
#include "game/progress/PlayerSettings.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

namespace Quendal::Tests {
namespace {

using namespace Code::Infrastructure;
using Code::Scripts::GameManager;

class GameSceneLayoutTest : public GameSceneFixture {
protected:
    // Finding the tag is not enough: the object must also be active through all its parents and
    // carry a T, so a tag put on the wrong object fails here.
    template <class T> bool Tagged(std::string_view tag) const {
        const Engine::Object* object = world.FindWithTag(tag);
        return object && object->ActiveInHierarchy() && object->GetComponent<T>();
    }
};

// Collects the texts of a whole subtree, so comparing the result with a one-element vector also
// proves that there is no second text below the parent.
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
    // The locator is asked as well as the world, since it is a separate way to the same five
    // objects.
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
    // The board's right edge must lie left of x = -662. The tube's test holds the other side to
    // +662, and the cards get the space between.
    EXPECT_LT(boardRect.x + boardRect.width, -662) << "the board must stay clear of the cards";
    EXPECT_GE(boardRect.x, -960);
    EXPECT_GE(boardRect.y, -540);
    EXPECT_LE(boardRect.y + boardRect.height, 540);

    const char* letters[] = {"B", "I", "N", "G", "O"};
    // Starts left of any possible column, so the first comparison passes and each later column
    // must stand right of the one before. lastY does the same for rows, from above.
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
            // Each column holds fifteen numbers in a row from the top: column 2, row 0 gives 2 *
            // 15 + 0 + 1 = 31, and column 4, row 14 gives 75.
            EXPECT_EQ(Texts(cell),
                      std::vector<std::string>{std::to_string(column * 15 + static_cast<int>(row) + 1)});
            const Engine::Rect rect = cell.GetPlacement().WorldRect();
            EXPECT_LT(rect.Center().y, lastY);
            // This cell's top may not rise above the bottom of the cell before it, which is that
            // cell's centre less half a height. It takes the two heights as equal and allows half
            // a unit for rounding.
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
    // The speeds are seconds between balls, in the same order as the dropdown's options below.
    // Medium is index 1 in both, which gives the 3 s expected of the controller; reordering one
    // list alone would give a player the wrong pace.
    EXPECT_EQ(state.GameModeSpeeds, (std::vector<float>{4.0f, 3.0f, 2.0f}));
    EXPECT_EQ(state.CurrentGameMode, GameManager::GameModes::Medium);
    EXPECT_EQ(Controller()._ballGenerationFrequency, 3.0f);

    auto* difficulty = At("Pages/PausePage/Panel/Difficulty").GetComponent<Engine::Dropdown>();
    ASSERT_NE(difficulty, nullptr);
    EXPECT_EQ(difficulty->Options(), (std::vector<std::string>{"EASY", "MEDIUM", "EXPERT"}));
    EXPECT_EQ(difficulty->Value(), 1);

    ASSERT_GE(Content::Pictures::ThemeCount(), 4);
    // The themes must match in number and in order, because a theme is stored as an index: the
    // same index has to lead to the same picture in the state and in Pictures.
    ASSERT_EQ(state.bgThemes.size(), static_cast<std::size_t>(Content::Pictures::ThemeCount()));
    for (int theme = 0; theme < Content::Pictures::ThemeCount(); ++theme)
        EXPECT_EQ(state.bgThemes[static_cast<std::size_t>(theme)], Content::Pictures::ThemeBackground(theme));
}

TEST_F(GameSceneLayoutTest, TheBackgroundIsTheStoredThemesPicture) {
    for (int theme = 0; theme < Content::Pictures::ThemeCount(); ++theme) {
        SCOPED_TRACE(theme);
        // Stored before each Load, so that every pass builds the scene with its own theme.
        Engine::Preferences::SetInt("Theme", theme);
        Load();
        EXPECT_EQ(At("Background").GetComponent<Engine::Image>()->GetSprite(),
                  Content::Pictures::ThemeBackground(theme));
    }
}

TEST_F(GameSceneLayoutTest, TheDialogOffersOneToFourCards) {
    Load();
    // The dialog is due one second after the load.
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
    // Begins at the tube's top edge, so the first place is held inside the tube by the same check
    // that keeps each later place below the one before it.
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
    // The counter's lower edge is at or above the tube's top edge.
    EXPECT_GE(counter.y, tube.y + tube.height);
    EXPECT_EQ(At("Table/MovesPanel/Caption").GetComponent<Engine::Text>()->GetText(), "BALLS LEFT");
    EXPECT_EQ(At("Table/MovesPanel/MovesText").GetComponent<Engine::Text>()->GetText(), "40");
}

// What stands on the table at a card count: every widget beside the cards, and the cards.
struct Placed {
    std::string name;
    Engine::Rect rect;
    const Views::BingoCardView* card = nullptr;
};

// The gap between two rectangles along x and along y; negative where they share rows (for x) or
// columns (for y).
Engine::Vec2 Gaps(const Engine::Rect& a, const Engine::Rect& b) {
    // On each axis one of the two differences is the distance and the other is negative, so the
    // larger is right whichever rectangle comes first. With a from 0 to 100 and b from 112 to 200,
    // x gives max(12, -200) = 12; if b began at 90 it would give -10, an overlap of ten units.
    return {std::max(b.x - (a.x + a.width), a.x - (b.x + b.width)),
            std::max(b.y - (a.y + a.height), a.y - (b.y + b.height))};
}

// Every pair of the table's rectangles keeps at least this far apart, so nothing touches on a
// phone, and the card template is as large as that allows: along each axis some card comes within
// a few units of that margin.
TEST_F(GameSceneLayoutTest, CardsAreTheLargestThatKeepClearOfEachOtherAndOfEverythingBesideThem) {
    constexpr float MinGap = 12;
    constexpr float Slack = 4;
    constexpr float Infinite = std::numeric_limits<float>::infinity();
    // Kept across both hands and all four card counts, as the size has to suit the most crowded of
    // them. Only the smallest gap found anywhere is judged at the end.
    Engine::Vec2 tightest{Infinite, Infinite};
    for (const bool leftHanded : {false, true}) {
        // Set before Load, so that the scene is built for that hand.
        Code::Scripts::PlayerSettings::SetLeftHanded(leftHanded);
        for (int count = 1; count <= 4; ++count) {
            SCOPED_TRACE(std::to_string(count) + (leftHanded ? " cards, left-handed" : " cards"));
            Load();
            StartCalling(count);
            std::vector<Placed> placed;
            const Engine::Object& table = At("Table");
            // Only the table's direct children are taken. A widget's own parts lie close together
            // or overlap and would break the margin.
            for (std::size_t i = 0; i < table.ChildCount(); ++i) {
                const Engine::Object& widget = table.Child(i);
                // The announcement pops in over the cards on purpose; the cards are taken one by one.
                if (widget.ActiveInHierarchy() && widget.Name() != "CardsArea" &&
                    widget.Name() != "Announcement")
                    placed.push_back({widget.Name(), widget.GetPlacement().WorldRect().Normalized()});
            }
            const auto& cards = State().BingoCardViewList;
            ASSERT_EQ(cards.size(), static_cast<std::size_t>(count));
            for (std::size_t i = 0; i < cards.size(); ++i)
                placed.push_back({"card " + std::to_string(i),
                                  cards[i]->GetObject().GetPlacement().WorldRect(), cards[i]});

            for (std::size_t i = 0; i < placed.size(); ++i) {
                const Engine::Rect& a = placed[i].rect;
                EXPECT_GE(a.x, -960) << placed[i].name;
                EXPECT_LE(a.x + a.width, 960) << placed[i].name;
                EXPECT_GE(a.y, -540) << placed[i].name;
                EXPECT_LE(a.y + a.height, 540) << placed[i].name;
                for (std::size_t j = i + 1; j < placed.size(); ++j) {
                    const Engine::Vec2 gap = Gaps(a, placed[j].rect);
                    // Being apart on one axis is enough, hence the larger gap: two cards side by
                    // side share rows, so their y gap is negative while their x gap is at least
                    // 12. The 0.01 absorbs float rounding.
                    EXPECT_GE(std::max(gap.x, gap.y), MinGap - 0.01f)
                        << placed[i].name << " and " << placed[j].name;
                    // The gap between two widgets says nothing about the size of the cards, so it
                    // must not count towards the tightest one.
                    if (!placed[i].card && !placed[j].card)
                        continue;
                    // A negative y gap means that the two stand side by side, and only then is the
                    // x gap a real distance between them. For a diagonal pair neither gap is
                    // negative and neither is recorded.
                    if (gap.y < 0)
                        tightest.x = std::min(tightest.x, gap.x);
                    if (gap.x < 0)
                        tightest.y = std::min(tightest.y, gap.y);
                }
            }
            // Every cell within its card.
            for (const Placed& card : placed) {
                if (!card.card)
                    continue;
                for (int row = 0; row < 5; ++row) {
                    for (int column = 0; column < 5; ++column) {
                        const Engine::Rect cell =
                            card.card->CellAt(row, column)->GetObject().GetPlacement().WorldRect();
                        EXPECT_GE(cell.x, card.rect.x) << card.name;
                        EXPECT_LE(cell.x + cell.width, card.rect.x + card.rect.width) << card.name;
                        EXPECT_GE(cell.y, card.rect.y) << card.name;
                        EXPECT_LE(cell.y + cell.height, card.rect.y + card.rect.height) << card.name;
                    }
                }
            }
        }
    }
    // The pair check keeps the gaps at 12 or more, so the tightest on each axis must fall between
    // 12 and 16. Shrinking the cards would pass every check above and fail here.
    EXPECT_LT(tightest.x, MinGap + Slack) << "the cards could be wider";
    EXPECT_LT(tightest.y, MinGap + Slack) << "the cards could be taller";
}

} // namespace
} // namespace Quendal::Tests
