#include "content/game/DrawnGameSceneFixture.h"
#include "engine/objects/ComponentCast.h"
#include "engine/objects/Object.h"
#include "game/calling/BallAnnouncementView.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace Quendal::Tests {
namespace {

using Code::Infrastructure::Views::BallAnnouncementView;

class GameSceneAnnouncementTest : public DrawnGameSceneFixture {
protected:
    const BallAnnouncementView* View() const {
        for (Engine::Component* component : world->Components())
            if (auto* view = Engine::ComponentCast<BallAnnouncementView>(component))
                return view;
        return nullptr;
    }
    std::string Announced() const {
        const BallAnnouncementView* view = View();
        return view ? view->Announced() : std::string();
    }
    // Frames drawn until the announcement shows another ball than `shown`.
    bool DrawUntilAnnounced(const std::string& shown) {
        for (int frame = 0; frame < 1200; ++frame) {
            if (!Announced().empty() && Announced() != shown)
                return true;
            Draw();
            world->Step(1.0 / 60.0);
        }
        return false;
    }
};

// The announced ball pops in, overshoots and flies to the tube: its letter and number are made once
// a call, at their own size, not again at each size the animation passes, each in the frame that
// showed it (five or six sizes of each, every call).
TEST_F(GameSceneAnnouncementTest, ABallsPopAndFlightMakeNoTextAfterItsFirstFrame) {
    ASSERT_TRUE(DrawUntilAnnounced(""));
    const std::string first = Announced();
    ASSERT_TRUE(DrawUntilAnnounced(first));
    const std::string second = Announced();
    std::vector<std::string> made;
    // The pop, the hold and the flight take 0.6 s.
    for (int frame = 0; frame < 40 && Announced() == second; ++frame) {
        const std::uint64_t before = display->GetRenderer().Texts().Rasterizations();
        Draw();
        const std::uint64_t texts = display->GetRenderer().Texts().Rasterizations() - before;
        if (frame > 0 && texts > 0)
            made.push_back("frame " + std::to_string(frame) + ": " + std::to_string(texts));
        world->Step(1.0 / 60.0);
    }
    EXPECT_TRUE(made.empty()) << second << ", " << made.front();
}

} // namespace
} // namespace Quendal::Tests
