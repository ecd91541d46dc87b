// Round trips menu -> game -> menu, the way a player goes on playing for an evening: nothing may
// pile up. After every trip the live objects, pending delayed calls and running routines are back
// at their count after the first trip, and the heap grows by less than 1 MiB over the later trips.
// Leaks are LeakSanitizer's to report, at the end of the asan build's run.
//
// 1,000 trips (heap compared between trips 100 and 1,000); 40 under AddressSanitizer, where
// BINGO_SOAK_TRIPS=1000 runs the long version.

#include "GameWorld.h"
#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "game/calling/GeneratedNumbersManager.h"
#include "game/gameflow/LevelCompletePageHandler.h"
#include "game/progress/PrefsKeys.h"

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <malloc.h>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
#define BINGO_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BINGO_ASAN 1
#endif
#endif
#if defined(BINGO_ASAN)
// The sanitizer runtime's count of the bytes the program holds (not every compiler ships its header).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace Reliability {
namespace {

using Quendal::Code::Scripts::PrefsKeys;

std::size_t HeapInUse() {
#if defined(BINGO_ASAN)
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
#endif
}

// The whole soak in the plain build; under the sanitizers, enough trips for LeakSanitizer to see
// anything a trip leaves behind.
int Trips() {
    const char* trips = std::getenv("BINGO_SOAK_TRIPS");
#if defined(BINGO_ASAN)
    constexpr int DefaultTrips = 40;
#else
    constexpr int DefaultTrips = 1000;
#endif
    return trips != nullptr ? std::atoi(trips) : DefaultTrips;
}

struct Counts {
    std::size_t objects;
    std::size_t calls;
    std::size_t routines;
    bool operator==(const Counts&) const = default;
};

void PrintTo(const Counts& counts, std::ostream* out) {
    *out << counts.objects << " objects, " << counts.calls << " delayed calls, " << counts.routines
         << " routines";
}

class SceneSoakTest : public testing::Test {
protected:
    // The game logs at many steps; a thousand trips of it would only bury a failure.
    SceneSoakTest() : _console(Engine::Log::ConsoleEnabled()) { Engine::Log::SetConsoleEnabled(false); }
    ~SceneSoakTest() override { Engine::Log::SetConsoleEnabled(_console); }

    Counts Now() {
        return {game.world.LiveObjectCount(), game.world.GetScheduler().PendingCount(),
                game.world.GetRoutines().RunningCount()};
    }

    // Into the game until balls are called; every `wholeGameEvery` trips a whole game to its result
    // page, left by its continue button, as a player would leave it.
    void Trip(int trip, int wholeGameEvery) {
        game.Load(GameWorld::GameScene);
        ASSERT_EQ(game.world.CurrentSceneIndex(), GameWorld::GameScene) << "trip " << trip;
        if (trip % wholeGameEvery == 0) {
            ASSERT_TRUE(game.StepUntil(
                [] {
                    const auto* result = LevelCompletePageHandler::Instance.Get();
                    return result != nullptr && result->Paid();
                },
                600))
                << "trip " << trip << ": no result page";
            game.Step(0.5);
            ASSERT_NE(LevelCompletePageHandler::Instance.Get(), nullptr);
            LevelCompletePageHandler::Instance.Get()->Continue();
            game.Step(GameWorld::Frame);
        } else {
            game.Step(6 + trip % 7);
            const auto* board = Quendal::Code::Infrastructure::Core::GeneratedNumbersManager::instance.Get();
            ASSERT_TRUE(board != nullptr && !board->generatedNumbersFromBall.empty())
                << "trip " << trip << ": no ball was called";
            game.Load(GameWorld::MenuScene);
        }
        ASSERT_EQ(game.world.CurrentSceneIndex(), GameWorld::MenuScene) << "trip " << trip;
        game.Step(0.5);
    }

    bool _console;
    GameWorld game;
};

TEST_F(SceneSoakTest, RoundTripsLeaveNoObjectsCallsRoutinesOrMemoryBehind) {
    Engine::Preferences::SetInt(PrefsKeys::NumberOfCards, 2);
    game.world.LoadSceneNow(GameWorld::MenuScene);
    game.Step(0.5);

    const int trips = Trips();
    const int measureFrom = trips >= 1000 ? 100 : trips / 4;
    const int wholeGameEvery = 25;
    Trip(1, wholeGameEvery);
    const Counts afterFirst = Now();
    std::size_t heapAtStart = 0;
    for (int trip = 2; trip <= trips; ++trip) {
        Trip(trip, wholeGameEvery);
        if (HasFatalFailure()) {
            return;
        }
        // The menu may open on the setup page after a whole game; that is the same page set.
        ASSERT_EQ(Now(), afterFirst) << "after trip " << trip;
        if (trip == measureFrom) {
            heapAtStart = HeapInUse();
        }
    }
    const std::size_t heapAtEnd = HeapInUse();
    const double grownMiB =
        (static_cast<double>(heapAtEnd) - static_cast<double>(heapAtStart)) / (1024 * 1024);
    RecordProperty("heap_growth_bytes",
                   std::to_string(static_cast<long long>(heapAtEnd) - static_cast<long long>(heapAtStart)));
    std::printf("heap in use: %zu bytes after trip %d, %zu after trip %d (%+.3f MiB)\n", heapAtStart,
                measureFrom, heapAtEnd, trips, grownMiB);
    EXPECT_LT(grownMiB, 1.0);
}

} // namespace
} // namespace Reliability
