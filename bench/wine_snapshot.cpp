// Timed snapshot saves on the real file system (under Wine or Windows): the
// keys and values of a save of both modes (every tweak entry that fits
// Windows 7, three keys each, in sections "AllUsers" and "CurrentUser") written
// with our INI editor (the whole file in memory, one write), against the same
// file written one value at a time with WritePrivateProfileStringW. Both into a
// new file and into the file a first save left (the second save rewrites every
// key in place). Checks that both ways leave the same bytes and prints the
// median times of the rounds and their ratio.
//   ost_snapshot_bench [rounds]
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "fakes/restore_fixture.h"
#include "restore/ini_file.h"
#include "restore/operations.h"
#include "restore/tweak_entries.h"
#include "win32/platform_win32.h"

namespace {

struct Item {
    std::string section, key, value;
};

// What a save of this fixture's machine writes, in order.
std::vector<Item> snapshotItems() {
    ost::fakes::RestoreFixture f;
    f.createMain();
    auto& w = *f.w;
    const auto entries = ost::restore::tweakEntries(w.form, w.OSTag(), false);
    std::vector<Item> items;
    for (const char* section : {"AllUsers", "CurrentUser"}) {
        for (const auto& e : entries) {
            const std::string& name = e.control->name();
            items.push_back({section, name + "_Name", ost::restore::displayName(w.form, e)});
            items.push_back({section, name + "_Section", ost::restore::sectionDisplayName(w, e.page)});
            items.push_back({section, name + "_Value", std::to_string(ost::restore::entryValue(e))});
        }
    }
    return items;
}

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

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Our save: read the file when it exists, edit it in memory, write it once.
void saveWithEditor(ost::win32::Win32Files& files, const std::string& path, const std::vector<Item>& items,
                    const ost::restore::AnsiCodec& codec) {
    ost::restore::IniFile ini(codec);
    if (files.exists(path))
        if (auto bytes = files.read(path)) ini.parse(*bytes);
    for (const auto& i : items) ini.write(i.section, i.key, i.value);
    if (!files.write(path, ini.bytes())) std::fprintf(stderr, "cannot write %s\n", path.c_str());
}

void saveWithProfile(const std::wstring& path, const std::vector<std::pair<std::wstring, std::pair<std::wstring, std::wstring>>>& items) {
    for (const auto& [section, kv] : items)
        WritePrivateProfileStringW(section.c_str(), kv.first.c_str(), kv.second.c_str(), path.c_str());
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = std::max(1, argc > 1 ? std::atoi(argv[1]) : 7);
    const auto items = snapshotItems();
    std::vector<std::pair<std::wstring, std::pair<std::wstring, std::wstring>>> wideItems;
    for (const auto& i : items)
        wideItems.push_back({ost::win32::wide(i.section), {ost::win32::wide(i.key), ost::win32::wide(i.value)}});

    wchar_t dir[MAX_PATH];
    GetTempPathW(MAX_PATH, dir);
    const std::wstring tag = std::to_wstring(GetCurrentProcessId());
    const std::wstring oursW = std::wstring(dir) + L"ost_bench_editor_" + tag + L".qvtweaks";
    const std::wstring theirsW = std::wstring(dir) + L"ost_bench_profile_" + tag + L".qvtweaks";
    ost::win32::Win32Files files;
    const std::string ours = ost::win32::narrow(oursW), theirs = ost::win32::narrow(theirsW);
    const auto codec = ost::win32::ansiCodePageCodec();

    std::vector<double> newOurs, newTheirs, againOurs, againTheirs;
    bool same = true;
    for (int r = 0; r < rounds; ++r) {
        DeleteFileW(oursW.c_str());
        DeleteFileW(theirsW.c_str());
        double t = nowMs();
        saveWithEditor(files, ours, items, codec);
        newOurs.push_back(nowMs() - t);
        t = nowMs();
        saveWithProfile(theirsW, wideItems);
        newTheirs.push_back(nowMs() - t);
        same = same && files.read(ours) == files.read(theirs);
        t = nowMs();
        saveWithEditor(files, ours, items, codec);
        againOurs.push_back(nowMs() - t);
        t = nowMs();
        saveWithProfile(theirsW, wideItems);
        againTheirs.push_back(nowMs() - t);
        same = same && files.read(ours) == files.read(theirs);
    }
    const long long size = files.size(ours);
    DeleteFileW(oursW.c_str());
    DeleteFileW(theirsW.c_str());

    std::printf("snapshot of both modes: %zu values, %lld bytes, %d rounds (medians)\n", items.size(), size, rounds);
    std::printf("new file:      INI editor %.2f ms, WritePrivateProfileStringW %.2f ms, %.1f times faster\n",
                median(newOurs), median(newTheirs), median(newTheirs) / median(newOurs));
    std::printf("existing file: INI editor %.2f ms, WritePrivateProfileStringW %.2f ms, %.1f times faster\n",
                median(againOurs), median(againTheirs), median(againTheirs) / median(againOurs));
    std::printf("same bytes: %s\n", same ? "yes" : "NO");
    return same ? 0 : 1;
}
