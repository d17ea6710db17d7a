// The common pickers (open file, colour, change icon, browse for folder) and
// the shell refreshes that the icon-cache action uses, the real way.
#include <windows.h>
// wininet.h before shlobj.h: shlobj.h declares IActiveDesktop only with WinINet's types.
#include <wininet.h>
#include <commdlg.h>
#include <shlobj.h>

#include <vector>

#include "win32/barrier_win32.h"
#include "win32/platform_win32.h"

namespace ost::win32 {

namespace {

HWND asHwnd(uintptr_t h) { return reinterpret_cast<HWND>(h); }

// COM on the calling thread for the length of a scope (apartment-threaded, as
// the shell's dialogs and objects want); left alone when the thread already has
// it.
class ComScope {
public:
    ComScope() : hr_(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE)) {}
    ~ComScope() {
        if (SUCCEEDED(hr_))
            CoUninitialize();
    }
    ComScope(const ComScope&) = delete;
    ComScope& operator=(const ComScope&) = delete;

private:
    HRESULT hr_;
};

std::wstring expandEnvironment(const std::wstring& s) {
    if (s.find(L'%') == std::wstring::npos)
        return s;
    const DWORD n = ExpandEnvironmentStringsW(s.c_str(), nullptr, 0);
    if (n == 0)
        return s;
    std::wstring out(n, L'\0');
    const DWORD got = ExpandEnvironmentStringsW(s.c_str(), out.data(), n);
    if (got == 0 || got > n)
        return s;
    out.resize(got - 1);
    return out;
}

// The folder dialog's start folder and status line, set once the dialog exists.
struct BrowseStart {
    std::wstring folder, status;
};

int CALLBACK browseCallback(HWND dlg, UINT msg, LPARAM, LPARAM data) {
    if (msg != BFFM_INITIALIZED)
        return 0;
    const auto* start = reinterpret_cast<const BrowseStart*>(data);
    if (!start->folder.empty())
        SendMessageW(dlg, BFFM_SETSELECTIONW, TRUE, reinterpret_cast<LPARAM>(start->folder.c_str()));
    if (!start->status.empty())
        SendMessageW(dlg, BFFM_SETSTATUSTEXTW, 0, reinterpret_cast<LPARAM>(start->status.c_str()));
    return 0;
}

BOOL CALLBACK collectWindow(HWND h, LPARAM list) {
    // Out of memory ends the list rather than unwinding through EnumWindows.
    return base::guarded("window list", [&] { reinterpret_cast<std::vector<HWND>*>(list)->push_back(h); }) ? TRUE : FALSE;
}

// {75048700-EF1F-11D0-9888-006097DEACF9} and {F490EB00-1240-11D1-9888-006097DEACF9}.
constexpr CLSID kClsidActiveDesktop = {0x75048700, 0xef1f, 0x11d0, {0x98, 0x88, 0x00, 0x60, 0x97, 0xde, 0xac, 0xf9}};
constexpr IID kIidActiveDesktop = {0xf490eb00, 0x1240, 0x11d1, {0x98, 0x88, 0x00, 0x60, 0x97, 0xde, 0xac, 0xf9}};

}  // namespace

// ---- pickers ----

std::wstring Win32Dialogs::filterText(const std::string& filter) {
    std::wstring out = wide(filter);
    for (auto& ch : out)
        if (ch == L'|')
            ch = L'\0';
    out.push_back(L'\0');
    out.push_back(L'\0');
    return out;
}

std::optional<std::string> Win32Dialogs::openFile(const platform::FileDialogOptions& options) {
    const std::wstring filter = filterText(options.filter);
    const std::wstring title = wide(options.title), dir = wide(options.initialDir);
    std::wstring ext = wide(options.defaultExt);
    if (!ext.empty() && ext.front() == L'.')
        ext.erase(0, 1);
    std::vector<wchar_t> file(32768, L'\0');
    OPENFILENAMEW ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = asHwnd(owner_);
    ofn.lpstrFilter = options.filter.empty() ? nullptr : filter.c_str();
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = file.data();
    ofn.nMaxFile = static_cast<DWORD>(file.size());
    ofn.lpstrInitialDir = dir.empty() ? nullptr : dir.c_str();
    ofn.lpstrTitle = title.empty() ? nullptr : title.c_str();
    ofn.lpstrDefExt = ext.empty() ? nullptr : ext.c_str();
    // The working folder stays where it is: ".\Position.ini" is found through it.
    ofn.Flags =
        OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_ENABLESIZING;
    if (!GetOpenFileNameW(&ofn))
        return std::nullopt;
    return narrow(file.data());
}

std::optional<uint32_t> Win32Dialogs::chooseColor(uint32_t initial, bool fullOpen) {
    CHOOSECOLORW cc{};
    cc.lStructSize = sizeof cc;
    cc.hwndOwner = asHwnd(owner_);
    cc.rgbResult = initial & 0xFFFFFF;
    cc.lpCustColors = customColors_;  // kept for the life of the program, as the
                                      // dialog's own memory
    cc.Flags = CC_RGBINIT | CC_ANYCOLOR | (fullOpen ? CC_FULLOPEN : 0);
    if (!ChooseColorW(&cc))
        return std::nullopt;
    return static_cast<uint32_t>(cc.rgbResult & 0xFFFFFF);
}

std::optional<platform::IconChoice> Win32Dialogs::changeIcon(const platform::IconChoice& start) {
    using PickIconDlgFn = int(WINAPI*)(HWND, PWSTR, UINT, int*);
    HMODULE shell32 = GetModuleHandleW(L"shell32.dll");
    if (shell32 == nullptr)
        shell32 = LoadLibraryW(L"shell32.dll");
    if (shell32 == nullptr)
        return std::nullopt;
    // Exported by name since Windows XP SP1; by ordinal 62 on every version.
    auto pick = reinterpret_cast<PickIconDlgFn>(reinterpret_cast<void*>(GetProcAddress(shell32, "PickIconDlg")));
    if (pick == nullptr)
        pick = reinterpret_cast<PickIconDlgFn>(reinterpret_cast<void*>(GetProcAddress(shell32, MAKEINTRESOURCEA(62))));
    if (pick == nullptr)
        return std::nullopt;
    std::vector<wchar_t> path(MAX_PATH, L'\0');
    const std::wstring startFile = wide(start.file);
    startFile.copy(path.data(), std::min<size_t>(startFile.size(), path.size() - 1));
    int index = start.index;
    ComScope com;
    if (pick(asHwnd(owner_), path.data(), static_cast<UINT>(path.size()), &index) == 0)
        return std::nullopt;
    // The dialog may answer "%SystemRoot%\System32\imageres.dll".
    return platform::IconChoice{narrow(expandEnvironment(path.data())), index};
}

std::optional<std::string> Win32Dialogs::browseForFolder(const platform::FolderBrowseOptions& options) {
    ComScope com;  // the new dialog style needs COM on this thread
    BrowseStart start{wide(options.startFolder), wide(options.statusText)};
    BROWSEINFOW bi{};
    bi.hwndOwner = asHwnd(owner_);
    // The new style shows no status line, so the text also stands above the tree.
    bi.lpszTitle = start.status.empty() ? nullptr : start.status.c_str();
    bi.ulFlags = BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE | BIF_STATUSTEXT | (options.editBox ? BIF_EDITBOX : 0);
    bi.lpfn = browseCallback;
    bi.lParam = reinterpret_cast<LPARAM>(&start);
    PIDLIST_ABSOLUTE pidl = SHBrowseForFolderW(&bi);
    if (pidl == nullptr)
        return std::nullopt;
    std::vector<wchar_t> path(32768, L'\0');
    const bool ok = SHGetPathFromIDListW(pidl, path.data()) != FALSE;
    CoTaskMemFree(pidl);
    if (!ok || path[0] == L'\0')
        return std::nullopt;  // a virtual folder without a path
    return narrow(path.data());
}

// ---- shell refreshes ----

void Win32Shell::broadcastSettingChange(const std::atomic<bool>& stop) {
    std::vector<HWND> windows;
    EnumWindows(collectWindow, reinterpret_cast<LPARAM>(&windows));
    for (HWND h : windows) {
        if (stop) return;
        DWORD_PTR result = 0;
        // A hung window is skipped at once, a slow one after the timeout.
        SendMessageTimeoutW(h, WM_SETTINGCHANGE, 0, 0, SMTO_NORMAL | SMTO_ABORTIFHUNG, kBroadcastTimeoutMs, &result);
    }
}

bool Win32Shell::refreshActiveDesktop() {
    ComScope com;
    IActiveDesktop* desktop = nullptr;
    if (FAILED(CoCreateInstance(kClsidActiveDesktop, nullptr, CLSCTX_INPROC_SERVER, kIidActiveDesktop,
                                reinterpret_cast<void**>(&desktop))) ||
        desktop == nullptr)
        return false;
    const HRESULT hr = desktop->ApplyChanges(AD_APPLY_ALL | AD_APPLY_FORCE);
    desktop->Release();
    return SUCCEEDED(hr);
}

bool Win32Shell::progmanCommand(unsigned command) {
    HWND progman = FindWindowW(L"Progman", L"Program Manager");
    if (progman == nullptr)
        return false;
    DWORD_PTR result = 0;
    SendMessageTimeoutW(progman, WM_COMMAND, command, 0, SMTO_NORMAL | SMTO_ABORTIFHUNG, kBroadcastTimeoutMs, &result);
    return true;
}

}  // namespace ost::win32
