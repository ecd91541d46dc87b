#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "engine/objects/World.h"
#include "engine/time/Scheduler.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

class Idle : public Engine::Component {};

// A frame in which 1,000 delayed calls wait and none is due: the scheduler must only peek.
void BM_SchedulerFrameWithThousandPendingCalls(benchmark::State& state) {
    Engine::World world;
    Idle& owner = world.Spawn("Owner").AddComponent<Idle>();
    Engine::Scheduler scheduler;
    for (int call = 0; call < 1000; ++call)
        scheduler.Add(owner, "Call" + std::to_string(call), 1000.0 + call, 0, [] {});
    double now = 0;
    for (auto _ : state) {
        scheduler.Run(now);
        now += 1.0 / 60.0;
        if (now > 900)
            now = 0;
    }
    benchmark::DoNotOptimize(scheduler.PendingCount());
}
BENCHMARK(BM_SchedulerFrameWithThousandPendingCalls);

// The same through the whole world frame, with the calls owned by a live component.
void BM_WorldFrameWithThousandPendingCalls(benchmark::State& state) {
    Engine::World world;
    Idle& owner = world.Spawn("Owner").AddComponent<Idle>();
    for (int call = 0; call < 1000; ++call)
        owner.Invoke("Call" + std::to_string(call), 1000.0f + static_cast<float>(call), [] {});
    for (auto _ : state)
        world.Step(1.0 / 60.0);
}
BENCHMARK(BM_WorldFrameWithThousandPendingCalls);

} // namespace
