// The real pickers and shell refreshes under Wine: each dialog is answered by a
// helper thread, so the test sees what the dialog was opened with; the
// settings broadcast must come back even while a window does not answer.
#include <windows.h>
#include <commctrl.h>
#include <commdlg.h>
#include <dlgs.h>

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <thread>

#include "shell/shell_notifier.h"
#include "win32/platform_win32.h"

namespace ost::win32 {
namespace {

// Answers the dialogs of this process from a helper thread: waits for a visible
// dialog (class "#32770"), runs the action on it, and keeps closing it (Esc)
// while it stays open, so a test can fail but never hang. Stops when the
// object goes out of scope.
class DialogAnswer {
public:
    explicit DialogAnswer(std::function<void(HWND)> action)
        : thread_([this, action = std::move(action)] { run(action); }) {}
    ~DialogAnswer() {
        stop_ = true;
        thread_.join();
    }
    bool answered() const { return answered_; }

private:
    static HWND findDialog() {
        HWND found = nullptr;
        EnumWindows(
            [](HWND h, LPARAM p) -> BOOL {
                DWORD pid = 0;
                GetWindowThreadProcessId(h, &pid);
                wchar_t cls[16] = {};
                GetClassNameW(h, cls, 16);
                if (pid == GetCurrentProcessId() && IsWindowVisible(h) && std::wstring(cls) == L"#32770") {
                    *reinterpret_cast<HWND*>(p) = h;
                    return FALSE;
                }
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&found));
        return found;
    }
    void run(const std::function<void(HWND)>& action) {
        for (int i = 0; i < 800 && !stop_; ++i) {
            HWND h = findDialog();
            if (h == nullptr) {
                Sleep(25);
                continue;
            }
            if (!answered_) {
                Sleep(300);  // let the dialog finish its set-up (start folder, selection)
                action(h);
                answered_ = true;
                Sleep(1000);
            } else {
                PostMessageW(h, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
                Sleep(500);
            }
        }
    }
    std::atomic<bool> stop_{false}, answered_{false};
    std::thread thread_;
};

void press(HWND dialog, int id) { PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }

std::wstring caption(HWND h) {
    wchar_t buf[256] = {};
    GetWindowTextW(h, buf, 256);
    return buf;
}

// The text of the selected item of the folder tree inside a browse-for-folder dialog.
std::wstring selectedTreeText(HWND dialog) {
    HWND tree = nullptr;
    EnumChildWindows(
        dialog,
        [](HWND h, LPARAM p) -> BOOL {
            wchar_t cls[32] = {};
            GetClassNameW(h, cls, 32);
            if (std::wstring(cls) != L"SysTreeView32") return TRUE;
            *reinterpret_cast<HWND*>(p) = h;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&tree));
    if (tree == nullptr) return {};
    auto item = reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_GETNEXTITEM, TVGN_CARET, 0));
    if (item == nullptr) return {};
    wchar_t buf[MAX_PATH] = {};
    TVITEMW tv{};
    tv.mask = TVIF_TEXT;
    tv.hItem = item;
    tv.pszText = buf;
    tv.cchTextMax = MAX_PATH;
    SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&tv));
    return buf;
}

struct PickersTest : ::testing::Test {
    std::filesystem::path dir;
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("ost_pickers_" + std::to_string(GetCurrentProcessId()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::string folder() const { return narrow(dir.wstring()); }
};

TEST(Win32Pickers, FilterBecomesNulSeparatedPairs) {
    const std::wstring f = Win32Dialogs::filterText("BMP images (*.bmp)|*.bmp|JPEG|*.jpg;*jpeg");
    EXPECT_EQ(f, std::wstring(L"BMP images (*.bmp)\0*.bmp\0JPEG\0*.jpg;*jpeg\0\0", 43));
}

TEST_F(PickersTest, OpenFileStartsInTheGivenFolderWithItsTitle) {
    std::ofstream(dir / "pick.bmp") << "BM";
    Win32Dialogs dialogs;
    platform::FileDialogOptions options{"Ostrelle open test", "BMP images (*.bmp)|*.bmp", ".bmp", folder()};
    std::wstring title, startFolder;
    std::optional<std::string> chosen;
    {
        // A bare name is taken in the start folder. (Wine's open dialog adds no
        // default extension to a name that does not exist, so that is not tried
        // here.)
        DialogAnswer answer([&](HWND h) {
            title = caption(h);
            wchar_t open[MAX_PATH] = {};
            SendMessageW(h, CDM_GETFOLDERPATH, MAX_PATH, reinterpret_cast<LPARAM>(open));
            startFolder = open;
            SetDlgItemTextW(h, cmb13, L"pick.bmp");
            press(h, IDOK);
        });
        chosen = dialogs.openFile(options);
    }
    EXPECT_EQ(title, L"Ostrelle open test");
    EXPECT_TRUE(!startFolder.empty() && std::filesystem::equivalent(std::filesystem::path(startFolder), dir));
    ASSERT_TRUE(chosen.has_value());
    EXPECT_TRUE(std::filesystem::equivalent(std::filesystem::path(wide(*chosen)), dir / "pick.bmp")) << *chosen;

    DialogAnswer cancel([](HWND h) { press(h, IDCANCEL); });
    EXPECT_FALSE(dialogs.openFile(options).has_value());
}

TEST(Win32Pickers, ColorDialogStartsOnTheGivenColour) {
    Win32Dialogs dialogs;
    {
        DialogAnswer ok([](HWND h) { press(h, IDOK); });
        const auto color = dialogs.chooseColor(0xCC6600, true);  // red 0, green 102, blue 204
        ASSERT_TRUE(color.has_value());
        EXPECT_EQ(*color, 0xCC6600u);
    }
    DialogAnswer cancel([](HWND h) { press(h, IDCANCEL); });
    EXPECT_FALSE(dialogs.chooseColor(0, false).has_value());
}

TEST(Win32Pickers, ChangeIconAnswersWithTheExpandedPath) {
    // Wine's change-icon dialog shows nothing and confirms the icon it was given,
    // which is what this test can see: the answer arrives with its variables
    // expanded.
    Win32Dialogs dialogs;
    wchar_t windows[MAX_PATH] = {};
    GetWindowsDirectoryW(windows, MAX_PATH);
    DialogAnswer ok([](HWND h) { press(h, IDOK); });
    const auto icon = dialogs.changeIcon({"%SystemRoot%\\system32\\shell32.dll", 3});
    ASSERT_TRUE(icon.has_value());
    const std::wstring want = std::wstring(windows) + L"\\system32\\shell32.dll";
    EXPECT_EQ(CompareStringOrdinal(wide(icon->file).c_str(), -1, want.c_str(), -1, TRUE), CSTR_EQUAL) << icon->file;
    EXPECT_EQ(icon->index, 3);
}

TEST_F(PickersTest, BrowseForFolderStartsOnTheFolderWithTheStatusText) {
    Win32Dialogs dialogs;
    std::wstring title;
    std::optional<std::string> chosen;
    {
        DialogAnswer ok([&](HWND h) {
            // The status text also stands above the tree, where the new dialog style
            // shows text.
            title = caption(GetDlgItem(h, 0x3742));
            // The tree selects the start folder when it has filled itself, which
            // takes a while on a loaded machine and longer in a new prefix (seen over
            // 10 s): wait for that, up to 30 s, before pressing OK.
            const std::wstring leaf = dir.filename().wstring();
            for (int i = 0; i < 600 && selectedTreeText(h) != leaf; ++i) Sleep(50);
            press(h, IDOK);
        });
        chosen = dialogs.browseForFolder({folder(), "Choose the Explorer folder", true});
    }
    ASSERT_TRUE(chosen.has_value());
    EXPECT_TRUE(std::filesystem::equivalent(std::filesystem::path(wide(*chosen)), dir)) << *chosen;
    EXPECT_EQ(title, L"Choose the Explorer folder");

    DialogAnswer cancel([](HWND h) { press(h, IDCANCEL); });
    EXPECT_FALSE(dialogs.browseForFolder({folder(), "", true}).has_value());
}

// A top-level window whose thread stops answering until it is released.
LRESULT CALLBACK recordSettingChange(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_SETTINGCHANGE) {
        auto* seen = reinterpret_cast<std::atomic<int>*>(GetWindowLongPtrW(h, GWLP_USERDATA));
        if (seen != nullptr && wp == 0 && lp == 0)
            ++*seen;
        return 0;
    }
    return DefWindowProcW(h, msg, wp, lp);
}

HWND makeWindow(const wchar_t* title, std::atomic<int>* seen) {
    static const bool registered = [] {
        WNDCLASSW wc{};
        wc.lpfnWndProc = recordSettingChange;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"OstBroadcastTest";
        return RegisterClassW(&wc) != 0;
    }();
    (void)registered;
    HWND h = CreateWindowW(L"OstBroadcastTest", title, WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr,
                           GetModuleHandleW(nullptr), nullptr);
    SetWindowLongPtrW(h, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(seen));
    return h;
}

// This thread's answering window, and a window of another thread that answers
// nothing (it takes no messages: as hung as a window gets) until released.
struct AnsweringAndHungWindows {
    AnsweringAndHungWindows() {
        mine = makeWindow(L"Ostrelle answering window", &answering);
        blocked = std::thread([this] {
            HWND h = makeWindow(L"Ostrelle hung window", &hung);
            SetEvent(ready);
            WaitForSingleObject(release, 60000);
            MSG msg;
            while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
                DispatchMessageW(&msg);
            DestroyWindow(h);
        });
        made = WaitForSingleObject(ready, 10000) == WAIT_OBJECT_0 && mine != nullptr;
    }
    ~AnsweringAndHungWindows() {
        SetEvent(release);
        blocked.join();
        DestroyWindow(mine);
        CloseHandle(ready);
        CloseHandle(release);
    }
    bool released() const { return WaitForSingleObject(release, 0) != WAIT_TIMEOUT; }

    std::atomic<int> answering{0}, hung{0};
    HWND mine = nullptr;
    HANDLE ready = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    HANDLE release = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    std::thread blocked;
    bool made = false;
};

TEST(Win32ShellRefresh, BroadcastReachesWindowsAndDoesNotWaitForAHungOne) {
    AnsweringAndHungWindows windows;
    ASSERT_TRUE(windows.made);
    Win32Shell shell;
    const std::atomic<bool> go{false};
    shell.broadcastSettingChange(go);
    // Back while the hung window still had not answered: the broadcast gave up on
    // it.
    EXPECT_FALSE(windows.released());
    EXPECT_EQ(windows.hung.load(), 0);
    EXPECT_EQ(windows.answering.load(), 1);  // both parameters 0
}

TEST(Win32ShellRefresh, ABroadcastToAHungWindowDoesNotHoldTheCaller) {
    // This thread stands for the window's thread.
    AnsweringAndHungWindows windows;
    ASSERT_TRUE(windows.made);
    Win32Shell shell;
    std::atomic<bool> done{false};
    ost::shell::ShellNotifier notifier;
    notifier.post([&](const std::atomic<bool>& stop) {
        shell.broadcastSettingChange(stop);
        done = true;
    });
    // Back at once: this thread has not even been asked yet (a message sent from
    // another thread reaches its window only when the thread takes its messages),
    // and the broadcast goes on without it.
    EXPECT_EQ(windows.answering.load(), 0);
    for (int i = 0; i < 3000 && !done; ++i) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    }
    EXPECT_TRUE(done.load());
    EXPECT_EQ(windows.answering.load(), 1);
    // Done while the hung window still had not answered: the worker gave up on it.
    EXPECT_FALSE(windows.released());
    EXPECT_EQ(windows.hung.load(), 0);
    notifier.finish(ost::shell::ShellNotifier::kExitBound);
}

TEST(Win32ShellRefresh, DesktopRefreshesReturnEitherWay) {
    Win32Shell shell;
    // Wine may have no active-desktop object and no "Program Manager" window:
    // both then say so.
    const bool activeDesktop = shell.refreshActiveDesktop();
    const bool progman = shell.progmanCommand(41061);
    RecordProperty("activeDesktop", activeDesktop ? "yes" : "no");
    RecordProperty("progman", progman ? "yes" : "no");
    EXPECT_EQ(progman, FindWindowW(L"Progman", L"Program Manager") != nullptr);
}

}  // namespace
}  // namespace ost::win32
