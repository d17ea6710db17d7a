// The restore window on screen under Wine: its form as native controls (both
// grids as list views with their icons, the scope's radio buttons, the
// buttons), a modal window owned by the main window, its placement, and a reset
// through the real registry.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "common/registry_keeper.h"
#include "fakes/restore_fixture.h"
#include "restore/windows_defaults.h"
#include "win32/placement_win32.h"
#include "win32/registry_win32.h"
#include "win32/restore_window_win32.h"
#include "wine/list_view_reading.h"

namespace {

using namespace ost;
using reg::Root;
using win32::RestoreWindowHost;

std::wstring textOf(HWND h) {
    wchar_t buf[512] = {};
    GetWindowTextW(h, buf, 512);
    return buf;
}

using ost::test::itemImage;
using ost::test::itemText;
using ost::test::rowChecked;

int rowCount(HWND lv) { return static_cast<int>(SendMessageW(lv, LVM_GETITEMCOUNT, 0, 0)); }

std::wstring headerText(HWND lv, int col) {
    wchar_t buf[256] = {};
    HDITEMW hd{};
    hd.mask = HDI_TEXT;
    hd.pszText = buf;
    hd.cchTextMax = 256;
    SendMessageW(reinterpret_cast<HWND>(SendMessageW(lv, LVM_GETHEADER, 0, 0)), HDM_GETITEMW, col,
                 reinterpret_cast<LPARAM>(&hd));
    return buf;
}

std::wstring className(HWND h) {
    wchar_t buf[64] = {};
    GetClassNameW(h, buf, 64);
    return buf;
}

std::wstring w(const std::string& s) { return win32::wide(s); }

// A top-level window that owns the restore window, as the main window does.
struct OwnerWindow {
    HWND h = CreateWindowExW(0, L"STATIC", L"owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 20, 300, 200, nullptr,
                             nullptr, GetModuleHandleW(nullptr), nullptr);
    ~OwnerWindow() { DestroyWindow(h); }
};

// A working folder of the test's own, so ".\Position.ini" is this test's file.
struct TempFolder {
    std::wstring before, dir;
    TempFolder() {
        wchar_t buf[MAX_PATH];
        before.assign(buf, GetCurrentDirectoryW(MAX_PATH, buf));
        GetTempPathW(MAX_PATH, buf);
        dir = std::wstring(buf) + L"ost_restorewin_" + std::to_wstring(GetCurrentProcessId());
        CreateDirectoryW(dir.c_str(), nullptr);
        SetCurrentDirectoryW(dir.c_str());
    }
    ~TempFolder() {
        SetCurrentDirectoryW(before.c_str());
        DeleteFileW((dir + L"\\Position.ini").c_str());
        RemoveDirectoryW(dir.c_str());
    }
    std::wstring ini() const { return dir + L"\\Position.ini"; }
    int get(const wchar_t* key) const { return static_cast<int>(GetPrivateProfileIntW(L"TweaksMgm", key, -99999, ini().c_str())); }
    void put(int left, int top, int right, int bottom) const {
        const std::pair<const wchar_t*, int> keys[] = {{L"Left", left}, {L"Top", top}, {L"Right", right}, {L"Bottom", bottom}, {L"Maximized", 0}};
        for (const auto& [k, v] : keys) WritePrivateProfileStringW(L"TweaksMgm", k, std::to_wstring(v).c_str(), ini().c_str());
    }
};

void pump() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

struct RestoreWindowWin32 : ::testing::Test {
    reg::Win32Registry registry;
    test::Keeper keep{registry};  // before the fixture: puts back what the window stores
    fakes::RestoreFixture f{&registry};
    TempFolder folder;
    OwnerWindow owner;
    win32::Win32Dialogs dialogs;

    void SetUp() override {
        keep.value(Root::CurrentUser, "Software\\Quorvane", "ICU");
        // Every test starts in the all-users mode, whatever an earlier run left in the prefix.
        auto k = registry.open(Root::CurrentUser, "Software\\Quorvane", true, reg::kKeyAllAccess);
        ASSERT_NE(k, nullptr);
        registry.set(k, "ICU", reg::makeDword(0));
        registry.close(k);
        f.createMain();
        dialogs.setOwner(reinterpret_cast<uintptr_t>(owner.h));
    }
    std::string own(const std::string& key) { return f.w->lang("Ostrelle.lng", "RestoreTweaks", key); }
    std::string common(const std::string& key) { return f.w->lang("Quorvane_Common.lng", "Common", key); }
    static HWND of(RestoreWindowHost& host, const std::string& name) {
        return host.view().handleOf(host.window().form.get(name));
    }
};

TEST_F(RestoreWindowWin32, RendersItsFormAsAModalWindowOfTheMainWindow) {
    RestoreWindowHost host(*f.w, owner.h, &dialogs);
    host.open();
    HWND h = host.hwnd();
    ASSERT_TRUE(IsWindow(h));
    EXPECT_TRUE(IsWindowVisible(h));
    EXPECT_EQ(textOf(h), w(own("Caption")));
    EXPECT_EQ(GetWindow(h, GW_OWNER), owner.h);
    EXPECT_FALSE(IsWindowEnabled(owner.h));
    EXPECT_EQ(dialogs.owner(), reinterpret_cast<uintptr_t>(h));

    // Client 436 x 474, no smaller than 410 x 429 overall, centred on the work area.
    const int dpi = host.view().dpi();
    RECT client{};
    GetClientRect(h, &client);
    EXPECT_EQ(client.right, MulDiv(436, dpi, 96));
    EXPECT_EQ(client.bottom, MulDiv(474, dpi, 96));
    MINMAXINFO mm{};
    SendMessageW(h, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mm));
    EXPECT_EQ(mm.ptMinTrackSize.x, MulDiv(410, dpi, 96));
    EXPECT_EQ(mm.ptMinTrackSize.y, MulDiv(429, dpi, 96));
    RECT win{}, work{};
    GetWindowRect(h, &win);
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    EXPECT_NEAR((win.left + win.right) / 2, (work.left + work.right) / 2, 2);

    // The list: a report list view with a marked row per entry and the ten icons.
    HWND list = of(host, "advGridStatus");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(className(list), WC_LISTVIEWW);
    const auto& entries = host.window().entries();
    const size_t shown = entries.size();
    ASSERT_GT(shown, 10u);
    ASSERT_EQ(rowCount(list), static_cast<int>(entries.size()));
    HIMAGELIST icons = reinterpret_cast<HIMAGELIST>(SendMessageW(list, LVM_GETIMAGELIST, LVSIL_SMALL, 0));
    ASSERT_NE(icons, nullptr);
    EXPECT_EQ(ImageList_GetImageCount(icons), 10);
    EXPECT_EQ(headerText(list, 1), w(common("Section")));
    EXPECT_EQ(headerText(list, 2), w(own("Tweak Name")));
    EXPECT_EQ(headerText(list, 3), w(own("StatusAllUsers")));
    EXPECT_EQ(headerText(list, 4), w(own("StatusCurrentUser")));
    const std::wstring section = w(f.w->lang("Quorvane_Main.lng", "Quorvane Utils", "StartMenu"));
    for (int row = 0; row < rowCount(list); ++row) {
        SCOPED_TRACE(entries[row].control->name());
        EXPECT_TRUE(rowChecked(list, row));
        EXPECT_EQ(itemText(list, row, 1), section);
        EXPECT_EQ(itemImage(list, row, 2), 1);
        EXPECT_FALSE(itemText(list, row, 2).empty());
        for (int col : {3, 4}) {
            const int icon = itemImage(list, row, col);
            EXPECT_TRUE(icon == 2 || icon == 3 || icon == 7 || icon == 8) << icon;
        }
    }
    // Every column is as wide as its widest text after an icon's room.
    for (int col = 1; col <= 4; ++col) {
        int widest = 0;
        for (int row = 0; row < rowCount(list); ++row) {
            const std::wstring text = itemText(list, row, col);
            widest = std::max(widest, static_cast<int>(SendMessageW(list, LVM_GETSTRINGWIDTHW, 0, reinterpret_cast<LPARAM>(text.c_str()))));
        }
        EXPECT_GE(SendMessageW(list, LVM_GETCOLUMNWIDTH, col, 0), widest + MulDiv(16, dpi, 96)) << "column " << col;
    }
    EXPECT_EQ(textOf(of(host, "lbStatTweaksAll")), w(own("lbStatTweaksAll") + ": " + std::to_string(entries.size())));

    // The log: the reading started and done (values of a wrong type that other suites leave in
    // the registry are named as unreadable), stamped in the user's short date format.
    HWND log = of(host, "GridLog");
    ASSERT_EQ(rowCount(log), 2);
    EXPECT_EQ(itemText(log, 0, 2), w(own("TweaksReading")));
    EXPECT_EQ(itemImage(log, 0, 2), 5);
    if (itemImage(log, 1, 2) == 2)
        EXPECT_EQ(itemText(log, 1, 2), w(own("TweaksReadingOK")));
    else
        EXPECT_EQ(itemImage(log, 1, 2), 3) << "neither done nor failed";
    EXPECT_EQ(itemImage(log, 0, 1), 6);
    wchar_t today[128] = {};
    GetDateFormatW(LOCALE_USER_DEFAULT, DATE_SHORTDATE, nullptr, nullptr, today, 128);
    EXPECT_EQ(itemText(log, 0, 1).rfind(std::wstring(today) + L" ", 0), 0u) << itemText(log, 0, 1);

    // The scope as two radio buttons, the operations and the window's buttons.
    HWND current = of(host, "rbSectionCurrent"), all = of(host, "rbSectionAll");
    ASSERT_NE(all, nullptr);
    EXPECT_EQ(textOf(current), w(own("SectionGroupCurrent")));
    EXPECT_EQ(textOf(all), w(own("SectionGroupAll")));
    EXPECT_EQ(SendMessageW(current, BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(SendMessageW(all, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    const std::pair<const char*, std::string> buttons[] = {{"btReset", common("Restore")},
                                                           {"btSaveToFile", common("Save")},
                                                           {"btLoadFromFile", common("Load")},
                                                           {"btClose", common("Close")},
                                                           {"btHelp", common("Help")}};
    for (const auto& [name, caption] : buttons) {
        HWND b = of(host, name);
        ASSERT_NE(b, nullptr) << name;
        EXPECT_EQ(textOf(b), w(caption)) << name;
        EXPECT_TRUE(IsWindowEnabled(b) && IsWindowVisible(b)) << name;
    }

    // A click on "all sections" lists the hidden sections too.
    SendMessageW(all, BM_CLICK, 0, 0);
    EXPECT_EQ(host.window().scope(), 1);
    EXPECT_GT(rowCount(list), static_cast<int>(shown));
    EXPECT_EQ(rowCount(list), static_cast<int>(host.window().entries().size()));

    host.close();
    EXPECT_FALSE(IsWindow(h));
    EXPECT_TRUE(IsWindowEnabled(owner.h));
    EXPECT_EQ(dialogs.owner(), reinterpret_cast<uintptr_t>(owner.h));
    EXPECT_EQ(GetActiveWindow(), owner.h);
}

TEST_F(RestoreWindowWin32, ClosingIsRefusedWhileAnOperationRunsAndEndsTheModalLoop) {
    RestoreWindowHost host(*f.w, owner.h, &dialogs);
    host.open();
    HWND h = host.hwnd();
    // While the list is read again, the log lets messages through: a close then is refused.
    int refused = 0;
    f.platform.processMessages = [&] {
        if (!host.window().running()) return;
        SendMessageW(h, WM_CLOSE, 0, 0);
        pump();
        if (IsWindow(h) && !host.window().closed()) ++refused;
    };
    SendMessageW(of(host, "rbSectionAll"), BM_CLICK, 0, 0);
    f.platform.processMessages = [] {};
    EXPECT_GT(refused, 0);
    EXPECT_TRUE(IsWindow(h));
    EXPECT_FALSE(IsWindowEnabled(owner.h));

    // Once it is done, Close ends the window's own loop.
    PostMessageW(of(host, "btClose"), BM_CLICK, 0, 0);
    host.runModal();
    EXPECT_TRUE(host.window().closed());
    EXPECT_FALSE(IsWindow(h));
    EXPECT_TRUE(IsWindowEnabled(owner.h));
    // The placement was written when the window went.
    EXPECT_NE(folder.get(L"Left"), -99999);
    EXPECT_GT(folder.get(L"Right"), folder.get(L"Left"));
    EXPECT_EQ(folder.get(L"Maximized"), 0);
}

TEST_F(RestoreWindowWin32, AQuitMessageEndsTheLoopAndReachesTheLoopOutside) {
    RestoreWindowHost host(*f.w, owner.h, &dialogs);
    host.open();
    PostQuitMessage(7);
    host.runModal();
    EXPECT_TRUE(IsWindowEnabled(owner.h));
    MSG msg{};
    ASSERT_TRUE(PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 7u);
}

TEST_F(RestoreWindowWin32, StoredPlacementIsUsedAndKeptInsideTheDesktop) {
    {
        folder.put(40, 30, 540, 560);
        RestoreWindowHost host(*f.w, owner.h, &dialogs);
        host.open();
        const win32::Placement p = host.view().placement();
        EXPECT_EQ(p.left, 40);
        EXPECT_EQ(p.top, 30);
        EXPECT_EQ(p.right, 540);
        EXPECT_EQ(p.bottom, 560);
        MoveWindow(host.hwnd(), 60, 50, 520, 540, TRUE);
        const win32::Placement moved = host.view().placement();
        host.close();
        EXPECT_EQ(folder.get(L"Left"), moved.left);
        EXPECT_EQ(folder.get(L"Top"), moved.top);
        EXPECT_EQ(folder.get(L"Right"), moved.right);
        EXPECT_EQ(folder.get(L"Bottom"), moved.bottom);
    }
    {
        // Reaching beyond the right and bottom edges by most of its size.
        RECT work{};
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
        const int right = work.right - work.left, bottom = work.bottom - work.top;
        folder.put(right - 150, bottom - 100, right + 350, bottom + 420);
        RestoreWindowHost host(*f.w, owner.h, &dialogs);
        host.open();
        const win32::Placement p = host.view().placement();
        const RECT area = win32::desktopAreaFor(p);
        EXPECT_EQ(p.right - p.left, 500);
        EXPECT_EQ(p.bottom - p.top, 520);
        EXPECT_GE(p.left, area.left);
        EXPECT_GE(p.top, area.top);
        EXPECT_LE(p.right, area.right);
        EXPECT_LE(p.bottom, area.bottom);
    }
}

TEST(RestorePlacement, KeptInsideMovesAndShrinksOnlyWhatReachesBeyond) {
    const RECT area{0, 0, 1000, 700};
    struct Case {
        win32::Placement in, out;
    };
    const Case cases[] = {
        {{10, 20, 510, 520}, {10, 20, 510, 520}},          // inside: unchanged
        {{800, 600, 1300, 1100}, {500, 200, 1000, 700}},   // beyond the right and bottom edges
        {{-300, -50, 200, 450}, {0, 0, 500, 500}},         // beyond the left and top edges
        {{-10, 100, 1200, 900}, {0, 0, 1000, 700}},        // larger than the area
    };
    for (const auto& c : cases) {
        const win32::Placement p = win32::keptInside(c.in, area);
        EXPECT_EQ(p.left, c.out.left);
        EXPECT_EQ(p.top, c.out.top);
        EXPECT_EQ(p.right, c.out.right);
        EXPECT_EQ(p.bottom, c.out.bottom);
    }
}

// A fixture of tweaked values, reset from the window through the real registry:
// afterwards the registry holds Windows' defaults and the controls show the defaults table's state.
TEST_F(RestoreWindowWin32, ResetGivesTheWindowsDefaultsInTheRealRegistry) {
    constexpr const char* kSystem = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Policies\\System";
    constexpr const char* kPolicies = "Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\Explorer";
    constexpr const char* kWinlogon = "Software\\Microsoft\\Windows NT\\CurrentVersion\\Winlogon";
    constexpr const char* kDesktop = "Control Panel\\Desktop";
    constexpr const char* kExplorer = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer";
    struct Sample {
        Root root;
        const char* key;
        const char* value;
        reg::Value tweaked;
        std::optional<reg::Value> windows;
    };
    const Sample samples[] = {
        {Root::LocalMachine, kSystem, "EnableLUA", reg::makeDword(0), reg::makeDword(1)},
        {Root::LocalMachine, kPolicies, "NoRun", reg::makeDword(1), std::nullopt},
        {Root::CurrentUser, kPolicies, "NoRun", reg::makeDword(1), std::nullopt},
        {Root::LocalMachine, kWinlogon, "AutoRestartShell", reg::makeDword(0), reg::makeDword(1)},
        {Root::CurrentUser, kDesktop, "WheelScrollLines", reg::makeString("-1"), reg::makeString("3")},
        {Root::CurrentUser, kExplorer, "link", reg::makeBinary({0, 0, 0, 0}), std::nullopt},
    };
    const char* marked[] = {"qvTweakEnableLUA", "qvTweakNoRun", "qvTweakAutoRestartShell", "qvTweakScrollLinesRate",
                            "comboScrollLinesRate", "udScrollLinesRateSelect", "qvTweakLink"};
    for (const auto& s : samples) {
        keep.key(s.root, s.key);
        keep.value(s.root, s.key, s.value);
    }
    for (const auto& s : samples) {
        auto k = registry.open(s.root, s.key, true, reg::kKeyAllAccess);
        ASSERT_NE(k, nullptr) << s.key;
        registry.set(k, s.value, s.tweaked);
        registry.close(k);
    }
    f.w->ReadPass();

    RestoreWindowHost host(*f.w, owner.h, &dialogs);
    host.open();
    SendMessageW(of(host, "rbSectionAll"), BM_CLICK, 0, 0);
    // Only the sample is marked.
    auto rowOf = [&](const std::string& name) {
        const auto& e = host.window().entries();
        for (size_t i = 0; i < e.size(); ++i)
            if (e[i].control->name() == name) return static_cast<int>(i) + 1;
        return -1;
    };
    restore::GridRows grid(host.window().form.get("advGridStatus"));
    grid.userClickHeaderMark();
    for (const char* name : marked) {
        const int row = rowOf(name);
        ASSERT_GT(row, 0) << name;
        grid.userClickRowMark(row);
    }
    // The reset button and Yes in its question.
    f.dialogs.messageAnswers = {platform::Answer::Yes};
    SendMessageW(of(host, "btReset"), BM_CLICK, 0, 0);
    ASSERT_FALSE(f.dialogs.shown.empty());
    EXPECT_EQ(f.dialogs.shown.back().text, own("TweaksRestoreSure"));

    for (const auto& s : samples) {
        std::optional<reg::Value> now;
        if (auto k = registry.open(s.root, s.key, false, reg::kKeyAllAccess)) {
            now = registry.query(k, s.value);
            registry.close(k);
        }
        EXPECT_EQ(now, s.windows) << reg::rootName(s.root) << "\\" << s.key << " " << s.value;
    }
    // The controls, read again in the user's mode, show the table's state.
    for (const char* name : marked) {
        const restore::WindowsDefault* def = restore::windowsDefault(name, f.w->OSTag());
        ASSERT_NE(def, nullptr) << name;
        const form::Component& c = f.c(name);
        switch (def->kind) {
            case restore::DefaultKind::Checked: EXPECT_TRUE(c.checked()) << name; break;
            case restore::DefaultKind::Unchecked: EXPECT_FALSE(c.checked()) << name; break;
            case restore::DefaultKind::Item: EXPECT_EQ(c.itemIndex(), def->value) << name; break;
            case restore::DefaultKind::Position: EXPECT_EQ(c.position(), def->value) << name; break;
            default: break;
        }
    }
    // No failure in the log names a tweak of the sample.
    HWND log = of(host, "GridLog");
    for (int row = 0; row < rowCount(log); ++row) {
        if (itemImage(log, row, 2) != 3) continue;
        for (const char* name : marked)
            if (!f.c(name).caption().empty())
                EXPECT_EQ(itemText(log, row, 2).find(w(f.c(name).caption())), std::wstring::npos) << name;
    }
    EXPECT_EQ(itemText(log, rowCount(log) - 1, 2), w(own("TweaksRestoringCurrentUserOK")));
    EXPECT_FALSE(f.w->ICU);
    EXPECT_FALSE(f.w->QVREAD);
    EXPECT_FALSE(f.w->IsChangeQV);
    EXPECT_TRUE(tweaks::pendingIdentifiers(f.w->Tool).empty());
    host.close();
}

}  // namespace
