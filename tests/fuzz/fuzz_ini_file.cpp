// libFuzzer target: the INI reader and editor, and the snapshot load.
// Properties: no crash; after a save into any file, every line that is not one
// of the saved keys is still there, in the same order and with the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/utf.h"
#include "fakes/restore_fixture.h"
#include "restore/ini_file.h"
#include "restore/snapshot.h"

using ost::restore::IniFile;

namespace {

std::vector<std::string> splitLines(const std::string& s) {
    std::vector<std::string> out;
    size_t start = 0;
    while (start < s.size()) {
        size_t nl = s.find('\n', start);
        if (nl == std::string::npos) nl = s.size();
        std::string line = s.substr(start, nl - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        out.push_back(line);
        start = nl + 1;
    }
    return out;
}

bool isBlank(char c) { return (c >= 0x09 && c <= 0x0d) || c == 0x1a || c == ' '; }

std::string trim(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && isBlank(s[b])) ++b;
    while (e > b && isBlank(s[e - 1])) --e;
    return s.substr(b, e - b);
}

std::string lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// The byte-order mark a file begins with, "" for none.
std::string mark(const std::string& bytes) {
    for (const char* m : {"\xEF\xBB\xBF", "\xFF\xFE", "\xFE\xFF"})
        if (bytes.rfind(m, 0) == 0) return m;
    return "";
}

// The file's text after its mark; a UTF-16 file's as UTF-8.
std::string text(const std::string& bytes) {
    const std::string m = mark(bytes);
    if (m.size() == 2) return ost::utf16BytesToUtf8(std::string_view(bytes).substr(2), m == "\xFE\xFF");
    return bytes.substr(m.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    IniFile ini;
    ini.parse(input);
    if (ini.bytes() != input) std::abort();  // parsing alone changes nothing

    // Reading, as the snapshot load does.
    for (const char* section : {"AllUsers", "CurrentUser", "allusers", ""}) {
        (void)ini.sectionExists(section);
        for (const char* key : {"qvTweakNoRun_Value", "udCaretSize_Value", "x", ""}) {
            (void)ini.read(section, key);
            (void)ini.readInteger(section, key, 0);
        }
    }

    // A save: keys of both sections, written twice as a second save would.
    const std::vector<std::pair<std::string, std::string>> keys = {
        {"AllUsers", "qvTweakNoRun_Name"}, {"AllUsers", "qvTweakNoRun_Value"}, {"CurrentUser", "qvTweakNoRun_Value"},
        {"CurrentUser", "udCaretSize_Value"}};
    for (int round = 0; round < 2; ++round)
        for (const auto& [section, key] : keys) ini.write(section, key, round == 0 ? "1" : "0");
    const std::string after = ini.bytes();

    // Every foreign line of the input survives, in order, and nothing else is added:
    // less the lines of our keys (in any spelling) and our section headers, the
    // output's lines are the input's lines (a UTF-16 file's compared as text).
    if (mark(input) != mark(after)) std::abort();  // the file keeps its encoding mark
    auto foreign = [&](const std::string& bytes) {
        std::vector<std::string> out;
        for (const auto& l : splitLines(text(bytes))) {
            const std::string t = trim(l);
            if (t == "[AllUsers]" || t == "[CurrentUser]") continue;
            const size_t eq = l.find('=');
            if (eq != std::string::npos) {
                const std::string name = lower(trim(l.substr(0, eq)));
                bool ours = false;
                for (const auto& [section, key] : keys) ours = ours || name == lower(key);
                if (ours) continue;
            }
            out.push_back(l);
        }
        return out;
    };
    if (foreign(after) != foreign(input)) std::abort();

    // The snapshot load of the same bytes, through a main window over the memory
    // registry: no crash, and the window ends settled.
    static ost::fakes::RestoreFixture* fx = [] {
        auto* f = new ost::fakes::RestoreFixture();
        f->createMain();
        return f;
    }();
    fx->files.files["C:\\fuzz.qvtweaks"] = input;
    ost::restore::SnapshotContext ctx{.w = *fx->w};
    ctx.confirmRisky = [](const std::vector<std::string>&) { return true; };
    ost::restore::TweaksLoadFromFile(ctx, "C:\\fuzz.qvtweaks");
    if (fx->w->ICU || fx->w->QVREAD || fx->w->IsChangeQV) {
        fprintf(stderr, "ICU %d QVREAD %d IsChangeQV %d\n", fx->w->ICU, fx->w->QVREAD, fx->w->IsChangeQV);
        std::abort();
    }
    return 0;
}
