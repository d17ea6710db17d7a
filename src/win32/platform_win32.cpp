#include "win32/platform_win32.h"

#include <windows.h>
#include <commctrl.h>
#include <commdlg.h>
#include <shellapi.h>
#include <shlobj.h>

#include <cstdio>
#include <algorithm>
#include <memory>

#include "base/utf.h"

namespace ost::win32 {

// ---- text ----

std::wstring wide(const std::string& utf8) {
    const std::u16string w = utf8ToUtf16(utf8);
    return std::wstring(w.begin(), w.end());
}

std::string narrow(const std::wstring& utf16) {
    return utf16ToUtf8(std::u16string(utf16.begin(), utf16.end()));
}

std::string errorText(unsigned long code) {
    wchar_t* buf = nullptr;
    const DWORD n = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                   nullptr, code, 0, reinterpret_cast<wchar_t*>(&buf), 0, nullptr);
    std::wstring text = n && buf ? std::wstring(buf, n) : L"";
    if (buf) LocalFree(buf);
    while (!text.empty() && (text.back() == L'\r' || text.back() == L'\n' || text.back() == L' ')) text.pop_back();
    std::string out = text.empty() ? "error" : narrow(text);
    return out + " (" + std::to_string(code) + ")";
}

std::string quoteArgument(const std::string& arg) {
    if (!arg.empty() && arg.find_first_of(" \t\n\v\"") == std::string::npos) return arg;
    std::string out = "\"";
    for (size_t i = 0;; ++i) {
        size_t slashes = 0;
        while (i < arg.size() && arg[i] == '\\') {
            ++slashes;
            ++i;
        }
        if (i == arg.size()) {
            // Backslashes before the closing quote are doubled so the quote stays a quote.
            out.append(slashes * 2, '\\');
            break;
        }
        if (arg[i] == '"') {
            out.append(slashes * 2 + 1, '\\');
            out.push_back('"');
        } else {
            out.append(slashes, '\\');
            out.push_back(arg[i]);
        }
    }
    out.push_back('"');
    return out;
}

std::string joinArguments(const std::vector<std::string>& args) {
    std::string out;
    for (const auto& a : args) {
        if (!out.empty()) out.push_back(' ');
        out += quoteArgument(a);
    }
    return out;
}

namespace {

template <typename F>
F procAddress(const wchar_t* module, const char* name) {
    HMODULE m = GetModuleHandleW(module);
    if (m == nullptr) m = LoadLibraryW(module);
    if (m == nullptr) return nullptr;
    return reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(m, name)));
}

HWND asHwnd(uintptr_t h) { return reinterpret_cast<HWND>(h); }

}  // namespace

// ---- dialogs ----

platform::Answer Win32Dialogs::messageBox(const std::string& text, const std::string& caption, platform::Buttons buttons,
                                          platform::Icon icon) {
    UINT flags = 0;
    switch (buttons) {
        case platform::Buttons::Ok: flags |= MB_OK; break;
        case platform::Buttons::OkCancel: flags |= MB_OKCANCEL; break;
        case platform::Buttons::YesNo: flags |= MB_YESNO; break;
        case platform::Buttons::YesNoCancel: flags |= MB_YESNOCANCEL; break;
    }
    switch (icon) {
        case platform::Icon::None: break;
        case platform::Icon::Information: flags |= MB_ICONINFORMATION; break;
        case platform::Icon::Warning: flags |= MB_ICONWARNING; break;
        case platform::Icon::Error: flags |= MB_ICONERROR; break;
        case platform::Icon::Question: flags |= MB_ICONQUESTION; break;
    }
    switch (MessageBoxW(asHwnd(owner_), wide(text).c_str(), wide(caption).c_str(), flags)) {
        case IDYES: return platform::Answer::Yes;
        case IDNO: return platform::Answer::No;
        case IDCANCEL: return platform::Answer::Cancel;
        default: return platform::Answer::Ok;
    }
}

restore::AnsiCodec ansiCodePageCodec() {
    restore::AnsiCodec c;
    c.fromUtf8 = [](const std::string& utf8) {
        const std::wstring w = wide(utf8);
        if (w.empty()) return std::string();
        const int n = WideCharToMultiByte(CP_ACP, 0, w.data(), static_cast<int>(w.size()), nullptr, 0, nullptr, nullptr);
        std::string out(static_cast<size_t>(n), '\0');
        WideCharToMultiByte(CP_ACP, 0, w.data(), static_cast<int>(w.size()), out.data(), n, nullptr, nullptr);
        return out;
    };
    c.toUtf8 = [](const std::string& ansi) {
        if (ansi.empty()) return std::string();
        const int n = MultiByteToWideChar(CP_ACP, 0, ansi.data(), static_cast<int>(ansi.size()), nullptr, 0);
        std::wstring w(static_cast<size_t>(n), L'\0');
        MultiByteToWideChar(CP_ACP, 0, ansi.data(), static_cast<int>(ansi.size()), w.data(), n);
        return narrow(w);
    };
    return c;
}

std::optional<std::string> Win32Dialogs::fileDialog(const platform::FileDialogOptions& options, bool save) {
    // "text|pattern|text|pattern" becomes the double-NUL-terminated list the dialog takes.
    std::wstring filter = wide(options.filter);
    std::replace(filter.begin(), filter.end(), L'|', L'\0');
    filter.push_back(L'\0');
    filter.push_back(L'\0');
    std::wstring ext = wide(options.defaultExt);
    if (!ext.empty() && ext[0] == L'.') ext.erase(0, 1);
    const std::wstring title = wide(options.title), dir = wide(options.initialDir);
    std::vector<wchar_t> file(32768, L'\0');
    const std::wstring name = wide(options.fileName);
    std::copy(name.begin(), name.begin() + std::min(name.size(), file.size() - 1), file.begin());
    OPENFILENAMEW ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = asHwnd(owner_);
    ofn.lpstrFilter = options.filter.empty() ? nullptr : filter.c_str();
    ofn.lpstrFile = file.data();
    ofn.nMaxFile = static_cast<DWORD>(file.size());
    ofn.lpstrTitle = title.empty() ? nullptr : title.c_str();
    ofn.lpstrInitialDir = dir.empty() ? nullptr : dir.c_str();
    ofn.lpstrDefExt = ext.empty() ? nullptr : ext.c_str();
    ofn.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR | (save ? 0 : OFN_FILEMUSTEXIST);
    const BOOL ok = save ? GetSaveFileNameW(&ofn) : GetOpenFileNameW(&ofn);
    if (!ok) return std::nullopt;
    return narrow(file.data());
}

std::optional<std::string> Win32Dialogs::saveFile(const platform::FileDialogOptions& options) { return fileDialog(options, true); }

int Win32Dialogs::taskDialog(const platform::TaskDialogSpec& dialog) {
    using TaskDialogIndirectFn = HRESULT(WINAPI*)(const TASKDIALOGCONFIG*, int*, int*, BOOL*);
    const auto show = procAddress<TaskDialogIndirectFn>(L"comctl32.dll", "TaskDialogIndirect");
    if (show == nullptr) throw platform::TaskDialogUnavailable();

    constexpr int kFirstRadio = 100;
    const std::wstring title = wide(dialog.windowTitle), instruction = wide(dialog.mainInstruction),
                       content = wide(dialog.content);
    std::vector<std::wstring> radioTexts;
    for (const auto& r : dialog.radioButtons) radioTexts.push_back(wide(r));
    std::vector<TASKDIALOG_BUTTON> radios;
    for (size_t i = 0; i < radioTexts.size(); ++i)
        radios.push_back({kFirstRadio + static_cast<int>(i), radioTexts[i].c_str()});

    TASKDIALOGCONFIG config{};
    config.cbSize = sizeof config;
    config.hwndParent = asHwnd(owner_);
    config.dwFlags = dialog.allowCancel ? TDF_ALLOW_DIALOG_CANCELLATION : 0;
    config.dwCommonButtons = TDCBF_OK_BUTTON;
    config.pszWindowTitle = title.c_str();
    config.pszMainInstruction = instruction.c_str();
    config.pszContent = content.c_str();
    config.cRadioButtons = static_cast<UINT>(radios.size());
    config.pRadioButtons = radios.empty() ? nullptr : radios.data();
    config.nDefaultRadioButton = kFirstRadio;

    int button = 0, radio = 0;
    BOOL verify = FALSE;
    if (FAILED(show(&config, &button, &radio, &verify))) return -1;
    return radios.empty() ? 0 : radio - kFirstRadio;
}

// ---- shell ----

void Win32Shell::changeNotify(long eventId, unsigned flags) { SHChangeNotify(eventId, flags, nullptr, nullptr); }

bool Win32Shell::systemParametersInfo(unsigned action, unsigned param, const std::optional<std::string>& text,
                                      unsigned flags) {
    std::wstring buf;
    if (text) buf = wide(*text);
    return SystemParametersInfoW(action, param, text ? buf.data() : nullptr, flags) != FALSE;
}

std::string Win32Shell::currentWallpaper() {
    std::wstring buf(MAX_PATH * 2, L'\0');
    if (!SystemParametersInfoW(SPI_GETDESKWALLPAPER, static_cast<UINT>(buf.size()), buf.data(), 0)) return {};
    return narrow(buf.c_str());
}

bool Win32Shell::execute(const std::string& verb, const std::string& file, const std::string& params) {
    const std::wstring wverb = wide(verb), wfile = wide(file), wparams = wide(params);
    SHELLEXECUTEINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = SEE_MASK_NOASYNC | SEE_MASK_FLAG_NO_UI;  // failures are reported by the caller
    info.lpVerb = verb.empty() ? nullptr : wverb.c_str();
    info.lpFile = wfile.c_str();
    info.lpParameters = params.empty() ? nullptr : wparams.c_str();
    info.nShow = SW_SHOWNORMAL;
    return ShellExecuteExW(&info) != FALSE;
}

// ---- desktop list view ----

uintptr_t Win32DesktopListView::handle() {
    auto listIn = [](HWND parent) -> HWND {
        HWND view = FindWindowExW(parent, nullptr, L"SHELLDLL_DefView", nullptr);
        return view ? FindWindowExW(view, nullptr, L"SysListView32", nullptr) : nullptr;
    };
    HWND list = nullptr;
    if (HWND progman = FindWindowW(L"Progman", nullptr)) list = listIn(progman);
    // With a slideshow wallpaper the view moves under one of the WorkerW windows.
    for (HWND worker = nullptr; list == nullptr;) {
        worker = FindWindowExW(nullptr, worker, L"WorkerW", nullptr);
        if (worker == nullptr) break;
        list = listIn(worker);
    }
    return reinterpret_cast<uintptr_t>(list);
}

intptr_t Win32DesktopListView::send(uintptr_t hwnd, unsigned msg, uintptr_t wparam, intptr_t lparam) {
    if (hwnd == 0) return 0;
    return SendMessageW(asHwnd(hwnd), msg, wparam, lparam);
}

// ---- system ----

platform::OsVersion Win32System::osVersion() {
    using RtlGetVersionFn = LONG(WINAPI*)(OSVERSIONINFOEXW*);
    OSVERSIONINFOEXW info{};
    info.dwOSVersionInfoSize = sizeof info;
    const auto rtlGetVersion = procAddress<RtlGetVersionFn>(L"ntdll.dll", "RtlGetVersion");
    bool ok = rtlGetVersion != nullptr && rtlGetVersion(&info) == 0;
    if (!ok) {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
        ok = GetVersionExW(reinterpret_cast<OSVERSIONINFOW*>(&info)) != FALSE;
#pragma GCC diagnostic pop
    }
    platform::OsVersion v;
    if (!ok) return v;
    v.major = static_cast<int>(info.dwMajorVersion);
    v.minor = static_cast<int>(info.dwMinorVersion);
    v.build = static_cast<int>(info.dwBuildNumber);
    v.workstation = info.wProductType == VER_NT_WORKSTATION || info.wProductType == 0;
    return v;
}

uint64_t Win32System::totalPhysicalMemory() {
    MEMORYSTATUSEX status{};
    status.dwLength = sizeof status;
    if (!GlobalMemoryStatusEx(&status)) return 0;
    return status.ullTotalPhys;
}

bool Win32System::isWow64() {
    using IsWow64ProcessFn = BOOL(WINAPI*)(HANDLE, BOOL*);
    const auto isWow64Process = procAddress<IsWow64ProcessFn>(L"kernel32.dll", "IsWow64Process");
    BOOL wow = FALSE;
    return isWow64Process != nullptr && isWow64Process(GetCurrentProcess(), &wow) && wow;
}

bool Win32System::is64BitWindows() {
#ifdef _WIN64
    return true;
#else
    return isWow64();
#endif
}

bool Win32System::isElevated() {
    HANDLE token = nullptr;
    if (OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) {
        TOKEN_ELEVATION elevation{};
        DWORD size = 0;
        const BOOL ok = GetTokenInformation(token, TokenElevation, &elevation, sizeof elevation, &size);
        CloseHandle(token);
        if (ok) return elevation.TokenIsElevated != 0;
    }
    // Before Vista there is no elevation: an administrator has the rights at once.
    SID_IDENTIFIER_AUTHORITY nt = SECURITY_NT_AUTHORITY;
    PSID admins = nullptr;
    BOOL member = FALSE;
    if (AllocateAndInitializeSid(&nt, 2, SECURITY_BUILTIN_DOMAIN_RID, DOMAIN_ALIAS_RID_ADMINS, 0, 0, 0, 0, 0, 0,
                                 &admins)) {
        if (!CheckTokenMembership(nullptr, admins, &member)) member = FALSE;
        FreeSid(admins);
    }
    return member != FALSE;
}

std::string Win32System::userName() {
    std::wstring buf(257, L'\0');
    DWORD len = static_cast<DWORD>(buf.size());
    if (!GetUserNameW(buf.data(), &len)) {
        if (GetLastError() != ERROR_INSUFFICIENT_BUFFER) return {};
        buf.assign(len, L'\0');
        if (!GetUserNameW(buf.data(), &len)) return {};
    }
    return narrow(buf.c_str());
}

int Win32System::dpi() {
    using GetDpiForSystemFn = UINT(WINAPI*)();
    if (const auto getDpiForSystem = procAddress<GetDpiForSystemFn>(L"user32.dll", "GetDpiForSystem"))
        if (UINT d = getDpiForSystem()) return static_cast<int>(d);
    HDC dc = GetDC(nullptr);
    if (dc == nullptr) return 96;
    const int d = GetDeviceCaps(dc, LOGPIXELSX);
    ReleaseDC(nullptr, dc);
    return d > 0 ? d : 96;
}

int Win32System::screenWidth() { return GetSystemMetrics(SM_CXSCREEN); }

std::string Win32System::programPath() {
    std::wstring buf(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = GetModuleFileNameW(nullptr, buf.data(), static_cast<DWORD>(buf.size()));
        if (n == 0) return {};
        if (n < buf.size()) return narrow(buf.substr(0, n));
        buf.resize(buf.size() * 2);  // truncated
    }
}

std::string Win32System::programFolder() {
    const std::string path = programPath();
    const size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// ---- instance ----

unsigned long Win32Instance::createMutex(const std::string& name) {
    HANDLE h = CreateMutexW(nullptr, TRUE, wide(name).c_str());
    const DWORD err = GetLastError();
    if (h != nullptr) {
        ReleaseMutex(h);
        mutexes_.push_back(h);  // stays open: it marks this instance
    }
    return h == nullptr && err == 0 ? ERROR_INVALID_HANDLE : err;
}

void Win32Instance::closeMutex() {
    for (void* h : mutexes_) CloseHandle(h);
    mutexes_.clear();
}

uintptr_t Win32Instance::findWindow(const std::string& className, const std::string& caption) {
    const std::wstring cls = wide(className), text = wide(caption);
    return reinterpret_cast<uintptr_t>(FindWindowW(className.empty() ? nullptr : cls.c_str(), text.c_str()));
}

void Win32Instance::restoreWindow(uintptr_t hwnd) { ShowWindow(asHwnd(hwnd), SW_RESTORE); }

void Win32Instance::bringToForeground(uintptr_t hwnd) { SetForegroundWindow(asHwnd(hwnd)); }

bool Win32Instance::relaunchElevated(const std::vector<std::string>& args) {
    Win32System system;
    const std::wstring path = wide(system.programPath()), params = wide(joinArguments(args));
    if (path.empty()) return false;
    SHELLEXECUTEINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = SEE_MASK_NOASYNC | SEE_MASK_FLAG_NO_UI;  // failures are reported by the caller
    info.lpVerb = L"runas";
    info.lpFile = path.c_str();
    info.lpParameters = params.empty() ? nullptr : params.c_str();
    info.nShow = SW_SHOWNORMAL;
    return ShellExecuteExW(&info) != FALSE;
}

// ---- clock ----

uint64_t Win32Clock::nowMs() {
    using GetTickCount64Fn = ULONGLONG(WINAPI*)();
    static const auto tick64 = procAddress<GetTickCount64Fn>(L"kernel32.dll", "GetTickCount64");
    if (tick64 != nullptr) return tick64();
    return GetTickCount();  // Windows XP: wraps after 49 days
}

uint64_t Win32Clock::seed() {
    LARGE_INTEGER counter{};
    QueryPerformanceCounter(&counter);
    return static_cast<uint64_t>(counter.QuadPart) ^ (static_cast<uint64_t>(GetCurrentProcessId()) << 32) ^ GetTickCount();
}

std::string Win32Clock::localTime() {
    SYSTEMTIME t{};
    GetLocalTime(&t);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04u-%02u-%02u %02u:%02u:%02u", t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond);
    return buf;
}

// ---- files ----

std::string Win32Files::resolve(const std::string& path) const {
    const bool absolute = (path.size() >= 2 && path[1] == ':') || (!path.empty() && (path[0] == '\\' || path[0] == '/'));
    const bool workingFolder = path.rfind(".\\", 0) == 0 || path.rfind("./", 0) == 0;
    if (absolute || workingFolder || base_.empty()) return path;
    const char last = base_.back();
    return base_ + (last == '\\' || last == '/' ? "" : "\\") + path;
}

std::optional<std::string> Win32Files::read(const std::string& path) {
    HANDLE f = CreateFileW(wide(resolve(path)).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (f == INVALID_HANDLE_VALUE) {
        lastError_ = GetLastError();
        return std::nullopt;
    }
    // Closed on every way out, the out-of-memory exception of a big file too.
    std::unique_ptr<void, decltype(&CloseHandle)> closer(f, &CloseHandle);
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(f, &size)) {
        lastError_ = GetLastError();
        return std::nullopt;
    }
    if (size.QuadPart > kMaxReadBytes) {
        lastError_ = ERROR_FILE_TOO_LARGE;
        return std::nullopt;
    }
    std::string out;
    out.reserve(static_cast<size_t>(size.QuadPart));
    char buf[65536];
    DWORD got = 0;
    while (true) {
        if (!ReadFile(f, buf, sizeof buf, &got, nullptr)) {
            lastError_ = GetLastError();
            return std::nullopt;
        }
        if (got == 0) return out;
        // A file that grows while it is read stops at the same limit.
        if (static_cast<long long>(out.size() + got) > kMaxReadBytes) {
            lastError_ = ERROR_FILE_TOO_LARGE;
            return std::nullopt;
        }
        out.append(buf, got);
    }
}

bool Win32Files::put(const std::string& path, const std::string& bytes, bool append, bool flush, bool exclusive) {
    const DWORD disposition = exclusive ? CREATE_NEW : append ? OPEN_ALWAYS : CREATE_ALWAYS;
    HANDLE f = CreateFileW(wide(resolve(path)).c_str(), append ? FILE_APPEND_DATA : GENERIC_WRITE, FILE_SHARE_READ,
                           nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (f == INVALID_HANDLE_VALUE) {
        lastError_ = GetLastError();
        return false;
    }
    size_t done = 0;
    bool ok = true;
    while (ok && done < bytes.size()) {
        DWORD wrote = 0;
        const DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size() - done, 1u << 20));
        ok = WriteFile(f, bytes.data() + done, chunk, &wrote, nullptr) != FALSE && wrote > 0;
        if (!ok) lastError_ = GetLastError();
        done += wrote;
    }
    if (ok && flush && !FlushFileBuffers(f)) {
        lastError_ = GetLastError();
        ok = false;
    }
    ok = CloseHandle(f) != FALSE && ok;
    // A file made here but not written whole gives its name up again: no half file may claim it.
    if (!ok && exclusive) DeleteFileW(wide(resolve(path)).c_str());
    return ok;
}

bool Win32Files::rename(const std::string& from, const std::string& to) {
    if (!MoveFileExW(wide(resolve(from)).c_str(), wide(resolve(to)).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        lastError_ = GetLastError();
        return false;
    }
    return true;
}

bool Win32Files::createNew(const std::string& path, const std::string& bytes) { return put(path, bytes, false, true, true); }

std::string Win32Files::lastError() { return lastError_ == 0 ? std::string() : errorText(lastError_); }

bool Win32Files::write(const std::string& path, const std::string& bytes) { return put(path, bytes, false); }

bool Win32Files::append(const std::string& path, const std::string& bytes) { return put(path, bytes, true); }

bool Win32Files::exists(const std::string& path) {
    return GetFileAttributesW(wide(resolve(path)).c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool Win32Files::remove(const std::string& path) { return DeleteFileW(wide(resolve(path)).c_str()) != FALSE; }

long long Win32Files::size(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExW(wide(resolve(path)).c_str(), GetFileExInfoStandard, &data)) return -1;
    if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return -1;
    return (static_cast<long long>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

std::vector<std::string> Win32Files::list(const std::string& folder, const std::string& pattern) {
    std::vector<std::string> out;
    std::string dir = resolve(folder);
    while (!dir.empty() && (dir.back() == '\\' || dir.back() == '/')) dir.pop_back();
    WIN32_FIND_DATAW fd{};
    HANDLE h = FindFirstFileW(wide(dir + "\\" + pattern).c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE) return out;
    do {
        if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) out.push_back(dir + "\\" + narrow(fd.cFileName));
    } while (FindNextFileW(h, &fd));
    FindClose(h);
    return out;
}

bool Win32Files::directoryExists(const std::string& path) {
    const DWORD a = GetFileAttributesW(wide(resolve(path)).c_str());
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

bool Win32Files::createDirectories(const std::string& path) {
    const std::wstring w = wide(resolve(path));
    const int rc = SHCreateDirectoryExW(nullptr, w.c_str(), nullptr);
    return rc == ERROR_SUCCESS || rc == ERROR_ALREADY_EXISTS || rc == ERROR_FILE_EXISTS ? directoryExists(path) : false;
}

std::optional<std::string> Win32Files::createTempFile() {
    wchar_t folder[MAX_PATH + 1];
    const DWORD n = GetTempPathW(MAX_PATH + 1, folder);
    if (n == 0 || n > MAX_PATH) {
        lastError_ = n == 0 ? GetLastError() : ERROR_BUFFER_OVERFLOW;
        return std::nullopt;
    }
    // Unique 0 asks for a name not in use and creates the file.
    wchar_t name[MAX_PATH];
    if (GetTempFileNameW(folder, L"ost", 0, name) == 0) {
        lastError_ = GetLastError();
        return std::nullopt;
    }
    return narrow(name);
}

namespace {
std::string withoutTrailingSlash(std::wstring s) {
    while (!s.empty() && (s.back() == L'\\' || s.back() == L'/')) s.pop_back();
    return narrow(s);
}
}  // namespace

std::string Win32System::windowsFolder() {
    wchar_t buf[MAX_PATH + 1] = {};
    const UINT n = GetWindowsDirectoryW(buf, MAX_PATH);
    return n > 0 && n <= MAX_PATH ? withoutTrailingSlash(buf) : std::string("C:\\Windows");
}

std::string Win32System::systemFolder() {
    wchar_t buf[MAX_PATH + 1] = {};
    const UINT n = GetSystemDirectoryW(buf, MAX_PATH);
    return n > 0 && n <= MAX_PATH ? withoutTrailingSlash(buf) : windowsFolder() + "\\System32";
}

std::string Win32System::roamingAppDataFolder() {
    wchar_t buf[MAX_PATH + 1] = {};
    if (SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, buf) != S_OK) return {};
    return withoutTrailingSlash(buf);
}

std::string Win32System::localAppDataFolder() {
    wchar_t buf[MAX_PATH + 1] = {};
    if (SHGetFolderPathW(nullptr, CSIDL_LOCAL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, buf) != S_OK) return {};
    return withoutTrailingSlash(buf);
}

// Desktop glass: dwmapi.dll is looked up when asked, as Windows XP has none.
namespace {
FARPROC dwmProc(const char* name) {
    wchar_t dir[MAX_PATH];
    const UINT n = GetSystemDirectoryW(dir, MAX_PATH);
    if (n == 0 || n >= MAX_PATH) return nullptr;
    HMODULE m = LoadLibraryW((std::wstring(dir, n) + L"\\dwmapi.dll").c_str());  // kept for the process
    return m == nullptr ? nullptr : GetProcAddress(m, name);
}
}  // namespace

bool Win32System::glassSupported() {
    // Translucent glass is drawn by Windows Vista and 7 only; later versions compose a flat frame.
    const auto v = osVersion();
    if (v.major != 6 || v.minor > 1) return false;
    using IsEnabled = HRESULT(WINAPI*)(BOOL*);
    auto f = reinterpret_cast<IsEnabled>(reinterpret_cast<void*>(dwmProc("DwmIsCompositionEnabled")));
    BOOL on = FALSE;
    return f != nullptr && SUCCEEDED(f(&on)) && on;
}

bool Win32System::extendGlassFrame(uintptr_t window) {
    struct Margins {
        int left, right, top, bottom;
    };
    using Extend = HRESULT(WINAPI*)(HWND, const Margins*);
    auto f = reinterpret_cast<Extend>(reinterpret_cast<void*>(dwmProc("DwmExtendFrameIntoClientArea")));
    const Margins sheet{-1, -1, -1, -1};  // the whole client area
    return f != nullptr && SUCCEEDED(f(reinterpret_cast<HWND>(window), &sheet));
}

}  // namespace ost::win32
