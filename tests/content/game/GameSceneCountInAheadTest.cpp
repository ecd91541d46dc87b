#include "content/game/CountInPresenter.h"
#include "content/game/DrawnGameSceneFixture.h"
#include "engine/objects/ComponentCast.h"
#include "engine/objects/Object.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace Quendal::Tests {
namespace {

class GameSceneCountInAheadTest : public DrawnGameSceneFixture {
protected:
    Content::CountInPresenter* Presenter() const {
        for (Engine::Component* component : world->Components())
            if (auto* presenter = Engine::ComponentCast<Content::CountInPresenter>(component))
                return presenter;
        return nullptr;
    }
    bool Counting() const {
        const Content::CountInPresenter* presenter = Presenter();
        return presenter && presenter->GetObject().ActiveInHierarchy() && !presenter->Finished();
    }
};

// Each word pops in drawn from its one full-size text, made while the word before it showed (the
// first while the cards were dealt): the count-in's frames had made the word at four or five sizes
// as it grew, each in the frame that showed it. The first two frames also show the cards just
// dealt settling, whose texts (their badges and buttons at passing sizes) are the deal's.
TEST_F(GameSceneCountInAheadTest, NoFrameOfTheCountInAfterTheDealMakesAText) {
    BuildWithCards(4);
    for (int frame = 0; frame < 600 && !Counting(); ++frame) {
        Draw();
        world->Step(1.0 / 60.0);
    }
    ASSERT_TRUE(Counting());
    std::vector<std::string> made;
    int frames = 0;
    for (; frames < 600 && Counting(); ++frames) {
        const std::uint64_t before = display->GetRenderer().Texts().Rasterizations();
        Draw();
        const std::uint64_t texts = display->GetRenderer().Texts().Rasterizations() - before;
        if (frames > 1 && texts > 0)
            made.push_back("frame " + std::to_string(frames) + ": " + std::to_string(texts));
        world->Step(1.0 / 60.0);
    }
    EXPECT_GT(frames, 150) << "the count-in runs about three seconds";
    EXPECT_TRUE(made.empty()) << made.front();
}

} // namespace
} // namespace Quendal::Tests
