/*
 * These tests drive a CoreGameObjectsLocator against a small hand-made scene and watch its lookup
 * counter. LoadScene registers and loads a scene with one tagged object, the locator is asked for
 * the dialog manager, and the change in LookupCount tells a held answer from a new search. A found
 * service is held, a failed search is not, and a scene reload makes the held one invalid. The
 * cards collection needs no scene at all.
 */
#include "game/gameflow/CoreGameObjectsLocator.h"

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "engine/objects/Scene.h"
#include "engine/objects/World.h"
#include "game/cards/BingoCardsCollection.h"
#include "game/gameflow/Tags.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using Quendal::Code::Infrastructure::Core::CoreGameObjectsLocator;
using Quendal::Code::Infrastructure::Core::Tags;
using Quendal::Code::Infrastructure::Core::Interfaces::IDialogManager;

class FakeDialog : public Engine::Component, public IDialogManager {
public:
    void ShowSelectCardsCountDialog(ResultCallback) override {}
};

class CoreGameObjectsLocatorTest : public ::testing::Test {
protected:
    // A scene holding one object tagged as the dialog; `withComponent` decides whether it carries one.
    void LoadScene(std::string tag, bool withComponent) {
        // The builder runs again when a test reloads scene 0 by itself, after LoadScene has
        // returned, so the tag and the flag are captured by value.
        world.RegisterScene(0, "Services", [tag, withComponent](Engine::Scene& scene) {
            Engine::Object& object = scene.AddRoot("Dialog");
            object.SetTag(tag);
            if (withComponent)
                object.AddComponent<FakeDialog>();
        });
        world.LoadSceneNow(0);
    }

    Engine::World world;
    CoreGameObjectsLocator locator;
};

TEST_F(CoreGameObjectsLocatorTest, FindsByTagOnceAndHoldsTheService) {
    LoadScene(std::string(Tags::DialogManagerTag), true);
    IDialogManager* first = locator.DialogManager();
    ASSERT_NE(first, nullptr);
    const int lookups = locator.LookupCount();
    EXPECT_EQ(locator.DialogManager(), first);
    EXPECT_EQ(locator.LookupCount(), lookups);
}

TEST_F(CoreGameObjectsLocatorTest, MissingTagOrComponentGivesNothingAndLooksAgainNextTime) {
    for (const bool withComponent : {false, true}) {
        SCOPED_TRACE(withComponent ? "wrong tag" : "tag without component");
        // Each pass breaks one condition only: false gives the right tag without a component, true
        // gives a component under the tag "Other".
        LoadScene(withComponent ? "Other" : std::string(Tags::DialogManagerTag), withComponent);
        const int lookups = locator.LookupCount();
        EXPECT_EQ(locator.DialogManager(), nullptr);
        EXPECT_EQ(locator.DialogManager(), nullptr);
        // Two failed calls cost two lookups, so a null result is never held.
        EXPECT_EQ(locator.LookupCount(), lookups + 2);
    }
}

// A reload destroys the held object: the locator must not hand out the freed component.
TEST_F(CoreGameObjectsLocatorTest, AServiceOfAnEarlierLoadIsLookedUpAnew) {
    LoadScene(std::string(Tags::DialogManagerTag), true);
    ASSERT_NE(locator.DialogManager(), nullptr);
    const int lookups = locator.LookupCount();
    world.LoadSceneNow(0);
    IDialogManager* fresh = locator.DialogManager();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(locator.LookupCount(), lookups + 1);
    Engine::Object* object = world.FindWithTag(Tags::DialogManagerTag);
    ASSERT_NE(object, nullptr);
    // The cast matters because FakeDialog has two bases and its IDialogManager part may sit at
    // another address than the object. Comparing with the live component proves more than
    // comparing with the old pointer, whose address could be reused.
    EXPECT_EQ(fresh, static_cast<IDialogManager*>(object->GetComponent<FakeDialog>()));
}

TEST_F(CoreGameObjectsLocatorTest, CardsCollectionIsTheSingleInstanceWithoutALookup) {
    EXPECT_EQ(locator.CardsCollection(),
              &Quendal::Code::Infrastructure::Collections::BingoCardsCollection::Default());
    // No scene was loaded and the locator is new for each test, so the count is still zero.
    EXPECT_EQ(locator.LookupCount(), 0);
}

} // namespace
