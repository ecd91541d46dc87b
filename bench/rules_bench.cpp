/*
 * Times generating one card's numbers and drawing 75 balls in a row. Both benchmarks first silence
 * the log and seed the random source with 1, so that runs start alike.
 */
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/core/BingoBallGenerator.h"
#include "game/core/BingoCardNumbersGenerator.h"

#include <benchmark/benchmark.h>

namespace {

using Quendal::Code::Infrastructure::Generators::BingoBallGenerator;
using Quendal::Code::Infrastructure::Generators::BingoCardNumbersGenerator;

// Each generator writes a log line when made; measure the rules, not the console.
void QuietLog() {
    Engine::Log::SetConsoleEnabled(false);
    Engine::Log::SetHook(nullptr);
    Engine::Random::Seed(1);
}

void BM_DealOneCard(benchmark::State& state) {
    QuietLog();
    // Made once before the loop, so its construction stays out of the figure.
    const BingoCardNumbersGenerator generator{};
    for (auto _ : state) {
        auto numbers = generator.GenerateRandomBingoCardNumbers();
        benchmark::DoNotOptimize(numbers);
    }
}
BENCHMARK(BM_DealOneCard);

void BM_DrawAllSeventyFiveBalls(benchmark::State& state) {
    QuietLog();
    for (auto _ : state) {
        // A new generator for each pass keeps draws from carrying over; its construction is timed
        // along with the 75 draws.
        BingoBallGenerator generator;
        for (int draw = 0; draw < 75; ++draw) {
            auto ball = generator.GenerateRandomBingoBall();
            benchmark::DoNotOptimize(ball);
        }
    }
}
BENCHMARK(BM_DrawAllSeventyFiveBalls);

} // namespace
