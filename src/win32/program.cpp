#include "win32/program.h"

#include <windows.h>

#include <memory>
#include <optional>

#include "app/data_module.h"
#include "app/entry.h"
#include "binding/tips.h"
#include "platform/platform.h"
#include "registry/key_cache.h"
#include "shell/functions.h"
#include "shell/main_window.h"
#include "shell/search.h"
#include "shell/settings.h"
#include "shell/usage_report.h"
#include "shell/web_actions.h"
#include "win32/barrier_win32.h"
#include "win32/converting_window.h"
#include "win32/debug_window_win32.h"
#include "win32/journal_windows_win32.h"
#include "win32/placement_win32.h"
#include "win32/platform_win32.h"
#include "win32/registry_win32.h"
#include "win32/resources_win32.h"
#include "win32/restore_window_win32.h"
#include "win32/search_win32.h"
#include "win32/startup_report.h"
#include "win32/view.h"
#include "win32/view_highlight.h"
#include "win32/web_win32.h"

namespace ost::win32 {

namespace {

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
    // The usage report's worker outlives the window; it waits for a request in flight.
    Win32HttpClient http;
    shell::ReportWorker report(http);
    Win32Browser browser(platform.system);
    startupStep("entry");
    // Made before the window and gone after it: what escapes a window procedure or
    // a worker while the window lives is shown here, and the program goes on.
    WindowErrorReport errorReport(dialogs, entry.caption);
    shell::TfmTweaks w(platform, functions, dataModule);
    startupStep("design");
    w.creationStep = [](const char* step) { startupStep(step); };
    std::unique_ptr<NativeView> debugView;  // after w: it observes the debug window's form
    w.debugLog->timeText = longTimeText;
    w.debugLog->windowCreated = [&](shell::TfmDebug& window) { debugView = createDebugView(window); };
    shell::web::installUsageReport(w, report);
    shell::web::install(w, browser, programVersion());
    w.applicationTitle = entry.caption;
    ViewOptions options;
    options.className = "TfmTweaks";
    options.quitOnDestroy = true;
    options.minWidth = 780;
    options.minHeight = 560;
    shell::TweakSearch search(w);  // adds its box to the form before the view renders it
    options.deferBelowFold = true;  // the first paint shows the first screenful of the page
    NativeView view(w.form, options);
    // The tip labels wrap at their design width.
    for (const char* name : {"lbTipTweakName", "lbTipTweakDescription"}) {
        auto& label = w.form.get(name);
        label.setWidth(340);
        view.setWordWrap(label, true);
    }
    w.form.root().setCaption(entry.caption);
    startupStep("view");
    // The keys that creation opens stay open until the window and its controls have
    // painted (registry/key_cache.h): closing them is no part of showing the window.
    std::optional<reg::KeyCache::Batch> startupKeys(std::in_place, *w.keyCache);
    w.FormCreate();
    w.ShowSection(entry);
    startupStep("section page");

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
    view.onResize = [&] { w.FormResize(); };
    w.hideHint = [&] { view.hideHint(); };
    w.showHint = [&](form::Component& c) { view.showHint(c); };
    for (form::Component* c : w.form.components())
        if (binding::showsHint(*c)) view.setShowHint(*c, true);
    w.showConvertingWindow = [&](visuals::TfmConvertingJPGImage& fm) { showConvertingWindow(fm, view.hwnd()); };
    w.showRestoreWindow = [&] { showRestoreWindow(w, view.hwnd(), &dialogs); };
    w.showUndoWindow = [&] { showUndoWindow(w, view.hwnd(), &dialogs); };
    w.showDriftWindow = [&] { showDriftWindow(w, view.hwnd(), &dialogs); };

    startupStep("wiring");
    view.onFirstPaint = [&] { reportFirstPaint(view.hwnd()); };
    view.create();  // shows the window and paints it and its controls (UpdateWindow)
    reportShown();
    startupKeys.reset();
    ControlFrame frame(view);  // the brief frame around a control (shell/highlight.h)
    w.drawFrame = [&](form::Component* c) { frame.show(c); };
    // The theme chose glass where the system composes it: one sheet over the whole window.
    if (w.themeLook.glass) view.setGlass(platform.system.extendGlassFrame(reinterpret_cast<uintptr_t>(view.hwnd())));
    dialogs.setOwner(reinterpret_cast<uintptr_t>(view.hwnd()));
    Placement p;
    if (loadPlacement(L"Tweaks", p)) view.setPlacement(p);
    SearchList searchList(view, search);
    if (entry.openRestore) {
        // The restore manager's start: its window over the page, listing every section.
        RestoreWindowHost host(w, view.hwnd(), &dialogs);
        host.open();
        host.window().form.get("rbSectionAll").setChecked(true);
        host.runModal();
    }
    return searchList.runMessageLoop();
}

}  // namespace

int runProgram(const std::vector<std::string>& args) {
    startupStep("program start");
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
    startupStep("platform");
    const auto outcome = app::runEntry(args, platform, functions, [&](app::TfmDataModule& dm, const app::EntryResult& r) {
        return runMainWindow(platform, functions, dialogs, dm, r);
    }, ansiCodePageCodec());
    return outcome.exitCode;
}

}  // namespace ost::win32
