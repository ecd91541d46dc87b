/*
 * Checks how the card collection judges the end of a game and how it keeps its list of cards. Fake
 * cards with settable flags join the shared collection, a raised claim event makes it look at the
 * cards, and the subscriber set up by the fixture records the winner count of each result. The
 * collection is reached through one shared instance, so the fixture empties it before and after
 * each test.
 */
#include "game/cards/BingoCardsCollection.h"

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "engine/objects/World.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Engine::Testing::LogCapture;
using Quendal::Code::Infrastructure::Collections::BingoCardsCollection;
using Quendal::Code::Infrastructure::Events::Args::AllCardsFinishToPlayEventArgs;
using Quendal::Code::Infrastructure::Events::Args::EventArgs;
using Quendal::Code::Infrastructure::Events::Handlers::EventHandler;
using Quendal::Code::Infrastructure::Events::Handlers::Sender;
using Quendal::Code::Infrastructure::Views::Interfaces::IBingoCardViewController;

// A card reduced to what the collection reads; a scene component, so it can die with its object.
class FakeCard : public Engine::Component, public IBingoCardViewController {
public:
    EventHandler& BadBingoStated() override { return _bad; }
    EventHandler& WinBingoStated() override { return _win; }
    bool Finished() const override { return finished; }
    bool IsWinBingo() const override { return win; }
    void DisableCard() override { ++disabled; }
    void EnableCard() override { ++enabled; }

    void ClaimWon() { _win.Raise(this, EventArgs{}); }
    void ClaimBad() { _bad.Raise(this, EventArgs{}); }

    bool finished = false;
    bool win = false;
    int disabled = 0;
    int enabled = 0;

private:
    EventHandler _bad;
    EventHandler _win;
};

// TearDown runs before the members are destroyed, so the collection lets go of its cards while the
// world that owns them still lives, and the callback that captured this is removed before the
// fixture goes.
class BingoCardsCollectionTest : public ::testing::Test {
protected:
    void SetUp() override {
        collection.ClearCollection();
        collection.AllCardsFinishToPlay().Subscribe(
            this,
            [this](Sender, const AllCardsFinishToPlayEventArgs& e) { raised.push_back(e.WinCardsCount()); });
    }
    void TearDown() override {
        collection.AllCardsFinishToPlay().Unsubscribe(this);
        collection.ClearCollection();
    }

    // The flags are set before the card joins. Joining alone gives no result, even for a finished
    // winner: a test has to raise a claim.
    FakeCard& NewCard(bool finished, bool win) {
        auto& card = world.Spawn("Card").AddComponent<FakeCard>();
        card.finished = finished;
        card.win = win;
        collection.AddCard(&card);
        return card;
    }

    std::vector<std::string> Infos() const {
        std::vector<std::string> lines;
        for (const auto& [level, text] : log.Lines())
            if (level == Engine::LogLevel::Info)
                lines.push_back(text);
        return lines;
    }

    Engine::World world;
    BingoCardsCollection& collection = BingoCardsCollection::Default();
    LogCapture log;
    std::vector<int> raised;
};

TEST_F(BingoCardsCollectionTest, AllFinishedCountsOnlyFinishedWinnersAndLogsCountThenResult) {
    NewCard(true, true);
    NewCard(true, false);
    FakeCard& last = NewCard(true, false);
    // Either kind of claim starts the check. Here a loser's bad claim ends the game, and the one
    // winner among the three finished cards is counted.
    last.ClaimBad();
    EXPECT_EQ(raised, std::vector<int>{1});
    EXPECT_EQ(Infos(), (std::vector<std::string>{"----- GetWinCardsCount _bingoCardscount=3",
                                                 "------ Check End Game winCardsCount=1"}));
}

TEST_F(BingoCardsCollectionTest, AnUnfinishedCardStopsTheTestSilentlyAndIsNeverCountedAsAWinner) {
    NewCard(true, true);
    FakeCard& open = NewCard(false, true);
    open.ClaimWon();
    EXPECT_TRUE(raised.empty());
    EXPECT_TRUE(Infos().empty());
    open.finished = true;
    // The claimant is now finished without a win, so the 1 that follows comes from the first card.
    open.win = false;
    open.ClaimWon();
    EXPECT_EQ(raised, std::vector<int>{1});
}

TEST_F(BingoCardsCollectionTest, ACardAddedTwiceStandsTwiceButItsClaimIsJudgedOnce) {
    FakeCard& card = NewCard(true, true);
    // Two entries give two wins from one card, while the single element in raised shows that the
    // claim was handled once.
    collection.AddCard(&card);
    card.ClaimWon();
    EXPECT_EQ(raised, std::vector<int>{2});
    collection.DisableAllCards();
    collection.EnableAllCards();
    EXPECT_EQ(card.disabled, 2);
    EXPECT_EQ(card.enabled, 2);
}

TEST_F(BingoCardsCollectionTest, AfterClearingClaimsOfFormerCardsNoLongerReachTheCollection) {
    FakeCard& card = NewCard(true, true);
    collection.ClearCollection();
    card.ClaimWon();
    EXPECT_TRUE(raised.empty());
    // Looks from the card's side, since an empty raised alone would not show that both
    // subscriptions are gone.
    EXPECT_EQ(card.BadBingoStated().SubscriberCount() + card.WinBingoStated().SubscriberCount(), 0u);
}

// The collection outlives the game scene: cards of an earlier load must not be touched or counted.
TEST_F(BingoCardsCollectionTest, CardsOfAnEarlierSceneLoadAreDroppedWhenTheirObjectsDie) {
    world.RegisterScene(0, "Cards", [](Engine::Scene&) {});
    world.LoadSceneNow(0);
    NewCard(true, true);
    NewCard(true, true);
    // Loading the same scene again ends the objects spawned under the first load; the count is
    // checked after a full step.
    world.LoadSceneNow(0);
    world.Step(1.0 / 60.0);
    EXPECT_EQ(collection.Count(), 0u);
    collection.DisableAllCards(); // would touch freed cards if any stayed
    FakeCard& fresh = NewCard(true, false);
    fresh.ClaimBad();
    // One result of zero, not an empty list: a finished game without winners is still reported,
    // and the two earlier winners add nothing.
    EXPECT_EQ(raised, std::vector<int>{0});
}

TEST_F(BingoCardsCollectionTest, EmptyCollectionCountsNoneAndLocksNothing) {
    collection.DisableAllCards();
    collection.EnableAllCards();
    EXPECT_EQ(collection.Count(), 0u);
    EXPECT_TRUE(raised.empty());
}

} // namespace
