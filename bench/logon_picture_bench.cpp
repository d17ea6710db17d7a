// Fitting a 1920x1080 photograph under the logon picture's 256000 bytes,
// beside the encodes alone that the fitting needs (the floor of its work) and
// beside one encode at the fitting quality, to set against libjpeg-turbo's
// cjpeg at that quality (BM_CjpegOneEncode; cjpeg from libjpeg-turbo-progs).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include <sys/resource.h>

#include "bench/logon_picture_fixture.h"

namespace {

using namespace ost;

const visuals::RgbImage& pixels() {
    static const visuals::RgbImage p = *visuals::decodeJpeg(bench::photographJpeg());
    return p;
}
int fitQuality() {
    static const int q = bench::fittingQuality(pixels());
    return q;
}

void BM_FitPhotographUnderTheLimit(benchmark::State& state) {
    fakes::FakeFiles files;
    for (auto _ : state)
        if (!bench::fitOnce(files, "T:\\ost1.tmp")) state.SkipWithError("did not fit");
    state.counters["quality"] = fitQuality();
    state.counters["encodes"] = 99 - fitQuality() + 1;
    state.counters["source_KB"] = static_cast<double>(bench::photographJpeg().size()) / 1024;
}
BENCHMARK(BM_FitPhotographUnderTheLimit)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_EncodesAloneOfTheFitting(benchmark::State& state) {
    const int q = fitQuality();
    for (auto _ : state) benchmark::DoNotOptimize(bench::encodesDownTo(pixels(), q));
}
BENCHMARK(BM_EncodesAloneOfTheFitting)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_OneEncodeAtTheFittingQuality(benchmark::State& state) {
    const int q = fitQuality();
    for (auto _ : state) benchmark::DoNotOptimize(visuals::encodeJpeg(pixels(), q));
    state.counters["quality"] = q;
}
BENCHMARK(BM_OneEncodeAtTheFittingQuality)->Unit(benchmark::kMillisecond)->UseRealTime();

// cjpeg of the same pixels at the same quality, as a whole process from a PPM
// file (its start-up is part of the time; a few milliseconds at most).
void BM_CjpegOneEncode(benchmark::State& state) {
    const std::string in = "/tmp/ost_bench_photo.ppm", out = "/tmp/ost_bench_photo.jpg";
    std::ofstream(in, std::ios::binary) << bench::ppm(pixels());
    const std::string command = "cjpeg -quality " + std::to_string(fitQuality()) + " -outfile " + out + " " + in;
    if (std::system(("command -v cjpeg >/dev/null 2>&1")) != 0) {
        state.SkipWithError("cjpeg is not installed (libjpeg-turbo-progs)");
        for (auto _ : state) {
        }
        return;
    }
    // The child's own processor time, comparable with the CPU column of the encodes above.
    auto childCpuMs = [] {
        rusage u{};
        getrusage(RUSAGE_CHILDREN, &u);
        return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
    };
    const double before = childCpuMs();
    for (auto _ : state)
        if (std::system(command.c_str()) != 0) state.SkipWithError("cjpeg failed");
    state.counters["cjpeg_cpu_ms"] = (childCpuMs() - before) / static_cast<double>(state.iterations());
    std::remove(in.c_str());
    std::remove(out.c_str());
}
BENCHMARK(BM_CjpegOneEncode)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
