// The start-up read pass over every tweak, against the memory registry, beside a
// bare loop of the same key opens and value reads (the floor).
#include <benchmark/benchmark.h>

#include "bench/read_pass_fixture.h"

namespace {

void BM_StartupReadPass(benchmark::State& state) {
    ost::bench::ReadPassFixture f;
    f.populate();
    auto& w = f.window();
    for (auto _ : state) {
        w.ReadPass();
        benchmark::DoNotOptimize(w.Tool);
    }
    state.counters["rows"] = static_cast<double>(ost::tweaks::catalogueRows().size());
}
BENCHMARK(BM_StartupReadPass)->Unit(benchmark::kMicrosecond);

void BM_BareOpenAndRead(benchmark::State& state) {
    ost::bench::ReadPassFixture f;
    f.populate();
    for (auto _ : state) benchmark::DoNotOptimize(ost::bench::bareReadLoop(f.mem));
}
BENCHMARK(BM_BareOpenAndRead)->Unit(benchmark::kMicrosecond);

void BM_WindowCreation(benchmark::State& state) {
    ost::bench::ReadPassFixture f;
    f.populate();
    for (auto _ : state) {
        auto& w = f.window(true);
        benchmark::DoNotOptimize(&w);
    }
}
BENCHMARK(BM_WindowCreation)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
