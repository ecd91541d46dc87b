/*
 * Checks what the player's options do to a running game: auto-daub, hand, number size,
 * colour-blind daubs, hints and a chosen game number. Options that shape the scene are stored
 * before Load, and the tests then play real calls and read the cards and the board. The helpers
 * turn cards and calls into sets of numbers, so that what is marked can be compared with what was
 * called. Tests that need particular draws seed the shared generator before loading, because the
 * game's number is drawn from it.
 */
#include "content/art/Palette.h"
#include "content/art/Pictures.h"
#include "content/game/GameScene.h"
#include "content/game/GameSceneFixture.h"
#include "engine/core/Random.h"
#include "engine/objects/Object.h"
#include "engine/platform/Preferences.h"
#include "engine/render/FontLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/calling/GeneratedNumberView.h"
#include "game/cards/AutoDauber.h"
#include "game/cards/BingoCardView.h"
#include "game/cards/CardNumberView.h"
#include "game/cards/CardProgressView.h"
#include "game/progress/GameNumbers.h"
#include "game/progress/PlayerSettings.h"

#include <SDL_ttf.h>
#include <algorithm>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace Quendal::Tests {
namespace {

using Code::Infrastructure::Views::AutoDauber;
using Code::Infrastructure::Views::BingoCardView;
using Code::Infrastructure::Views::CardNumberView;
using Code::Infrastructure::Views::CardProgressView;
using Code::Scripts::GameManager;
using Code::Scripts::GameNumbers;
using Code::Scripts::PlayerSettings;

class GameSceneOptionsTest : public GameSceneFixture {
protected:
    // Gathers the marks of all cards into one set, so a number marked on two cards appears once.
    // The set tells which numbers are marked, not on which card.
    std::set<int> MarkedNumbers() const {
        std::set<int> marked;
        for (const BingoCardView* card : State().BingoCardViewList)
            for (const auto& row : card->MarkedNumbersMap())
                for (const int number : row)
                    if (number != BingoCardView::UnmarkedNumber)
                        marked.insert(number);
        return marked;
    }
    // Numbers on any card that were called, the first `count` calls only.
    std::set<int> CalledOnCards(std::size_t count) const {
        // The count must not exceed the calls made so far, as it is added to the list's begin(). A
        // count of 0 searches an empty range and gives an empty set, which is what the first ball
        // of the auto-daub test relies on.
        std::set<int> expected;
        const auto& called = Board().generatedNumbersFromBall;
        for (const BingoCardView* card : State().BingoCardViewList)
            for (const auto& row : card->NumbersOnCard())
                for (const int number : row)
                    if (std::find(called.begin(), called.begin() + static_cast<long>(count), number) !=
                        called.begin() + static_cast<long>(count))
                        expected.insert(number);
        return expected;
    }
    void StepUntilBalls(std::size_t count) {
        // Stops on the very frame the ball arrives, before anything delayed after it can happen.
        // The count must be one that the game reaches, at most its forty moves, or the loop does
        // not end.
        while (Balls() < count)
            StepFrame();
    }
    // The origin is the middle of the screen, so the sign of x tells the side on which an object
    // stands.
    Engine::Vec2 CentreX(std::string_view path) const { return At(path).GetPlacement().WorldPosition(); }
};

TEST_F(GameSceneOptionsTest, AutoDaubMarksExactlyTheCalledNumbersAfterItsDelay) {
    PlayerSettings::SetAutoDaub(true);
    Load();
    StartCalling(4);
    for (std::size_t ball = 1; ball <= 12; ++ball) {
        StepUntilBalls(ball);
        // Until the delay has passed the new ball is not marked anywhere.
        EXPECT_EQ(MarkedNumbers(), CalledOnCards(ball - 1)) << "right after ball " << ball;
        StepFrame();
        // A window that sleeps while nothing moves relies on this time to wake up. With a mark
        // pending it must be present and no longer than the delay, or the mark would appear late.
        const auto due = world.SecondsUntilDue();
        ASSERT_TRUE(due.has_value()) << "an idle window must wake for the mark";
        EXPECT_LE(*due, AutoDauber::DelaySeconds);
        // Just past the delay, so the newest ball is marked on the cards that hold it.
        Step(AutoDauber::DelaySeconds + 0.05);
        EXPECT_EQ(MarkedNumbers(), CalledOnCards(ball)) << "after ball " << ball;
    }
    EXPECT_FALSE(CalledOnCards(12).empty()) << "the seed should put some calls on the cards";
    for (const BingoCardView* card : State().BingoCardViewList)
        EXPECT_FALSE(card->IsWinBingo()) << "auto-daub never claims";
}

TEST_F(GameSceneOptionsTest, WithoutAutoDaubNothingIsMarkedByItself) {
    Load();
    StartCalling(4);
    StepUntilBalls(12);
    // Long enough for a late mark to show. Auto-daub is never switched on here, so this also
    // checks that it is off by default.
    Step(2);
    EXPECT_TRUE(MarkedNumbers().empty());
}

TEST_F(GameSceneOptionsTest, LeftHandedPutsTheBoardRightAndTheTubeLeft) {
    for (const bool left : {false, true}) {
        PlayerSettings::SetLeftHanded(left);
        Load();
        const float board = CentreX("Table/Board").x;
        const float tube = CentreX("Table/Tube").x;
        const float pause = CentreX("Table/PauseButton").x;
        // Comparing with the flag checks both hands in one line: the board must be right of the
        // middle when left is true and not when it is false. The tube and the pause button take
        // the other side.
        EXPECT_EQ(board > 0, left) << board;
        EXPECT_EQ(tube < 0, left) << tube;
        EXPECT_EQ(pause < 0, left) << pause;
    }
}

TEST_F(GameSceneOptionsTest, LargeNumbersAreBiggerAndTheWidestStillFitsItsCell) {
    Engine::FontLibrary fonts;
    ASSERT_TRUE(fonts.Available());
    // Filled by the first pass, so the plain size has to come before the large one in the loop.
    int plainSize = 0;
    for (const bool large : {false, true}) {
        PlayerSettings::SetLargeNumbers(large);
        Load();
        StartCalling(1);
        // Row 2 of the last column, the one that holds 61 to 75. The text \"75\" is measured in
        // place of the cell's own number, so the result does not depend on the draw.
        const CardNumberView& cell = *State().BingoCardViewList.at(0)->CellAt(2, 4);
        const Engine::Text& number = *cell.textComponent.Get();
        if (!large)
            plainSize = number.FontSize();
        else
            EXPECT_GT(number.FontSize(), plainSize);
        int width = 0;
        int height = 0;
        // TTF_SizeUTF8 returns 0 on success and writes the sizes through its pointers, so the
        // widths below mean something only after this check.
        ASSERT_EQ(TTF_SizeUTF8(fonts.Font(number.FontSize()), "75", &width, &height), 0);
        const Engine::Vec2 side = cell.GetObject().GetPlacement().RectSize();
        EXPECT_LT(static_cast<float>(width), side.x) << "card cell, font " << number.FontSize();
        // Height is judged by the font's ascent, as digits do not reach below the baseline.
        EXPECT_LT(static_cast<float>(TTF_FontAscent(fonts.Font(number.FontSize()))), side.y);
        // The board's cells, too.
        const Engine::Object& boardCell = *Board().GeneratedNumbers().back()->GetObject().Find("Number");
        const int boardFont = boardCell.GetComponent<Engine::Text>()->FontSize();
        ASSERT_EQ(TTF_SizeUTF8(fonts.Font(boardFont), "75", &width, &height), 0);
        EXPECT_LT(static_cast<float>(width), boardCell.GetPlacement().RectSize().x)
            << "board, font " << boardFont;
    }
}

// The colour-blind daubs go with the other options a player who needs them may also turn on.
TEST_F(GameSceneOptionsTest, ColourBlindDaubsPlayWithLargeNumbersAndTheLeftHandedLayout) {
    Engine::Random::Seed(7);
    PlayerSettings::SetColourBlind(true);
    PlayerSettings::SetLargeNumbers(true);
    PlayerSettings::SetLeftHanded(true);
    Load();
    StartCalling(4);
    EXPECT_GT(CentreX("Table/Board").x, 0);
    StepUntilBalls(12);
    Step(1);
    int marked = 0;
    for (BingoCardView* card : State().BingoCardViewList)
        for (int row = 0; row < 5; ++row)
            for (int column = 0; column < 5; ++column) {
                CardNumberView& cell = *card->CellAt(row, column);
                // Only called cells are daubed, so each Daub below is expected to succeed.
                if (!cell.IsCalled())
                    continue;
                ASSERT_TRUE(cell.Daub());
                EXPECT_TRUE(cell.IsMarked());
                EXPECT_TRUE(cell.selectImage->GetSprite() == Content::Pictures::DaubTick());
                const Engine::Button& button = *cell.GetObject().GetComponent<Engine::Button>();
                EXPECT_EQ(button.Colors().normalColor, Content::Palette::ContrastDaub);
                ++marked;
            }
    // Guards against a draw in which no card holds a called number, where the loop would have
    // checked nothing.
    EXPECT_GT(marked, 0);
    // Every called cell was daubed by hand above, so the marks must equal all the calls found on
    // the cards.
    EXPECT_EQ(MarkedNumbers(), CalledOnCards(Balls()));
    for (const auto* boardCell : Board().GeneratedNumbers())
        EXPECT_EQ(boardCell->calledColor, Content::Palette::ContrastDaub);
}

TEST_F(GameSceneOptionsTest, CardsCountTheMarksTheirNearestLineNeeds) {
    Load();
    StartCalling(2);
    BingoCardView& card = *State().BingoCardViewList.at(0);
    EXPECT_EQ(card.MarksToGo(), 4) << "the four corners are the shortest line";
    const auto& progress = *card.GetObject().GetComponent<CardProgressView>();
    // Gives the view a frame to write its text before it is read. The badge holds the bare figure,
    // while ToGoText spells the count out.
    StepFrame();
    EXPECT_EQ(progress.toGoText->GetText(), "4");
    EXPECT_EQ(CardProgressView::ToGoText(2), "2 TO GO");
    EXPECT_EQ(CardProgressView::ToGoText(1), "1 TO GO");
    EXPECT_EQ(CardProgressView::ToGoText(0), "BINGO!");
}

// "BINGO!" is wider than a count: at its own size it fits the badge beside the button, where at the
// count's size it was cut.
TEST_F(GameSceneOptionsTest, TheCompleteTextFitsItsBadgeBesideTheButton) {
    Engine::FontLibrary fonts;
    ASSERT_TRUE(fonts.Available());
    Load();
    StartCalling(1);
    const auto& progress = *State().BingoCardViewList.at(0)->GetObject().GetComponent<CardProgressView>();
    const float badge = progress.toGoText->GetObject().GetPlacement().RectSize().x;
    int width = 0;
    int height = 0;
    // Each text is measured at the font size it is shown in: the complete text at completeFontSize
    // here, a two-digit count at countFontSize below.
    ASSERT_EQ(
        TTF_SizeUTF8(fonts.Font(progress.completeFontSize), CardProgressView::CompleteText, &width, &height),
        0);
    EXPECT_LT(static_cast<float>(width), badge);
    ASSERT_EQ(TTF_SizeUTF8(fonts.Font(progress.countFontSize), "24", &width, &height), 0);
    EXPECT_LT(static_cast<float>(width), badge);
}

TEST_F(GameSceneOptionsTest, WithHintsTheCardClosestToALineIsMarkedAndOnlyThen) {
    // A fixed draw: with an unseeded one the game's forty balls sometimes miss all four corners.
    Engine::Random::Seed(7);
    Load();
    StartCalling(2);
    BingoCardView& first = *State().BingoCardViewList.at(0);
    BingoCardView& second = *State().BingoCardViewList.at(1);
    const auto bestShown = [](const BingoCardView& card) {
        return card.GetObject().GetComponent<CardProgressView>()->bestMark->ActiveSelf();
    };
    StepFrame();
    EXPECT_FALSE(bestShown(first) || bestShown(second)) << "level cards: neither is best";
    // A corner called for the first card alone brings it one mark closer.
    CardNumberView* cell = nullptr;
    // Ends when a corner is found or when all the game's balls are out, so an unlucky draw fails
    // at the assertion below and does not loop for ever.
    while (!cell && Balls() < static_cast<std::size_t>(Content::GameScene::Moves)) {
        StepFrame();
        const auto& called = Board().generatedNumbersFromBall;
        for (const int number : called)
            for (int row = 0; row < 5 && !cell; ++row)
                for (int column = 0; column < 5 && !cell; ++column) {
                    // True for (0, 0), (0, 4), (4, 0) and (4, 4) only. The tests on cell in both
                    // loops keep the first match from being replaced.
                    const bool corners = (row == 0 || row == 4) && (column == 0 || column == 4);
                    if (corners && first.NumbersOnCard()[row][column] == number &&
                        !first.CellAt(row, column)->IsMarked())
                        cell = first.CellAt(row, column);
                }
    }
    ASSERT_NE(cell, nullptr);
    // Only the first card is daubed. It goes from four marks to three while the second stays at
    // four, even if the second holds the same number.
    ASSERT_TRUE(cell->Daub());
    StepFrame();
    ASSERT_LT(first.MarksToGo(), second.MarksToGo());
    EXPECT_TRUE(bestShown(first));
    EXPECT_FALSE(bestShown(second));
    // Turned off during play: the mark must go on the next frame, without a new load.
    PlayerSettings::SetHints(false);
    StepFrame();
    EXPECT_FALSE(bestShown(first)) << "hints off";
}

TEST_F(GameSceneOptionsTest, AGameNumberDealsTheSameCardsAndCallsWhateverCameBefore) {
    struct Deal {
        std::vector<Code::Infrastructure::Models::BingoCardNumbers> cards;
        std::vector<int> called;
    };
    const auto play = [this](int number, int cards, std::uint64_t sharedSeed) {
        // The seed and the seventeen discarded draws leave the shared generator in a different
        // state for each seed, so equal deals can only come from the game number.
        Engine::Random::Seed(sharedSeed);
        for (int i = 0; i < 17; ++i)
            (void)Engine::Random::Range(0, 75);
        GameNumbers::SetNext(number);
        Load();
        StartCalling(cards);
        StepUntilBalls(8);
        Deal deal;
        for (const BingoCardView* card : State().BingoCardViewList)
            deal.cards.push_back(card->NumbersOnCard());
        deal.called = Board().generatedNumbersFromBall;
        EXPECT_EQ(State().GameNumber, number);
        // The default of -1 differs from the expected 0, so a missing key fails too: the number
        // must have been reset, not just absent.
        EXPECT_EQ(Engine::Preferences::GetInt("NextGameNumber", -1), 0) << "a chosen number is used once";
        return deal;
    };
    const Deal first = play(777, 2, 1);
    // The same number with another seed and four cards. The two extra cards may change neither the
    // first two nor the calls.
    const Deal again = play(777, 4, 99);
    ASSERT_EQ(again.cards.size(), 4u);
    EXPECT_EQ(again.cards[0], first.cards[0]);
    EXPECT_EQ(again.cards[1], first.cards[1]);
    EXPECT_EQ(again.called, first.called) << "the calls do not depend on the number of cards";
    // Seed and card count match the first play, so the difference comes from the number alone.
    const Deal other = play(778, 2, 1);
    EXPECT_NE(other.cards[0], first.cards[0]);
    EXPECT_NE(other.called, first.called);
}

TEST_F(GameSceneOptionsTest, WithoutAChosenNumberEachGameDrawsANewOneFromTheSharedGenerator) {
    Engine::Random::Seed(5);
    Load();
    const int first = State().GameNumber;
    Load();
    EXPECT_NE(State().GameNumber, first);
    // Seeding again with 5 makes the next load draw what the first one drew.
    Engine::Random::Seed(5);
    Load();
    EXPECT_EQ(State().GameNumber, first) << "--seed replays the session's game numbers";
    EXPECT_TRUE(GameNumbers::IsValid(first));
}

} // namespace
} // namespace Quendal::Tests
