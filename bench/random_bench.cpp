/*
 * Times one draw from a narrow and from a very wide integer range, seeding with 1 before each
 * loop.
 */
#include "engine/core/Random.h"

#include <benchmark/benchmark.h>

namespace {

void BM_RandomRange(benchmark::State& state) {
    Engine::Random::Seed(1U);
    for (auto _ : state) {
        benchmark::DoNotOptimize(Engine::Random::Range(0, 75));
    }
}
BENCHMARK(BM_RandomRange)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_RandomRangeWide(benchmark::State& state) {
    Engine::Random::Seed(1U);
    for (auto _ : state) {
        // The bounds lie 4,000,000,000 apart, more than a signed 32-bit int can hold.
        benchmark::DoNotOptimize(Engine::Random::Range(-2000000000, 2000000000));
    }
}
BENCHMARK(BM_RandomRangeWide)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
