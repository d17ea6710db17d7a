#include "app/command_line.h"

#include "app/entry.h"
#include "app/program_files.h"
#include "base/utf.h"

namespace ost::app {

namespace {

// Removes every occurrence of key from text, ignoring ASCII case.
std::string removeNoCase(const std::string& text, std::string_view key) {
    const std::string lowText = asciiLower(text), lowKey = asciiLower(key);
    std::string out;
    size_t pos = 0;
    while (true) {
        const size_t at = lowText.find(lowKey, pos);
        if (at == std::string::npos) break;
        out.append(text, pos, at - pos);
        pos = at + lowKey.size();
    }
    out.append(text, pos, std::string::npos);
    return out;
}

// The six keys, in the order they are tried.
const struct {
    std::string_view key;
    int32_t CommandLine::*target;
} kKeys[] = {
    {"/section=", &CommandLine::section},
    {"-section=", &CommandLine::section},
    {"/OptimizTip=", &CommandLine::highlight},
    {"-OptimizTip=", &CommandLine::highlight},
    {"/DesktopViewUpdate=", &CommandLine::desktopView},
    {"-DesktopViewUpdate=", &CommandLine::desktopView},
};

bool holdsKey(const std::string& arg) {
    for (const auto& k : kKeys)
        if (arg.find(k.key) != std::string::npos) return true;
    return false;
}

}  // namespace

CommandLine parseCommandLine(const std::vector<std::string>& args) {
    CommandLine cl;
    for (const std::string& arg : args) {
        for (const auto& k : kKeys) {
            if (arg.find(k.key) == std::string::npos) continue;
            if (auto v = parseInt32(removeNoCase(arg, k.key))) cl.*k.target = *v;
        }
    }
    return cl;
}

UnattendedSwitches parseUnattended(const std::vector<std::string>& args) {
    UnattendedSwitches u;
    const struct {
        std::string_view name;
        std::string UnattendedSwitches::*file;
    } files[] = {
        {"save", &UnattendedSwitches::save},
        {"load", &UnattendedSwitches::load},
        {"export-reg", &UnattendedSwitches::exportReg},
        {"export-gpp", &UnattendedSwitches::exportGpp},
        {"export-intune", &UnattendedSwitches::exportIntune},
        {"log", &UnattendedSwitches::log},
    };
    const struct {
        std::string_view name;
        bool UnattendedSwitches::*flag;
    } flags[] = {
        {"quiet", &UnattendedSwitches::quiet},
        {"force", &UnattendedSwitches::force},
        {"undo", &UnattendedSwitches::undo},
        {"check", &UnattendedSwitches::check},
        {"?", &UnattendedSwitches::help},
    };
    for (const std::string& arg : args) {
        if (arg.size() < 2 || (arg[0] != '/' && arg[0] != '-')) continue;
        const std::string rest = arg.substr(1);
        const size_t eq = rest.find('=');
        const std::string name = rest.substr(0, eq);
        bool known = false;
        for (const auto& f : files) {
            if (!equalsNoCase(name, f.name)) continue;
            known = true;
            if (eq == std::string::npos || eq + 1 == rest.size())
                u.malformed.push_back(arg);
            else
                u.*f.file = rest.substr(eq + 1);
        }
        for (const auto& f : flags) {
            if (!equalsNoCase(name, f.name)) continue;
            known = true;
            if (eq == std::string::npos)
                u.*f.flag = true;
            else
                u.malformed.push_back(arg);
        }
        if (!known && !holdsKey(arg) && !restoreManagerRequested({arg}) && !equalsNoCase(arg, kElevatedMarker))
            u.unknown.push_back(arg);
    }
    return u;
}

int32_t desktopViewValue(int32_t code) {
    switch (code) {
        case 1: return 1;
        case 2: return 3;
        case 3: return 2;
        case 4: return 4;
        default: return 0;
    }
}

std::string sectionKey(int32_t section) {
    for (const auto& s : kSections)
        if (s.number == section) return std::string(s.key);
    return "";
}

std::string sectionPage(int32_t section) {
    for (const auto& s : kSections)
        if (s.number == section) return std::string(s.page);
    return "sScrollBoxStartMenu";
}

}  // namespace ost::app
