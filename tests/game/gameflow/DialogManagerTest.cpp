/*
 * These tests follow a request for a card count from ShowSelectCardsCountDialog to its callback.
 * The answer comes either from the stored "NumberOfCards" value, at the first showing only, or
 * from a tap on one of four buttons. Requests come from the controller, one second after the load,
 * and are then seen in the fake factory's layouts, or from Ask, which collects answers in a local
 * vector. Visibility is checked on both the dialog and the surface that is its parent.
 */
#include "game/gameflow/DialogManager.h"

#include "engine/platform/Preferences.h"
#include "game/gameflow/GameHalfFixture.h"
#include "game/gameflow/SelectCardsCountDialogView.h"

#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace Quendal::Tests {
namespace {

using Code::Infrastructure::Layout::BingoCardsLayout;

class DialogManagerTest : public GameHalfFixture {
protected:
    bool Shown() const { return dialog->GetObject().ActiveInHierarchy() && dialogSurface->ActiveSelf(); }
    // Asks as the controller does, recording the answers in `answers`.
    void Ask(std::vector<BingoCardsLayout>& answers) {
        // The callback keeps a reference to the vector, so the vector must live until the request
        // has been answered or replaced.
        dialogManager->ShowSelectCardsCountDialog(
            [&answers](BingoCardsLayout layout) { answers.push_back(layout); });
    }
};

TEST_F(DialogManagerTest, TheDialogAndItsSurfaceStartHidden) {
    Load();
    EXPECT_FALSE(dialogSurface->ActiveSelf());
    // ActiveSelf shows that the dialog's own switch is off, and not only that its hidden parent
    // keeps it out of sight.
    EXPECT_FALSE(dialog->GetObject().ActiveSelf());
}

TEST_F(DialogManagerTest, AStoredCountOfOneToFourIsTakenAtTheFirstShowingWithoutATapOrAFrameOfTheDialog) {
    const struct {
        int stored;
        BingoCardsLayout layout;
    } table[] = {{1, BingoCardsLayout::SingleCard},
                 {2, BingoCardsLayout::TwoCards},
                 {3, BingoCardsLayout::ThreeCards},
                 {4, BingoCardsLayout::FourCards}};
    for (const auto& row : table) {
        SCOPED_TRACE(row.stored);
        Engine::Preferences::SetInt("NumberOfCards", row.stored);
        // Load builds a new scene and sets this pointer anew; clearing it first keeps the last
        // row's destroyed factory from being read by mistake.
        factory = nullptr;
        Load();
        // Frame by frame: neither the dialog nor its surface is drawn in any frame.
        bool everShown = false;
        // 1.2 seconds runs past the controller's one-second wait, so the request has been made and
        // answered within the loop.
        for (double t = 0; t < 1.2; t += Frame) {
            StepFrame();
            everShown = everShown || dialog->GetObject().ActiveSelf() || dialogSurface->ActiveSelf();
        }
        EXPECT_FALSE(everShown);
        // The factory is new with each load, so exactly one entry means one deal in this row.
        EXPECT_EQ(factory->layouts, std::vector<BingoCardsLayout>{row.layout});
        EXPECT_TRUE(countIn->GetObject().ActiveSelf());
    }
}

TEST_F(DialogManagerTest, WithoutAUsableStoredCountTheDialogWaitsAndTheTappedButtonDecides) {
    // The unset case has to come first, because nothing in the loop removes the key once a later
    // row has stored it. 0 and 5 lie just outside the usable range of 1 to 4.
    const std::optional<int> stored[] = {std::nullopt, 0, 5, -1};
    for (const auto& value : stored) {
        SCOPED_TRACE(value.value_or(-100));
        if (value)
            Engine::Preferences::SetInt("NumberOfCards", *value);
        Load();
        Step(3.0);
        EXPECT_TRUE(Shown());
        EXPECT_TRUE(factory->layouts.empty());
        countButtons[1]->Click();
        EXPECT_FALSE(Shown());
        EXPECT_EQ(factory->layouts, std::vector<BingoCardsLayout>{BingoCardsLayout::TwoCards});
    }
}

TEST_F(DialogManagerTest, EachButtonChoosesItsCount) {
    Load();
    std::vector<BingoCardsLayout> answers;
    // A tap uses up the request, so each button needs a new one. With the frame run by Load this
    // takes five frames, about 0.08 s, well before the controller makes its own request.
    for (std::size_t i = 0; i < countButtons.size(); ++i) {
        Ask(answers);
        StepFrame();
        countButtons[i]->Click();
    }
    EXPECT_EQ(answers,
              (std::vector<BingoCardsLayout>{BingoCardsLayout::SingleCard, BingoCardsLayout::TwoCards,
                                             BingoCardsLayout::ThreeCards, BingoCardsLayout::FourCards}));
}

TEST_F(DialogManagerTest, InitializeTwiceAttachesEachHandlerOnce) {
    Load();
    dialog->Initialize();
    std::vector<BingoCardsLayout> answers;
    Ask(answers);
    StepFrame();
    countButtons[3]->Click();
    // Comparing the whole vector also catches a second answer from a handler attached twice.
    EXPECT_EQ(answers, std::vector<BingoCardsLayout>{BingoCardsLayout::FourCards});
}

// The stored count is looked at only at the first showing; a later request waits for a tap.
TEST_F(DialogManagerTest, ASecondRequestWaitsForATapAndItsCallbackReplacesTheFirst) {
    Engine::Preferences::SetInt("NumberOfCards", 3);
    Load();
    Step(1.05);
    ASSERT_EQ(factory->layouts, std::vector<BingoCardsLayout>{BingoCardsLayout::ThreeCards});
    std::vector<BingoCardsLayout> second;
    Ask(second);
    Step(1.0);
    EXPECT_TRUE(Shown());
    countButtons[0]->Click();
    // The controller's callback deals through the factory, so an unchanged list shows that the tap
    // did not reach the first request.
    EXPECT_EQ(factory->layouts, std::vector<BingoCardsLayout>{BingoCardsLayout::ThreeCards});
    EXPECT_EQ(second, std::vector<BingoCardsLayout>{BingoCardsLayout::SingleCard});
}

TEST_F(DialogManagerTest, InputCanBeSwitchedOffAndOnForAllFourButtons) {
    Load();
    dialog->DisableInput();
    for (const Engine::Button* button : countButtons)
        EXPECT_FALSE(button->Interactable());
    dialog->EnableInput();
    for (const Engine::Button* button : countButtons)
        EXPECT_TRUE(button->Interactable());
}

TEST_F(DialogManagerTest, AChoiceWithNoRequestOnlyHidesTheDialog) {
    Load();
    // The surface is the dialog's parent and starts hidden, so it must be switched on by hand for
    // the dialog to be visible without a request.
    dialogSurface->SetActive(true);
    dialog->Show();
    StepFrame();
    countButtons[2]->Click();
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(dialogSurface->ActiveSelf());
    EXPECT_TRUE(factory->layouts.empty());
}

} // namespace
} // namespace Quendal::Tests
