/*
 * Follows a claim on a card from the button press to the return to play. A claim picks the win or
 * the bad outcome, shows its panel, plays its sound, schedules the reset and then raises its
 * event; about a second later the numbers come back with the marks kept. The tests drive this with
 * Mark(), Call(), Tap(), Claim() and Step(), and listen to both events to see the state at the
 * moment they are raised. Others cover the stored line counters, numbers that the board did not
 * light, and calls that arrive during an outcome.
 */
#include "engine/audio/Audio.h"
#include "engine/platform/Preferences.h"
#include "game/calling/GeneratedNumbersManager.h"
#include "game/cards/BingoCardsCollection.h"
#include "game/cards/CardFixture.h"
#include "game/progress/PrefsKeys.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace Quendal::Tests {
namespace {

using Code::Infrastructure::Events::Args::EventArgs;
using Code::Infrastructure::Events::Handlers::Sender;
using Code::Infrastructure::Views::BingoCardView;
using Code::Scripts::PrefsKeys;

// The middle row, used wherever a test just needs one complete line.
const std::vector<std::pair<int, int>> Row2{{2, 0}, {2, 1}, {2, 2}, {2, 3}, {2, 4}};

class BingoCardViewClaimTest : public CardFixture {
protected:
    // Records each outcome event with what the card showed and played at that moment.
    struct Raised {
        bool win;
        bool panelShown;
        bool numbersShown;
        std::size_t soundsPlayed;
        // True if the return to play was already scheduled when the event was raised.
        bool resetPending;
    };

    // Gives a loaded scene with one dealt card whose outcome events are recorded. Sounds played up
    // to then are not cleared, so a test that counts them must clear them itself.
    BingoCardView& Ready() {
        Load();
        BingoCardView& card = DealOne();
        Listen(card);
        return card;
    }

    void Listen(BingoCardView& card) {
        // The callbacks outlive this call, so they hold the card's address and not the reference
        // parameter. All cards report into the same raised list, in the order of their claims.
        BingoCardView* self = &card;
        card.WinBingoStated().Subscribe(this, [this, self](Sender, const EventArgs&) {
            raised.push_back({true, WinPanel(*self).ActiveSelf(), NumbersPanel(*self).ActiveSelf(),
                              Engine::Audio::Played().size(), self->IsInvoking("ResetBingo")});
        });
        card.BadBingoStated().Subscribe(this, [this, self](Sender, const EventArgs&) {
            raised.push_back({false, BadPanel(*self).ActiveSelf(), NumbersPanel(*self).ActiveSelf(),
                              Engine::Audio::Played().size(), self->IsInvoking("ResetBadBingo")});
        });
    }

    // True only if all 25 cells are interactable. It is not the opposite of CellsIgnoreTaps():
    // with a mix of both kinds of cell, both return false.
    static bool CellsRespond(const BingoCardView& card) {
        for (int r = 0; r < 5; ++r)
            for (int k = 0; k < 5; ++k)
                if (!CellButton(card, {r, k}).Interactable())
                    return false;
        return true;
    }
    static bool CellsIgnoreTaps(const BingoCardView& card) {
        for (int r = 0; r < 5; ++r)
            for (int k = 0; k < 5; ++k)
                if (CellButton(card, {r, k}).Interactable())
                    return false;
        return true;
    }

    std::vector<std::string> Clips() const {
        std::vector<std::string> clips;
        for (const auto& play : Engine::Audio::Played())
            clips.push_back(play.clip);
        return clips;
    }

    std::vector<Raised> raised;
};

TEST_F(BingoCardViewClaimTest, ClaimWithoutALineShowsTheBadPanelForOneSecondAndKeepsTheMarks) {
    BingoCardView& card = Ready();
    Mark(card, {{0, 0}, {1, 1}, {3, 4}});
    // Held by value, so the check after the reset compares with the marks as they were before the
    // claim.
    const auto marks = card.MarkedNumbersMap();
    // Marking may have played sounds too; after this, Clips() holds only what the claim plays.
    Engine::Audio::ClearPlayed();

    Claim(card);

    ASSERT_EQ(raised.size(), 1u);
    EXPECT_FALSE(raised[0].win);
    EXPECT_FALSE(card.IsWinBingo());
    EXPECT_FALSE(card.Finished());
    EXPECT_TRUE(BadPanel(card).ActiveSelf());
    EXPECT_FALSE(WinPanel(card).ActiveSelf());
    EXPECT_FALSE(NumbersPanel(card).ActiveSelf());
    EXPECT_EQ(Clips(), std::vector<std::string>{"bad"});
    EXPECT_FALSE(BingoButton(card).Interactable());
    EXPECT_TRUE(CellsIgnoreTaps(card));

    // The reset is due one second after the claim: at 0.95 the panel still shows, and at 1.05 the
    // numbers are back.
    Step(0.95);
    EXPECT_TRUE(BadPanel(card).ActiveSelf());
    EXPECT_FALSE(card.Finished());
    Step(0.1);
    EXPECT_FALSE(BadPanel(card).ActiveSelf());
    EXPECT_TRUE(NumbersPanel(card).ActiveSelf());
    EXPECT_TRUE(BingoButton(card).Interactable());
    EXPECT_TRUE(CellsRespond(card));
    EXPECT_EQ(card.MarkedNumbersMap(), marks);
    EXPECT_FALSE(card.Finished());
    EXPECT_EQ(raised.size(), 1u);
}

TEST_F(BingoCardViewClaimTest, WinningClaimScalesTheWinPanelUpThenReturnsToPlayAndCanWinAgain) {
    BingoCardView& card = Ready();
    Mark(card, Row2);
    Engine::Audio::ClearPlayed();

    Claim(card);

    ASSERT_EQ(raised.size(), 1u);
    EXPECT_TRUE(raised[0].win);
    EXPECT_TRUE(card.IsWinBingo());
    EXPECT_FALSE(card.Finished());
    EXPECT_EQ(Clips(), std::vector<std::string>{"win"});
    EXPECT_FALSE(BadPanel(card).ActiveSelf());
    EXPECT_FALSE(NumbersPanel(card).ActiveSelf());
    Engine::Object& panel = WinPanel(card);
    ASSERT_TRUE(panel.ActiveSelf());
    // The panel is active from the start but has no size yet, so being active does not mean it can
    // be seen.
    EXPECT_NEAR(panel.GetPlacement().LocalScale().x, 0.0f, 1e-4f);
    Step(0.25);
    const float half = panel.GetPlacement().LocalScale().x;
    EXPECT_GT(half, 0.5f) << "an ease-out is past half way at half time";
    EXPECT_LT(half, 1.0f);
    // At 0.55 seconds the growth is over and the scale must be exactly 1, while the panel stays
    // until the one-second reset. The next step reaches 1.05.
    Step(0.3);
    EXPECT_FLOAT_EQ(panel.GetPlacement().LocalScale().x, 1.0f);
    EXPECT_FLOAT_EQ(panel.GetPlacement().LocalScale().z, 1.0f);
    EXPECT_TRUE(panel.ActiveSelf());

    Step(0.5);
    EXPECT_FALSE(panel.ActiveSelf());
    EXPECT_TRUE(NumbersPanel(card).ActiveSelf());
    EXPECT_TRUE(BingoButton(card).Interactable());

    // The marks survive the reset, so the same row wins again without any new tap.
    Claim(card);
    ASSERT_EQ(raised.size(), 2u);
    EXPECT_TRUE(raised[1].win);
    EXPECT_TRUE(card.IsWinBingo());
}

TEST_F(BingoCardViewClaimTest, TheEventFollowsThePanelAndTheSoundAndPrecedesTheReset) {
    BingoCardView& card = Ready();
    Mark(card, Row2);
    Engine::Audio::ClearPlayed();
    Claim(card);
    // Lets the first card's outcome end before the second card is dealt.
    Step(1.1);
    // A bad claim, on a second card without marks.
    Deal(Code::Infrastructure::Layout::BingoCardsLayout::SingleCard);
    BingoCardView& second = *Cards().back();
    second.EnableCard();
    Listen(second);
    // Cleared before each claim, so soundsPlayed is 1 for both entries. A value of 0 would mean
    // that the event came before the sound.
    Engine::Audio::ClearPlayed();
    Claim(second);

    ASSERT_EQ(raised.size(), 2u);
    for (const Raised& r : raised) {
        SCOPED_TRACE(r.win ? "win" : "bad");
        EXPECT_TRUE(r.panelShown);
        EXPECT_FALSE(r.numbersShown);
        EXPECT_EQ(r.soundsPlayed, 1u);
        EXPECT_TRUE(r.resetPending);
    }
    EXPECT_FALSE(raised[1].win);
}

TEST_F(BingoCardViewClaimTest, DuringTheOutcomeTheButtonAndTheCellsIgnoreTaps) {
    BingoCardView& card = Ready();
    const int number = card.NumbersOnCard()[4][4];
    // The number is called first, so that only the running outcome can be the reason why the tap
    // at 0.5 seconds has no effect.
    Call(number);
    Claim(card);
    Step(0.5);

    Tap(card, {4, 4});
    Claim(card);

    EXPECT_EQ(card.MarkedNumbersMap()[4][4], BingoCardView::UnmarkedNumber);
    EXPECT_EQ(raised.size(), 1u);
    // At 1.1 seconds the reset has run, and the same tap on the same number now marks the cell.
    Step(0.6);
    Tap(card, {4, 4});
    EXPECT_EQ(card.MarkedNumbersMap()[4][4], number);
}

TEST_F(BingoCardViewClaimTest, WhileTheGameIsPausedTheFadeAndTheOutcomeStandStill) {
    BingoCardView& card = Ready();
    // The number has not been called, so the tap leaves no mark, only the selection picture that
    // fades out.
    Tap(card, {3, 3});
    Step(0.5);
    const float alpha = SelectImage(card, {3, 3}).GetColor().a;
    world.GetClock().SetTimeScale(0);
    // Two seconds with the time scale at 0 must not move the fade. It then needs the remaining
    // part of its time, 0.5 + 2.6 seconds in all, to reach 0.
    Step(2.0);
    EXPECT_NEAR(SelectImage(card, {3, 3}).GetColor().a, alpha, 1e-4f);
    world.GetClock().SetTimeScale(1);
    Step(2.6);
    EXPECT_FLOAT_EQ(SelectImage(card, {3, 3}).GetColor().a, 0.0f);

    Claim(card);
    world.GetClock().SetTimeScale(0);
    // Twice the length of an outcome passes while paused, yet the panel stays. Only the 1.05
    // seconds after the pause count towards the reset.
    Step(2.0);
    EXPECT_TRUE(BadPanel(card).ActiveSelf());
    world.GetClock().SetTimeScale(1);
    Step(1.05);
    EXPECT_FALSE(BadPanel(card).ActiveSelf());
}

TEST_F(BingoCardViewClaimTest, ALineMovesItsCounterOnceOnACardButEveryClaimJudgesItAgain) {
    BingoCardView& card = Ready();
    Mark(card, Row2);
    Claim(card);
    Step(1.1);
    Claim(card);
    EXPECT_TRUE(card.IsWinBingo());
    EXPECT_EQ(Engine::Preferences::GetInt(PrefsKeys::NumberOfRows, 0), 1);
    // Both claims find and log row 2, but the counter read back is 1 each time: judging is
    // repeated, counting is not.
    EXPECT_EQ(InfoCount("@@@@@ Row index bingo 2::1"), 2);

    // A line completed after the first claim counts at the next one; the old line does not again.
    Step(1.1);
    // Cell (2, 0) is already marked as part of row 2, so these four complete column 0.
    Mark(card, {{0, 0}, {1, 0}, {3, 0}, {4, 0}});
    Claim(card);
    EXPECT_EQ(Engine::Preferences::GetInt(PrefsKeys::NumberOfRows, 0), 1);
    EXPECT_EQ(Engine::Preferences::GetInt(PrefsKeys::NumberOfColumns, 0), 1);
    EXPECT_EQ(InfoCount("@@@@@ columnIndex bingo 0::1"), 1);
}

TEST_F(BingoCardViewClaimTest, ALineWithANumberTheBoardDoesNotReportLosesButCountsAndALaterLineCanWin) {
    BingoCardView& card = Ready();
    // The cell takes the number from the called list; the board's own record never lit it.
    const int unlit = card.NumbersOnCard()[0][0];
    // Puts the number in the list without going through a call, so the two records of the board
    // disagree about it. The list is enough to mark a cell; a win needs the board's own record.
    board->generatedNumbersFromBall.push_back(unlit);
    ASSERT_FALSE(board->CheckIfNumberWasGenerated(unlit));
    Mark(card, {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}});

    Claim(card);
    EXPECT_FALSE(card.IsWinBingo());
    // The line is complete and is counted, although the claim was lost.
    EXPECT_EQ(Engine::Preferences::GetInt(PrefsKeys::NumberOfRows, 0), 1);

    Step(1.1);
    // Cell (0, 4) was marked with row 0, so these four complete column 4. Row 0 still holds its
    // unlit number, but it does not stop a later line from winning.
    Mark(card, {{1, 4}, {2, 4}, {3, 4}, {4, 4}});
    Claim(card);
    EXPECT_TRUE(card.IsWinBingo()) << "column 4 comes after row 0 and holds only lit numbers";
    EXPECT_EQ(Engine::Preferences::GetInt(PrefsKeys::NumberOfColumns, 0), 1);
}

TEST_F(BingoCardViewClaimTest, EachCardCountsItsOwnLines) {
    Load();
    Deal(Code::Infrastructure::Layout::BingoCardsLayout::TwoCards);
    const auto cards = Cards();
    ASSERT_EQ(cards.size(), 2u);
    for (BingoCardView* card : cards) {
        card->EnableCard();
        Mark(*card, Row2);
        Claim(*card);
    }
    // The counter is stored once for all cards, while each card remembers which lines it has
    // counted. The same row on two cards therefore gives 2, and the second card logs 2::2.
    EXPECT_EQ(Engine::Preferences::GetInt(PrefsKeys::NumberOfRows, 0), 2);
    EXPECT_EQ(InfoCount("@@@@@ Row index bingo 2::2"), 1);
}

TEST_F(BingoCardViewClaimTest, AfterAClaimTheCardGoesOnShowingItsCalledNumbers) {
    BingoCardView& card = Ready();
    // Called before the claim: its blink stops while the outcome shows and starts again after.
    const int before = card.NumbersOnCard()[0][0];
    Call(before);
    Claim(card);
    // Called while the outcome shows, when the cells are out of sight.
    const int during = card.NumbersOnCard()[3][3];
    Step(0.3);
    Call(during);
    // Brings the time since the claim to 1.1 seconds, past the reset, so the next number is called
    // with the card back in play.
    Step(0.8);
    // Called after the card is back in play.
    const int after = card.NumbersOnCard()[1][2];
    Call(after);
    Step(0.5);
    // The three cells cover a call before, during and after the outcome, and all of them must end
    // up called and blinking.
    for (const Cell& cell : {Cell{0, 0}, Cell{3, 3}, Cell{1, 2}}) {
        SCOPED_TRACE(std::to_string(cell.first) + "," + std::to_string(cell.second));
        EXPECT_TRUE(card.CellAt(cell.first, cell.second)->IsCalled());
        EXPECT_GT(HighlightText(card, cell).GetColor().r, 0.05f) << "blinking towards red";
    }
    // Also proves that the card still accepts marks, not just that it shows the calls.
    Tap(card, {1, 2});
    EXPECT_EQ(card.MarkedNumbersMap()[1][2], after);
}

TEST_F(BingoCardViewClaimTest, NoCardEverFinishesSoClaimsNeverEndTheGame) {
    Load();
    Deal(Code::Infrastructure::Layout::BingoCardsLayout::TwoCards);
    bool ended = false;
    auto& collection = Code::Infrastructure::Collections::BingoCardsCollection::Default();
    // Stays subscribed only for this test: the collection is shared, and the callback writes to a
    // local variable.
    collection.AllCardsFinishToPlay().Subscribe(
        this, [&ended](Sender, const Code::Infrastructure::Events::Args::AllCardsFinishToPlayEventArgs&) {
            ended = true;
        });
    for (BingoCardView* card : Cards()) {
        card->EnableCard();
        Mark(*card, Row2);
        Claim(*card);
        EXPECT_FALSE(card->Finished());
    }
    Step(1.1);
    EXPECT_FALSE(ended);
    // The search text stops at the equals sign, so a line with any number of winning cards would
    // be found.
    EXPECT_EQ(InfoCount("------ Check End Game winCardsCount="), 0);
    collection.AllCardsFinishToPlay().Unsubscribe(this);
}

} // namespace
} // namespace Quendal::Tests
