// Timed logon-picture fitting on Windows or under Wine (console program): the
// whole fitting of a 1920x1080 photograph through the real files and temporary
// folder, the encodes alone of that fitting, and one encode at the fitting
// quality; given a Windows cjpeg.exe, also its encode of the same pixels at that
// quality. (Under Wine a Linux cjpeg cannot be timed from here: Wine does not
// wait for a Unix process it starts. Compare with BM_CjpegOneEncode of the
// native benchmark, which runs the same cjpeg on the same pixels.)
//   ost_logon_bench [rounds] [cjpeg.exe]
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/logon_picture_fixture.h"
#include "win32/platform_win32.h"

namespace {

double nowMs() {
    static LARGE_INTEGER freq = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f;
    }();
    LARGE_INTEGER t;
    QueryPerformanceCounter(&t);
    return 1000.0 * static_cast<double>(t.QuadPart) / static_cast<double>(freq.QuadPart);
}

// The best of the rounds, in milliseconds.
template <class F>
double best(int rounds, F&& f) {
    double b = 1e300;
    for (int i = 0; i < rounds; ++i) {
        const double t0 = nowMs();
        f();
        b = std::min(b, nowMs() - t0);
    }
    return b;
}

// Runs a command line and waits; false when it could not start or failed.
bool run(const std::string& commandLine) {
    std::wstring cmd(commandLine.begin(), commandLine.end());
    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    if (!CreateProcessW(nullptr, cmd.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr, &si, &pi))
        return false;
    WaitForSingleObject(pi.hProcess, INFINITE);
    DWORD code = 1;
    GetExitCodeProcess(pi.hProcess, &code);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return code == 0;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace ost;
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    const std::string cjpeg = argc > 2 ? argv[2] : "";

    win32::Win32Files files;
    const auto temp = files.createTempFile();
    if (!temp) {
        std::fprintf(stderr, "no temporary file: %s\n", files.lastError().c_str());
        return 1;
    }
    const visuals::RgbImage pixels = *visuals::decodeJpeg(bench::photographJpeg());
    const int q = bench::fittingQuality(pixels);
    std::printf("photograph: 1920x1080, %zu bytes; fits at quality %d (%d encodes)\n", bench::photographJpeg().size(), q,
                99 - q + 1);

    bool fitted = true;
    const double fit = best(rounds, [&] { fitted = bench::fitOnce(files, *temp) && fitted; });
    const double encodes = best(rounds, [&] { bench::encodesDownTo(pixels, q); });
    const double one = best(rounds, [&] { (void)visuals::encodeJpeg(pixels, q); });
    std::printf("fitting:             %8.1f ms%s\n", fit, fitted ? "" : " (DID NOT FIT)");
    std::printf("encodes alone:       %8.1f ms\n", encodes);
    std::printf("one encode at q%-3d   %8.1f ms\n", q, one);
    std::printf("fitting / encodes:   %8.2f\n", fit / encodes);

    if (!cjpeg.empty()) {
        const std::string in = *temp + ".ppm", out = *temp + ".cjpeg.jpg";
        files.write(in, bench::ppm(pixels));
        const std::string command = cjpeg + " -quality " + std::to_string(q) + " -outfile " + out + " " + in;
        if (run(command) && files.size(out) > 0) {
            const double c = best(rounds, [&] { run(command); });
            std::printf("cjpeg at q%-3d        %8.1f ms (a whole process)\n", q, c);
            std::printf("one encode / cjpeg:  %8.2f\n", one / c);
        } else {
            std::printf("cjpeg: could not run \"%s\"\n", command.c_str());
        }
        files.remove(in);
        files.remove(out);
    }
    files.remove(*temp);
    return fitted ? 0 : 1;
}
