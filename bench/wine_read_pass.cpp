// Timed runs on the real registry (under Wine or Windows): a console program that
// makes N start-up read passes through the main window, or N rounds of the bare
// opens and reads of the same values (the floor), so both can be timed as whole
// processes side by side.
//   ost_readpass_bench populate | pass N | floor N | clean
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/read_pass_fixture.h"
#include "win32/registry_win32.h"

int main(int argc, char** argv) {
    const std::string what = argc > 1 ? argv[1] : "";
    const int n = argc > 2 ? std::atoi(argv[2]) : 1;
    ost::reg::Win32Registry registry;
    if (what == "populate") {
        ost::bench::writeTunedValues(registry);
        return 0;
    }
    if (what == "pass") {
        ost::bench::ReadPassFixture f(&registry);
        auto& w = f.window();  // creation runs the first pass
        for (int i = 1; i < n; ++i) w.ReadPass();
        std::printf("%d passes, %zu failures\n", n, w.lastFailures().size());
        return 0;
    }
    if (what == "floor") {
        int found = 0;
        for (int i = 0; i < n; ++i) found = ost::bench::bareReadLoop(registry);
        std::printf("%d rounds, %d values found\n", n, found);
        return 0;
    }
    std::fprintf(stderr, "usage: ost_readpass_bench populate | pass N | floor N\n");
    return 2;
}
