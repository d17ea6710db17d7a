// Fuzzes the command-line parser. The input is the argument list, arguments
// separated by NUL bytes (the program name left out, as parseCommandLine takes it).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/command_line.h"
#include "base/utf.h"
#include "fuzz/fuzz_support.h"

namespace {

bool anyArgumentHolds(const std::vector<std::string>& args, std::string_view a, std::string_view b) {
    for (const auto& arg : args)
        if (arg.find(a) != std::string::npos || arg.find(b) != std::string::npos) return true;
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> args;
    size_t pos = 0;
    while (pos <= input.size()) {
        size_t end = input.find('\0', pos);
        if (end == std::string_view::npos) end = input.size();
        args.emplace_back(input.substr(pos, end - pos));
        pos = end + 1;
    }

    const ost::app::CommandLine cl = ost::app::parseCommandLine(args);

    // A target moves only when one of its two keys occurs as written.
    if (!anyArgumentHolds(args, "/section=", "-section=")) FUZZ_CHECK(cl.section == 0);
    if (!anyArgumentHolds(args, "/OptimizTip=", "-OptimizTip=")) FUZZ_CHECK(cl.highlight == 0);
    if (!anyArgumentHolds(args, "/DesktopViewUpdate=", "-DesktopViewUpdate=")) FUZZ_CHECK(cl.desktopView == 0);

    // The entry's uses of the numbers are total.
    const std::string key = ost::app::sectionKey(cl.section);
    const std::string page = ost::app::sectionPage(cl.section);
    FUZZ_CHECK(key.empty() == (cl.section < 1 || cl.section > 8));
    FUZZ_CHECK(!page.empty());
    const int32_t view = ost::app::desktopViewValue(cl.desktopView);
    FUZZ_CHECK(view >= 0 && view <= 4);

    // The switches of unattended runs: a file switch holds a file when set, and
    // nothing set comes from an argument that is no switch.
    const ost::app::UnattendedSwitches u = ost::app::parseUnattended(args);
    for (const std::string* file : {&u.save, &u.load, &u.exportReg, &u.log})
        if (!file->empty()) FUZZ_CHECK(anyArgumentHolds(args, "=" + *file, "=" + *file));
    // An unknown switch is an argument as given, a switch by its form, and holds none of the six keys.
    for (const auto& unknown : u.unknown) {
        FUZZ_CHECK(unknown.size() >= 2 && (unknown[0] == '/' || unknown[0] == '-'));
        FUZZ_CHECK(!anyArgumentHolds({unknown}, "/section=", "-section=") &&
                   !anyArgumentHolds({unknown}, "/OptimizTip=", "-OptimizTip=") &&
                   !anyArgumentHolds({unknown}, "/DesktopViewUpdate=", "-DesktopViewUpdate="));
    }
    if (u.any() || u.quiet || u.force || u.help || !u.malformed.empty()) {
        bool switchLike = false;
        for (const auto& arg : args) switchLike = switchLike || (arg.size() >= 2 && (arg[0] == '/' || arg[0] == '-'));
        FUZZ_CHECK(switchLike);
    }

    // The number conversion reads back what it would print.
    for (const auto& arg : args)
        if (auto v = ost::parseInt32(arg)) FUZZ_CHECK(ost::parseInt32(std::to_string(*v)) == v);
    return 0;
}
