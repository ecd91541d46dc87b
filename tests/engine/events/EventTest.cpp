/*
 * Raises Engine::Event to two kinds of subscriber: components that live in a world, and plain
 * structs with no world behind them. Component listeners append their label and the value to the
 * shared calls vector, so one comparison shows both who ran and in which order, while the plain
 * structs just count. SetUp empties the vector because it outlives each fixture.
 */
#include "engine/events/Event.h"

#include "engine/objects/Component.h"
#include "engine/objects/World.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

std::vector<std::string> calls;

struct Listener : Engine::Component {
    Engine::Event<int>* source = nullptr;
    std::string label;
    void Handle(int value) { calls.push_back(label + std::to_string(value)); }
    void HandleOnce(int value) {
        calls.push_back(label + std::to_string(value));
        // Changes the subscriber list while Raise is still going through it.
        source->Unsubscribe(this, &Listener::HandleOnce);
    }
};

struct Plain {
    int count = 0;
    void Hit(int) { ++count; }
    // Adds 100 where Hit adds 1, so the total tells them apart: 100 means Other alone ran, 101
    // would mean both.
    void Other(int) { count += 100; }
};

class EventTest : public ::testing::Test {
protected:
    void SetUp() override { calls.clear(); }
    Listener& Make(const std::string& label) {
        auto& l = world.Spawn(label).AddComponent<Listener>();
        l.label = label;
        l.source = &event;
        return l;
    }
    Engine::World world;
    Engine::Event<int> event;
};

TEST_F(EventTest, SubscribersRunInOrderAndUnsubscribeByIdentity) {
    Plain a, b;
    event.Subscribe(&a, &Plain::Hit);
    event.Subscribe(&a, &Plain::Other);
    event.Subscribe(&b, &Plain::Hit);
    event.Unsubscribe(&a, &Plain::Hit);
    event.Raise(1);
    EXPECT_EQ(a.count, 100);
    EXPECT_EQ(b.count, 1);
    event.Unsubscribe(&a, &Plain::Hit); // absent: nothing happens
    EXPECT_EQ(event.SubscriberCount(), 2u);
}

TEST_F(EventTest, ADelegateThatRemovesItselfLetsLaterOnesRunForThatRaise) {
    Listener& first = Make("a");
    Listener& second = Make("b");
    event.Subscribe(&first, &Listener::HandleOnce);
    event.Subscribe(&second, &Listener::Handle);
    event.Raise(1);
    event.Raise(2);
    // "a" leaves during the first raise, so the second reaches "b" alone; "b1" shows that the
    // removal did not make the raise skip its neighbour.
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "b2"}));
}

TEST_F(EventTest, DeadSubscribersAreSkippedAndDoNotCount) {
    Listener& doomed = Make("x");
    event.Subscribe(&doomed, &Listener::Handle);
    EXPECT_TRUE(event.HasSubscribers());
    doomed.GetObject().Destroy();
    world.Step(1.0 / 60);
    EXPECT_FALSE(event.HasSubscribers());
    event.Raise(5);
    EXPECT_TRUE(calls.empty());
}

TEST_F(EventTest, BoundArgumentsAreDistinctDelegates) {
    struct Counter {
        std::vector<int> got;
        void Take(int n) { got.push_back(n); }
    } counter;
    Engine::Event<> click;
    click.Subscribe(&counter, &Counter::Take, 3);
    click.Subscribe(&counter, &Counter::Take, 4);
    // The bound value is part of the identity, so this removes the delegate holding 3 and leaves
    // the one holding 4.
    click.Unsubscribe(&counter, &Counter::Take, 3);
    click.Raise();
    EXPECT_EQ(counter.got, std::vector<int>{4});
}

} // namespace
