#include "win32/program.h"

#include <windows.h>

#include <memory>

#include "app/data_module.h"
#include "app/entry.h"
#include "platform/platform.h"
#include "shell/functions.h"
#include "shell/main_window.h"
#include "shell/settings.h"
#include "win32/platform_win32.h"
#include "win32/registry_win32.h"
#include "win32/resources_win32.h"
#include "win32/view.h"

namespace ost::win32 {

namespace {

// Window placement in ".\Position.ini" (the working folder), section "Tweaks".
std::wstring positionFile() {
    wchar_t dir[MAX_PATH];
    const DWORD n = GetCurrentDirectoryW(MAX_PATH, dir);
    return std::wstring(dir, n) + L"\\Position.ini";
}

bool loadPlacement(const wchar_t* section, Placement& p) {
    const std::wstring file = positionFile();
    auto get = [&](const wchar_t* key) { return static_cast<int>(GetPrivateProfileIntW(section, key, INT_MIN, file.c_str())); };
    p.left = get(L"Left");
    p.top = get(L"Top");
    p.right = get(L"Right");
    p.bottom = get(L"Bottom");
    const int max = get(L"Maximized");
    if (p.left == INT_MIN || p.top == INT_MIN || p.right == INT_MIN || p.bottom == INT_MIN) return false;
    if (p.right <= p.left || p.bottom <= p.top) return false;
    p.maximized = max != INT_MIN && max != 0;
    return true;
}

void savePlacement(const wchar_t* section, const Placement& p) {
    const std::wstring file = positionFile();
    auto put = [&](const wchar_t* key, int v) {
        WritePrivateProfileStringW(section, key, std::to_wstring(v).c_str(), file.c_str());
    };
    put(L"Left", p.left);
    put(L"Top", p.top);
    put(L"Right", p.right);
    put(L"Bottom", p.bottom);
    put(L"Maximized", p.maximized ? 1 : 0);
}

void pumpMessages() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

int runMainWindow(platform::Platform& platform, shell::Functions& functions, Win32Dialogs& dialogs,
                  app::TfmDataModule& dataModule, const app::EntryResult& entry) {
    shell::TfmTweaks w(platform, functions, dataModule);
    w.applicationTitle = entry.caption;
    ViewOptions options;
    options.className = "TfmTweaks";
    options.quitOnDestroy = true;
    options.minWidth = 780;
    options.minHeight = 560;
    NativeView view(w.form, options);
    // The tip labels wrap at their design width.
    for (const char* name : {"lbTipTweakName", "lbTipTweakDescription"}) {
        auto& label = w.form.get(name);
        label.setWidth(340);
        view.setWordWrap(label, true);
    }
    w.form.root().setCaption(entry.caption);
    w.FormCreate();
    w.ShowSection(entry);

    // The tweak context menu belongs to every tweak control.
    if (auto* popup = w.form.find("popupMenuForFunction")) {
        for (form::Component* c : w.form.components()) {
            const std::string& n = c->name();
            if (n.rfind("qvTweak", 0) == 0 || n.rfind("combo", 0) == 0 || n.rfind("rbTaskbarExplorer", 0) == 0)
                view.setPopupMenu(*c, popup);
        }
    }

    bool closing = false;
    view.onCloseQuery = [&] {
        if (closing) return true;
        return w.FormCloseQuery();
    };
    view.onClose = [&] {
        savePlacement(L"Tweaks", view.placement());
        if (!w.closed()) w.FormClose();
    };
    w.onClosed = [&] {
        closing = true;
        if (view.hwnd() != nullptr) DestroyWindow(view.hwnd());
    };
    view.onKeyDown = [&](unsigned vk, unsigned shift) {
        if (shift != 0 || (vk != VK_RETURN && vk != VK_ESCAPE && vk != VK_F1)) return false;
        w.FormKeyDown(static_cast<int>(vk));
        return true;
    };
    view.onActivate = [&] { w.FormActivate(); };
    w.hideHint = [&] { view.hideHint(); };

    view.create();
    dialogs.setOwner(reinterpret_cast<uintptr_t>(view.hwnd()));
    Placement p;
    if (loadPlacement(L"Tweaks", p)) view.setPlacement(p);
    return view.runMessageLoop();
}

}  // namespace

int runProgram(const std::vector<std::string>& args) {
    reg::Win32Registry registry;
    Win32Dialogs dialogs;
    Win32Shell shell;
    Win32DesktopListView listView;
    Win32System system;
    Win32Instance instance;
    Win32Clock clock;
    Win32Files files(system.programFolder());
    Win32Resources resources;
    Win32ShellLinks links;
    Win32Icons icons;
    Win32Secrets secrets;
    platform::Platform platform{registry, dialogs, shell, listView, system, instance, clock, files, resources, links, icons, secrets};
    platform.processMessages = pumpMessages;

    const std::string lang = shell::peekLangName(registry, shell::registryAccess(system.isWow64()));
    shell::Functions functions(files, system, shell, listView, system.programFolder(), lang);
    const auto outcome = app::runEntry(args, platform, functions, [&](app::TfmDataModule& dm, const app::EntryResult& r) {
        return runMainWindow(platform, functions, dialogs, dm, r);
    }, ansiCodePageCodec());
    return outcome.exitCode;
}

}  // namespace ost::win32
