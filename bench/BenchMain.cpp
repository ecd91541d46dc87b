#include "app/GameIdentity.h"
#include "engine/core/Context.h"

#include <benchmark/benchmark.h>

// The benchmarks share one engine context, as the game's own run does.
int main(int argc, char** argv) {
    Engine::Context context(Quendal::App::GameIdentity());
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
