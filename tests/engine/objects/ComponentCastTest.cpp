#include "engine/objects/ComponentCast.h"

#include "engine/objects/Component.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

class Base : public Engine::Component {};
class Derived : public Base {};
class Other : public Engine::Component {};
// Two bases, so that a successful cast must move the pointer.
class Mixin {
public:
    virtual ~Mixin() = default;
    int tag = 7;
};
class WithMixin : public Mixin, public Other {};

// Every answer, first and remembered, is the one dynamic_cast gives, for the class asked, its
// subclasses and unrelated classes, in an order that interleaves them.
TEST(ComponentCastTest, AnswersAsDynamicCastDoesWhetherOrNotTheClassWasSeenBefore) {
    std::vector<std::unique_ptr<Engine::Component>> owned;
    owned.push_back(std::make_unique<Other>());
    owned.push_back(std::make_unique<Derived>());
    owned.push_back(std::make_unique<Base>());
    owned.push_back(std::make_unique<WithMixin>());
    owned.push_back(std::make_unique<Other>());
    owned.push_back(std::make_unique<Derived>());
    for (int pass = 0; pass < 2; ++pass) {
        for (const auto& component : owned) {
            Engine::Component* raw = component.get();
            EXPECT_EQ(Engine::ComponentCast<Base>(raw), dynamic_cast<Base*>(raw));
            EXPECT_EQ(Engine::ComponentCast<Derived>(raw), dynamic_cast<Derived*>(raw));
            EXPECT_EQ(Engine::ComponentCast<Other>(raw), dynamic_cast<Other*>(raw));
            EXPECT_EQ(Engine::ComponentCast<Mixin>(raw), dynamic_cast<Mixin*>(raw));
            const Engine::Component* constant = raw;
            EXPECT_EQ(Engine::ComponentCast<const Base>(constant), dynamic_cast<const Base*>(constant));
        }
    }
    auto* mixed = Engine::ComponentCast<Mixin>(owned[3].get());
    ASSERT_NE(mixed, nullptr);
    EXPECT_EQ(mixed->tag, 7);
}

TEST(ComponentCastTest, NullIsNull) {
    Engine::Component* none = nullptr;
    EXPECT_EQ(Engine::ComponentCast<Base>(none), nullptr);
}

} // namespace
