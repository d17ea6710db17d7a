#include "win32/startup_report.h"

#include <psapi.h>

#include <cstdio>
#include <cwchar>
#include <string>
#include <utility>
#include <vector>

namespace ost::win32 {

namespace {

bool g_seen = false;
HWND g_window = nullptr;
double g_paintMs = 0, g_cpuMs = 0, g_shownMs = 0;
SIZE_T g_privateAtPaint = 0;
int g_windowsAtPaint = -1;  // counted once the paint is timed
std::wstring g_file;
std::vector<std::pair<std::string, double>> g_steps;

uint64_t ticks(const FILETIME& f) { return (static_cast<uint64_t>(f.dwHighDateTime) << 32) | f.dwLowDateTime; }

// Now, in the 100 ns units of FILETIME; the precise clock where the system has it (Windows 8 and later).
uint64_t now() {
    using Precise = VOID(WINAPI*)(LPFILETIME);
    static const auto precise = reinterpret_cast<Precise>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "GetSystemTimePreciseAsFileTime")));
    FILETIME f{};
    if (precise != nullptr) precise(&f);
    else GetSystemTimeAsFileTime(&f);
    return ticks(f);
}

SIZE_T privateBytes() {
    PROCESS_MEMORY_COUNTERS_EX pmc{};
    pmc.cb = sizeof(pmc);
    if (!GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&pmc), sizeof(pmc)))
        return 0;
    // Both hold the commit charge (PROCESS_MEMORY_COUNTERS_EX, Microsoft Learn); Windows 7 and
    // earlier leave PagefileUsage zero, Wine 8 fills only the fields of the shorter structure.
    return pmc.PrivateUsage != 0 ? pmc.PrivateUsage : pmc.PagefileUsage;
}

std::wstring environment(const wchar_t* name) {
    wchar_t buf[MAX_PATH * 2] = {};
    const DWORD n = GetEnvironmentVariableW(name, buf, static_cast<DWORD>(std::size(buf)));
    return n > 0 && n < std::size(buf) ? std::wstring(buf, n) : std::wstring();
}

bool wanted() {
    static const bool on = !environment(L"OST_BENCH_PAINT").empty();
    return on;
}

// Milliseconds since this process was created. The creation time is asked for once:
// each GetProcessTimes is a round trip to the Wine server, inside the span it times.
double sinceCreation() {
    static const uint64_t created = [] {
        FILETIME c{}, exited{}, kernel{}, user{};
        return GetProcessTimes(GetCurrentProcess(), &c, &exited, &kernel, &user) ? ticks(c) : 0;
    }();
    return created == 0 ? 0 : static_cast<double>(now() - created) / 10000.0;
}

BOOL CALLBACK countChild(HWND, LPARAM count) {
    ++*reinterpret_cast<int*>(count);
    return TRUE;
}

int childWindows(HWND window) {
    int n = 0;
    EnumChildWindows(window, countChild, reinterpret_cast<LPARAM>(&n));
    return n;
}

// No window is made between the first paint and the end of the window's UpdateWindow,
// so the count waits until the paint of every shown control has been timed too.
void countWindowsAtPaint() {
    if (g_windowsAtPaint < 0) g_windowsAtPaint = childWindows(g_window);
}

void CALLBACK settled(HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    countWindowsAtPaint();
    const SIZE_T later = privateBytes();
    if (FILE* f = _wfopen(g_file.c_str(), L"a")) {
        std::fprintf(f, "paint_ms=%.1f cpu_ms=%.1f private_kb_at_paint=%llu private_kb=%llu windows_at_paint=%d windows=%d",
                     g_paintMs, g_cpuMs, static_cast<unsigned long long>(g_privateAtPaint / 1024),
                     static_cast<unsigned long long>(later / 1024), g_windowsAtPaint, childWindows(g_window));
        if (g_shownMs > 0) std::fprintf(f, " shown_ms=%.1f", g_shownMs);
        for (const auto& [name, ms] : g_steps) std::fprintf(f, " step_%s=%.1f", name.c_str(), ms);
        std::fputc('\n', f);
        std::fclose(f);
    }
    if (IsWindow(g_window)) PostMessageW(g_window, WM_CLOSE, 0, 0);
}

}  // namespace

void startupStep(const char* name) {
    if (g_seen || !wanted()) return;
    std::string n = name;
    for (char& ch : n)
        if (ch == ' ') ch = '_';
    g_steps.emplace_back(std::move(n), sinceCreation());
}

void reportFirstPaint(HWND window) {
    if (g_seen) return;
    g_seen = true;
    if (!wanted()) return;
    g_file = environment(L"OST_BENCH_PAINT");
    g_paintMs = sinceCreation();
    // One request to the window server under a name of its own: in a server trace
    // (scripts/bench-requests.sh) it marks where the first paint came.
    GlobalFindAtomW(L"OST_FIRST_PAINT_MARK");
    FILETIME created{}, exited{}, kernel{}, user{};
    if (GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user))
        g_cpuMs = static_cast<double>(ticks(kernel) + ticks(user)) / 10000.0;
    g_privateAtPaint = privateBytes();
    g_window = window;
    const std::wstring settle = environment(L"OST_BENCH_SETTLE_MS");
    const UINT ms = settle.empty() ? 1000u : static_cast<UINT>(std::wcstoul(settle.c_str(), nullptr, 10));
    SetTimer(nullptr, 0, ms, &settled);
}

void reportShown() {
    if (!g_seen || g_shownMs > 0 || !wanted()) return;
    g_shownMs = sinceCreation();
    GlobalFindAtomW(L"OST_SHOWN_MARK");  // as the first paint's mark
    countWindowsAtPaint();
}

}  // namespace ost::win32
