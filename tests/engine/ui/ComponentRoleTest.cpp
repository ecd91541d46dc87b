#include "engine/objects/Object.h"
#include "engine/ui/CachedGroup.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/LiveLayer.h"
#include "engine/ui/Overlay.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>
#include <vector>

namespace Engine {
namespace {

class Plain : public Component {};

// Drawing classes are found by their role, not a run-time type check: a lookup must still answer
// exactly as one would, for the class itself, for its base, and never for a sibling class.
TEST(ComponentRoleTest, LookupsByRoleAnswerAsTheClassHierarchyDoes) {
    Object object;
    object.AddComponent<Plain>();
    Text& text = object.AddComponent<Text>();
    Image& image = object.AddComponent<Image>();
    CanvasGroup& group = object.AddComponent<CanvasGroup>();

    EXPECT_EQ(object.GetComponent<Image>(), &image);
    EXPECT_EQ(object.GetComponent<Text>(), &text);
    EXPECT_EQ(object.GetComponent<Graphic>(), &text); // the first graphic, whichever kind
    EXPECT_EQ(object.GetComponent<CanvasGroup>(), &group);
    EXPECT_NE(object.GetComponent<Plain>(), nullptr);
    EXPECT_EQ(object.GetComponent<CachedGroup>(), nullptr);
    EXPECT_EQ(object.GetComponent<LiveLayer>(), nullptr);
    EXPECT_EQ(object.GetComponent<Overlay>(), nullptr);

    for (const auto& component : object.Components()) {
        const Component* c = component.get();
        EXPECT_EQ(Object::As<Image>(c) != nullptr, dynamic_cast<const Image*>(c) != nullptr);
        EXPECT_EQ(Object::As<Text>(c) != nullptr, dynamic_cast<const Text*>(c) != nullptr);
        EXPECT_EQ(Object::As<Graphic>(c) != nullptr, dynamic_cast<const Graphic*>(c) != nullptr);
        EXPECT_EQ(Object::As<CanvasGroup>(c) != nullptr, dynamic_cast<const CanvasGroup*>(c) != nullptr);
    }

    Object& child = object.AddChild("Child");
    child.AddComponent<LiveLayer>();
    child.AddComponent<Image>();
    std::vector<Graphic*> graphics;
    object.GetComponentsInChildren<Graphic>(graphics);
    EXPECT_EQ(graphics.size(), 3u);
    EXPECT_NE(child.GetComponent<LiveLayer>(), nullptr);
}

} // namespace
} // namespace Engine
