/*
 * Checks the tube that shows the latest called balls, first inside the game scene and then as a
 * bare queue with its pool. In the scene tests Load() builds the tube and Deliver() raises the
 * caller's event; the queue then moves its balls on, takes a free object from the pool and shows
 * the new ball at position 0. The assertions compare the animator's integer, the queue's order and
 * the pool's free objects, because a ball leaves the queue before its object becomes free again.
 */
#include "game/calling/BingoBallsTubeView.h"

#include "engine/anim/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/objects/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/calling/BingoBallDisabler.h"
#include "game/calling/BingoBallView.h"
#include "game/calling/BingoBallViewsQueue.h"
#include "game/core/ArgumentNullException.h"
#include "game/core/BingoBall.h"
#include "game/core/GameException.h"
#include "game/gameflow/BingoBallGeneratedEventArgs.h"
#include "game/gameflow/GameHalfFixture.h"
#include "game/support/ExpectThrow.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace Quendal::Tests {
namespace {

using Code::Infrastructure::Core::ArgumentNullException;
using Code::Infrastructure::Core::GameException;
using Code::Infrastructure::Events::Args::BingoBallGeneratedEventArgs;
using Code::Infrastructure::Models::BingoBall;
using Code::Infrastructure::Models::BingoLetter;
using Code::Infrastructure::Views::BingoBallDisabler;
using Code::Infrastructure::Views::BingoBallView;
using Code::Infrastructure::Views::BingoBallViewsQueue;

// Reads the place the animation was last given. It is kept apart from
// BingoBallView::CurrentBallPosition(), and the two differ for a ball that was sent out.
int Position(const BingoBallView& ball) {
    return ball.GetObject().GetComponent<Engine::Animator>()->GetInteger("CurrentBallPosition");
}

class BingoBallsTubeViewTest : public GameHalfFixture {
protected:
    void SetUp() override {
        GameHalfFixture::SetUp();
        // Set before any test body runs, so the flag is in place when Load() builds the scene.
        withResultPage = false;
    }

    // Raises the caller's event as a call would, after the board has had the ball.
    void Deliver(int number) {
        // Fifteen numbers share a letter, counted from zero: 15 gives 14 / 15 = 0, 16 gives 15 /
        // 15 = 1 and 52 gives 51 / 15 = 3. Numbers must stay within 1 to 75 for the cast to name
        // one of the five letters.
        const BingoBall ball(static_cast<BingoLetter>((number - 1) / 15), number);
        caller->BingoBallGenerated().Raise(caller,
                                           BingoBallGeneratedEventArgs(std::make_shared<BingoBall>(ball)));
    }
    void DeliverMany(int count) {
        for (int i = 1; i <= count; ++i)
            Deliver(i);
    }
    // The tests use an index into the pool as the identity of a ball object, so they rely on this
    // order staying fixed while balls come and go.
    const std::vector<Engine::Ref<BingoBallView>>& Pool() const { return tube->Queue()->Pool().Balls(); }
    // The animator values of the balls in the tube, oldest first.
    std::vector<int> TubePositions() const {
        std::vector<int> positions;
        for (const auto& ball : tube->Queue()->Balls())
            positions.push_back(Position(*ball));
        return positions;
    }
    std::vector<std::string> TubeNames() const {
        std::vector<std::string> names;
        for (const auto& ball : tube->Queue()->Balls())
            names.push_back(ball->GetObject().Name());
        return names;
    }
};

TEST_F(BingoBallsTubeViewTest, MakesSevenFreeBallsNamedInOrderUnderTheTubeAndSubscribesOnce) {
    Load();
    ASSERT_EQ(Pool().size(), 7u);
    for (std::size_t i = 0; i < Pool().size(); ++i) {
        const BingoBallView& ball = *Pool()[i];
        EXPECT_EQ(ball.GetObject().Name(), "BingoBallView_" + std::to_string(i));
        EXPECT_EQ(ball.GetObject().Parent(), &tube->GetObject());
        EXPECT_TRUE(ball.IsDisabled());
        EXPECT_EQ(ball.GetObject().GetPlacement().LocalScale(), (Engine::Vec3{1, 1, 1}));
    }
    EXPECT_EQ(tube->Queue()->Pool().GetBingoBallView(), Pool()[0].Get());
    EXPECT_EQ(caller->BingoBallGenerated().SubscriberCount(), 1u);
}

TEST_F(BingoBallsTubeViewTest, SixBallsFillTheSixPlacesNewestAtTheAppearanceSpotAndLeaveOneFree) {
    Load();
    DeliverMany(6);
    // Each delivery moves the earlier balls on by one, so the first has been moved five times and
    // the newest not at all.
    EXPECT_EQ(TubePositions(), (std::vector<int>{5, 4, 3, 2, 1, 0}));
    const BingoBallView& newest = *tube->Queue()->Balls().back();
    EXPECT_EQ(newest.GetObject().GetPlacement().AnchoredPosition(), (Engine::Vec2{0, 300}));
    EXPECT_EQ(newest.CurrentBallPosition(), 0);
    EXPECT_EQ(tube->Queue()->Balls().front()->CurrentBallPosition(), 5);
    // Objects 0 to 5 are in the tube, which leaves index 6 as the one the pool can still offer.
    EXPECT_EQ(tube->Queue()->Pool().GetBingoBallView(), Pool()[6].Get());
}

TEST_F(BingoBallsTubeViewTest, TheSeventhBallSendsTheFirstOutAndUsesTheSeventhObject) {
    Load();
    DeliverMany(7);
    const BingoBallView& first = *Pool()[0];
    // Leaving is told to the animator alone: it gets MaxBallsCount while the view keeps its last
    // place, 5. The object also stays enabled, so the pool cannot hand it out yet.
    EXPECT_EQ(Position(first), BingoBallView::MaxBallsCount);
    EXPECT_EQ(first.CurrentBallPosition(), 5);
    EXPECT_FALSE(first.IsDisabled());
    EXPECT_EQ(TubePositions(), (std::vector<int>{5, 4, 3, 2, 1, 0}));
    EXPECT_EQ(TubeNames().back(), "BingoBallView_6");
    EXPECT_EQ(TubeNames().front(), "BingoBallView_1");
    // The pool answers null when nothing is free; the exception comes only when a further ball is
    // delivered.
    EXPECT_EQ(tube->Queue()->Pool().GetBingoBallView(), nullptr);
}

TEST_F(BingoBallsTubeViewTest, TheEighthBallNeedsTheFirstToHaveLeft) {
    Load();
    DeliverMany(7);
    EXPECT_TRUE(ThrowsWithMessage<GameException>([&] { Deliver(8); }, "there are not enough polled objects"));
    // The queue has already moved when ball 8 fails: the oldest ball is gone and the other five
    // have advanced, but nothing stands at 0.
    EXPECT_EQ(TubePositions(), (std::vector<int>{5, 4, 3, 2, 1}));

    // Disabling the object is what makes it free again, so the next delivery can reuse
    // BingoBallView_0.
    Pool()[0]->GetObject().GetComponent<BingoBallDisabler>()->DisableBingoBall();
    EXPECT_TRUE(Pool()[0]->IsDisabled());
    Deliver(9);
    EXPECT_EQ(TubeNames().back(), "BingoBallView_0");
    EXPECT_EQ(TubePositions().size(), 6u);
    EXPECT_EQ(TubePositions().back(), 0);
}

TEST_F(BingoBallsTubeViewTest, ABallShowsItsLetterItsNumberAndItsLettersPicture) {
    Load();
    Deliver(52);
    const BingoBallView& ball = *tube->Queue()->Balls().back();
    EXPECT_EQ(ball._letterText->GetText(), "G");
    EXPECT_EQ(ball._numberText->GetText(), "52");
    EXPECT_EQ(ball.GetObject().GetComponent<Engine::Image>()->GetSprite(), ballSprites[3]);
    Deliver(3);
    EXPECT_EQ(tube->Queue()->Balls().back()->_letterText->GetText(), "B");
    EXPECT_EQ(tube->Queue()->Balls().back()->GetObject().GetComponent<Engine::Image>()->GetSprite(),
              ballSprites[0]);
}

TEST_F(BingoBallsTubeViewTest, ALetterWithoutAPictureFailsAtItsFirstBallAndTheBallStaysFree) {
    // Index 4 is the letter of 70, since (70 - 1) / 15 = 4. Ball 1 has letter 0 and still gets its
    // picture.
    ballSprites[4] = {};
    Load();
    Deliver(1);
    EXPECT_TRUE(ThrowsWithMessage<ArgumentNullException>([&] { Deliver(70); },
                                                         "Value cannot be null (parameter 'sprite')"));
    // Ball 1 had already been moved on to 1 when the picture was refused, and the number text had
    // already been written. The failed ball never joins the queue, and its object stays disabled.
    EXPECT_EQ(TubePositions(), (std::vector<int>{1}));
    EXPECT_TRUE(Pool()[1]->IsDisabled());
    EXPECT_EQ(Pool()[1]->_numberText->GetText(), "70");
}

TEST_F(BingoBallsTubeViewTest, TheArrivalSoundIsTheBallsOwn) {
    Load();
    Deliver(20);
    // Drops whatever the delivery itself may have played, so the count below covers the arrival
    // sound alone.
    Engine::Audio::ClearPlayed();
    tube->Queue()->Balls().back()->PlayBallArivedSound();
    ASSERT_EQ(Engine::Audio::Played().size(), 1u);
    EXPECT_EQ(Engine::Audio::Played()[0].clip, "pop");
}

class BingoBallViewsQueueTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The scene builder runs during LoadSceneNow(), which is when parent is filled in. The
        // world owns the object, so the pointer is only good while the world keeps that scene.
        world.RegisterScene(1, "Tube", [this](Engine::Scene& scene) { parent = &scene.AddRoot("Tube"); });
        ASSERT_TRUE(world.LoadSceneNow(1));
    }

    Engine::World world;
    Engine::Object* parent = nullptr;
};

TEST_F(BingoBallViewsQueueTest, APoolOfNoBallsCannotBeMade) {
    for (const int count : {0, -1}) {
        EXPECT_TRUE(ThrowsWithMessage<GameException>(
            [&] { BingoBallViewsQueue queue(*parent, TestBallTemplate(), count, {}); },
            "Can't initialize objects pool. Instances count should be greater than zero"));
    }
    // The count is refused before the first ball is created, so nothing is left behind under the
    // parent.
    EXPECT_EQ(parent->ChildCount(), 0u);
}

TEST_F(BingoBallViewsQueueTest, ABallWithoutAModelFails) {
    BingoBallViewsQueue queue(*parent, TestBallTemplate(), 1, {});
    EXPECT_TRUE(ThrowsWithMessage<ArgumentNullException>(
        [&] { queue.Pool().Balls()[0]->ApplyBingoBallModel(nullptr); },
        "Value cannot be null (parameter 'ball')"));
}

// A tube of two keeps one ball and sends it out at the next.
TEST_F(BingoBallViewsQueueTest, TheQueueHoldsOneLessThanItsBalls) {
    BingoBallViewsQueue queue(*parent, TestBallTemplate(), 2, {10, 20, 0});
    // A ball needs its letter's picture, and a missing one makes the delivery throw, so this has
    // to come before Enqueue().
    queue.SetBBallSprite(Engine::Sprite::FromSvg("b", "<svg/>", 8, 8));
    queue.Enqueue(BingoLetter::B, 1);
    queue.Enqueue(BingoLetter::B, 2);
    ASSERT_EQ(queue.Balls().size(), 1u);
    EXPECT_EQ(queue.Balls().front()->_numberText->GetText(), "2");
    // Ball 1 took the first pool object and was sent out when ball 2 arrived; ball 2 stands at the
    // spot given to the constructor.
    EXPECT_EQ(Position(*queue.Pool().Balls()[0]), BingoBallView::MaxBallsCount);
    EXPECT_EQ(queue.Balls().front()->GetObject().GetPlacement().AnchoredPosition(), (Engine::Vec2{10, 20}));
}

} // namespace
} // namespace Quendal::Tests
