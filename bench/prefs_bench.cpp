/*
 * Times single reads and writes of a SQLite preference store kept on disk. Each benchmark function
 * opens its own store in a fresh temporary folder, does any filling before the timed loop, then
 * repeats one call; store and folder go when the function returns. Every benchmark is repeated
 * five times and only the aggregates are reported.
 */
#include "engine/core/Log.h"
#include "engine/platform/SqlitePreferenceStore.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <stdlib.h>
#include <string>

namespace {

// A store on a real file under /tmp, removed with its folder afterwards.
class BenchStore {
public:
    BenchStore() {
        std::string pattern = "/tmp/bingo-prefs-bench-XXXXXX";
        // mkdtemp overwrites the six X's in place, so it needs a writable buffer, and the real
        // folder name is known only afterwards.
        if (mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("mkdtemp failed");
        }
        _folder = pattern;
        Engine::Log::SetConsoleEnabled(false);
        store = Engine::SqlitePreferenceStore::Open(_folder + "/prefs.db");
    }
    ~BenchStore() {
        // The store must go before its folder is deleted; left to member destruction, it would
        // outlive this body.
        store.reset();
        std::error_code error;
        std::filesystem::remove_all(_folder, error);
    }
    BenchStore(const BenchStore&) = delete;
    BenchStore& operator=(const BenchStore&) = delete;

    std::unique_ptr<Engine::SqlitePreferenceStore> store;

private:
    std::string _folder;
};

void BM_PrefsReadInt(benchmark::State& state) {
    BenchStore bench;
    for (int i = 0; i < 20; ++i) {
        bench.store->SetInt("NumberOfRows" + std::to_string(i), i);
    }
    bench.store->SetInt("Coins", 1000);
    for (auto _ : state) {
        benchmark::DoNotOptimize(bench.store->GetInt("Coins", 0));
    }
}
BENCHMARK(BM_PrefsReadInt)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_PrefsReadString(benchmark::State& state) {
    BenchStore bench;
    bench.store->SetString("ThemeUnlock2", "true");
    for (auto _ : state) {
        benchmark::DoNotOptimize(bench.store->GetString("ThemeUnlock2"));
    }
}
BENCHMARK(BM_PrefsReadString)->Repetitions(5)->ReportAggregatesOnly(true);

// Each write is a committed transaction with the log synced to disk, so this measures the device.
void BM_PrefsWriteInt(benchmark::State& state) {
    BenchStore bench;
    int value = 0;
    for (auto _ : state) {
        // The value rises on each pass, so no write repeats the one before it.
        bench.store->SetInt("Coins", ++value);
    }
}
BENCHMARK(BM_PrefsWriteInt)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

} // namespace
