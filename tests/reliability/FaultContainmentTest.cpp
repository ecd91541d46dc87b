// A fault thrown inside a delayed call, a repeating call, a routine, a button handler or an
// animation event, in the middle of a real game: one error line, and the game plays on to its
// result page.

#include "GameWorld.h"
#include "engine/anim/Animator.h"
#include "engine/objects/Component.h"
#include "engine/platform/Preferences.h"
#include "engine/time/Routine.h"
#include "engine/ui/Button.h"
#include "game/calling/GeneratedNumbersManager.h"
#include "game/gameflow/GameManager.h"
#include "game/gameflow/LevelCompletePageHandler.h"
#include "game/progress/PrefsKeys.h"
#include "support/LogCapture.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>

namespace Reliability {
namespace {

using Quendal::Code::Infrastructure::Core::GeneratedNumbersManager;
using Quendal::Code::Scripts::GameManager;
using Quendal::Code::Scripts::PrefsKeys;

// Faults() looks for this text, which tells the planted fault from any other error line.
constexpr const char* FaultText = "planted fault";

// Throws on demand. Exposing the method under a name lets the animation event, which carries only
// the string "Sabotage", reach it; the other kinds call the method directly.
class Saboteur : public Engine::Component {
public:
    Saboteur() { Expose("Sabotage", &Saboteur::Sabotage); }
    void Sabotage() { throw std::runtime_error(FaultText); }
    // Waits first, so the exception leaves the routine when it is resumed in a later frame, not
    // inside StartRoutine.
    Engine::Routine FaultAfterAWhile() {
        co_await Engine::Seconds{0.5f};
        Sabotage();
    }
};

enum class FaultKind { DelayedCall, RepeatingCall, Routine, ButtonHandler, AnimationEvent };

// Also supplies the suffix of each test's name, so the strings must be unique and made of
// characters gtest accepts there.
const char* Name(FaultKind kind) {
    switch (kind) {
    case FaultKind::DelayedCall:
        return "DelayedCall";
    case FaultKind::RepeatingCall:
        return "RepeatingCall";
    case FaultKind::Routine:
        return "Routine";
    case FaultKind::ButtonHandler:
        return "ButtonHandler";
    case FaultKind::AnimationEvent:
        return "AnimationEvent";
    }
    return "?";
}

// gtest finds this by argument lookup and prints the kind's name in place of raw bytes.
void PrintTo(FaultKind kind, std::ostream* out) {
    *out << Name(kind);
}

// Builds a one-state controller that starts in its only clip, with the event halfway through the
// clip's length of 1. The state takes a copy of the clip, so the clip must be complete before it
// is added.
Engine::AnimatorControllerPtr ClipWithFaultingEvent() {
    auto controller = std::make_shared<Engine::AnimatorController>();
    Engine::AnimationClip clip;
    clip.name = "Sabotaged";
    clip.duration = 1;
    clip.scale = {{0, {1, 1, 1}}, {1, {2, 2, 1}}};
    clip.events = {{0.5f, "Sabotage"}};
    controller->states.push_back({"Sabotaged", clip});
    controller->entryState = "Sabotaged";
    return controller;
}

class FaultContainmentTest : public testing::TestWithParam<FaultKind> {
protected:
    // How many balls have been called so far. The manager must exist, so this is for use once the
    // game scene is loaded.
    std::size_t Called() const {
        return GeneratedNumbersManager::instance.Get()->generatedNumbersFromBall.size();
    }
    std::size_t Faults() const {
        return static_cast<std::size_t>(
            std::count_if(log.Errors().begin(), log.Errors().end(),
                          [](const auto& line) { return line.find(FaultText) != std::string::npos; }));
    }

    // Declared before the world, so it is built first and destroyed last and also hears what the
    // world logs while starting and closing.
    Engine::Testing::LogCapture log;
    GameWorld game;
};

TEST_P(FaultContainmentTest, LogsOneErrorLineAndTheGamePlaysOnToItsResult) {
    // Has to come after GameWorld is built, since its constructor installs a new, empty store.
    Engine::Preferences::SetInt(PrefsKeys::NumberOfCards, 1);
    game.world.LoadSceneNow(GameWorld::GameScene);
    // Two balls prove that the game is running before anything is planted in it.
    ASSERT_TRUE(game.StepUntil([this] { return Called() >= 2; }, 20)) << "the game never started calling";

    Engine::Object& host = game.world.Spawn("Saboteur");
    Saboteur& saboteur = host.AddComponent<Saboteur>();
    switch (GetParam()) {
    case FaultKind::DelayedCall:
        saboteur.Invoke("Sabotage", 0.5f, [&saboteur] { saboteur.Sabotage(); });
        break;
    case FaultKind::RepeatingCall:
        // Far apart, so that exactly one call falls within the game.
        saboteur.InvokeRepeating("Sabotage", 0.5f, 10000, [&saboteur] { saboteur.Sabotage(); });
        break;
    case FaultKind::Routine:
        saboteur.StartRoutine(saboteur.FaultAfterAWhile());
        break;
    case FaultKind::ButtonHandler: {
        Engine::Object* pause = game.Find("Table/PauseButton");
        ASSERT_NE(pause, nullptr);
        // Subscribed next to the game's own listener on the same button, so one tap has to serve
        // both.
        pause->GetComponent<Engine::Button>()->OnClick().Subscribe(&saboteur, &Saboteur::Sabotage);
        game.Tap("Table/PauseButton");
        game.Step(1);
        // The game's own listener still ran: the pause page is up and can be left.
        EXPECT_EQ(game.world.GetClock().TimeScale(), 0.0f);
        // Without leaving the pause, time would stand still and the wait for the result page would
        // run out.
        game.Tap("Pages/PausePage/Panel/ResumeButton");
        break;
    }
    case FaultKind::AnimationEvent:
        // The animator sits on the saboteur's own object, where the exposed method is.
        host.AddComponent<Engine::Animator>().SetController(ClipWithFaultingEvent());
        break;
    }
    const std::size_t calledAtFault = Called();
    // Two seconds leave ample room for the faults set half a second ahead.
    game.Step(2);
    EXPECT_EQ(Faults(), 1U);

    ASSERT_TRUE(game.StepUntil(
        [] {
            // The page may not exist yet during the wait, so null means to keep stepping.
            const auto* result = LevelCompletePageHandler::Instance.Get();
            return result != nullptr && result->Paid();
        },
        600))
        << "the game stopped after the fault";
    // A result page alone could come from a game cut short; more than 10 further balls and no
    // moves left show that it was played out.
    EXPECT_GT(Called(), calledAtFault + 10);
    EXPECT_LE(GameManager::Instance.Get()->Moves, 0);
    // Checked again at the end, since a fault that kept firing would add lines during the rest of
    // the game.
    EXPECT_EQ(Faults(), 1U);
}

INSTANTIATE_TEST_SUITE_P(Kinds, FaultContainmentTest,
                         testing::Values(FaultKind::DelayedCall, FaultKind::RepeatingCall, FaultKind::Routine,
                                         FaultKind::ButtonHandler, FaultKind::AnimationEvent),
                         [](const testing::TestParamInfo<FaultKind>& info) { return Name(info.param); });

} // namespace
} // namespace Reliability
