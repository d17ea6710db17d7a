// The real platform services, run under Wine: mutexes, windows, files, system
// facts, dialogs answered by a helper thread, and the quoting of relaunch arguments.
#include <windows.h>
#include <commctrl.h>
#include <shellapi.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "base/utf.h"
#include "win32/platform_win32.h"

namespace ost::win32 {
namespace {

std::string uniqueName(const char* stem) {
    static std::atomic<int> counter{0};
    return std::string(stem) + std::to_string(GetCurrentProcessId()) + "_" + std::to_string(++counter);
}

TEST(Win32Instance, SecondMutexOfTheSameNameReportsAlreadyExists) {
    Win32Instance instance;
    const std::string name = uniqueName("OstrelleTestMutex");
    EXPECT_EQ(instance.createMutex(name), 0u);
    EXPECT_EQ(instance.createMutex(name), static_cast<unsigned long>(ERROR_ALREADY_EXISTS));
    EXPECT_EQ(instance.createMutex(name + "other"), 0u);
    // The first creation released its ownership: another thread can take the mutex at once.
    HANDLE h = OpenMutexW(SYNCHRONIZE, FALSE, wide(name).c_str());
    ASSERT_NE(h, nullptr);
    DWORD waited = WAIT_FAILED;
    std::thread([&] { waited = WaitForSingleObject(h, 0); if (waited == WAIT_OBJECT_0) ReleaseMutex(h); }).join();
    EXPECT_EQ(waited, static_cast<DWORD>(WAIT_OBJECT_0));
    CloseHandle(h);
    // Once closed, the name is free for the next process (the elevated copy).
    instance.closeMutex();
    EXPECT_EQ(Win32Instance().createMutex(name), 0u);
}

class TestWindow {
public:
    TestWindow(const wchar_t* cls, const std::wstring& caption) {
        WNDCLASSW wc{};
        wc.lpfnWndProc = DefWindowProcW;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = cls;
        RegisterClassW(&wc);
        hwnd = CreateWindowExW(0, cls, caption.c_str(), WS_OVERLAPPEDWINDOW, 10, 10, 300, 200, nullptr, nullptr,
                               wc.hInstance, nullptr);
    }
    ~TestWindow() { DestroyWindow(hwnd); }
    void pump() {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    }
    HWND hwnd;
};

TEST(Win32Instance, FindsRestoresAndActivatesAWindowByClassAndCaption) {
    const std::string caption = "Quorvane 7: " + uniqueName("Test ");
    TestWindow w(L"OstrelleTestWindow", wide(caption));
    ASSERT_NE(w.hwnd, nullptr);
    ShowWindow(w.hwnd, SW_SHOWMINIMIZED);
    w.pump();
    ASSERT_TRUE(IsIconic(w.hwnd));

    Win32Instance instance;
    const uintptr_t found = instance.findWindow("OstrelleTestWindow", caption);
    EXPECT_EQ(found, reinterpret_cast<uintptr_t>(w.hwnd));
    EXPECT_EQ(instance.findWindow("OstrelleTestWindow", caption + " 2"), 0u);
    EXPECT_EQ(instance.findWindow("OtherClass", caption), 0u);

    instance.restoreWindow(found);
    w.pump();
    EXPECT_FALSE(IsIconic(w.hwnd));
    EXPECT_TRUE(IsWindowVisible(w.hwnd));
    instance.bringToForeground(found);
    w.pump();
    // Restoring or activating no window does nothing.
    instance.restoreWindow(0);
    instance.bringToForeground(0);
}

// Each case: the argument, and how it must be written on the command line.
TEST(Win32Instance, RelaunchArgumentsAreQuotedForCommandLineToArgv) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"/section=5", "/section=5"},
        {"", "\"\""},
        {"two words", "\"two words\""},
        {"tab\there", "\"tab\there\""},
        {"say \"hi\"", "\"say \\\"hi\\\"\""},
        {"C:\\Program Files\\", "\"C:\\Program Files\\\\\""},
        {"C:\\plain\\", "C:\\plain\\"},
        {"a\\\\\"b", "\"a\\\\\\\\\\\"b\""},
        {"\\\\server\\share dir", "\"\\\\server\\share dir\""},
        {"Gr\xC3\xBC\xC3\x9F e", "\"Gr\xC3\xBC\xC3\x9F e\""},
    };
    std::vector<std::string> all;
    for (const auto& [arg, quoted] : cases) {
        EXPECT_EQ(quoteArgument(arg), quoted) << arg;
        all.push_back(arg);
    }
    // Windows' own parser reads the joined line back into the same arguments.
    const std::wstring line = L"Ostrelle.exe " + wide(joinArguments(all));
    int argc = 0;
    LPWSTR* argv = CommandLineToArgvW(line.c_str(), &argc);
    ASSERT_NE(argv, nullptr);
    ASSERT_EQ(argc, static_cast<int>(all.size()) + 1);
    for (size_t i = 0; i < all.size(); ++i) EXPECT_EQ(narrow(argv[i + 1]), all[i]) << i;
    LocalFree(argv);
}

class Win32FilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        wchar_t tmp[MAX_PATH];
        GetTempPathW(MAX_PATH, tmp);
        folder = narrow(tmp) + uniqueName("ostrelle_files_") + "\\";
        ASSERT_TRUE(CreateDirectoryW(wide(folder).c_str(), nullptr));
    }
    void TearDown() override {
        for (const auto& f : made) DeleteFileW(wide(f).c_str());
        RemoveDirectoryW(wide(folder).c_str());
    }
    std::string folder;
    std::vector<std::string> made;
};

TEST_F(Win32FilesTest, RoundTripsBytesUnderAUnicodeName) {
    Win32Files files;
    const std::string path = folder + "Gr\xC3\xBC\xC3\x9F \xE2\x82\xAC.bin";
    made.push_back(path);
    const std::string data("a\0b\r\n\xFF", 6);
    EXPECT_FALSE(files.exists(path));
    EXPECT_EQ(files.size(path), -1);
    EXPECT_FALSE(files.read(path).has_value());
    ASSERT_TRUE(files.write(path, data));
    EXPECT_TRUE(files.exists(path));
    EXPECT_EQ(files.size(path), 6);
    EXPECT_EQ(files.read(path), data);
    ASSERT_TRUE(files.append(path, "tail"));
    EXPECT_EQ(files.read(path), data + "tail");
    ASSERT_TRUE(files.appendDurable(path, "!"));
    EXPECT_EQ(files.read(path), data + "tail!");
    ASSERT_TRUE(files.write(path, "new"));
    EXPECT_EQ(files.read(path), "new") << "write replaces the whole file";
    // The name really is UTF-16 on disk.
    EXPECT_NE(GetFileAttributesW(wide(path).c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_TRUE(files.remove(path));
    EXPECT_FALSE(files.remove(path));
    EXPECT_EQ(files.size(folder), -1) << "a folder has no file size";
}

TEST_F(Win32FilesTest, CreateNewNeverTakesAnExistingFile) {
    Win32Files files;
    const std::string path = folder + "apply-000001.pending";
    made.push_back(path);
    ASSERT_TRUE(files.createNew(path, "first")) << files.lastError();
    EXPECT_EQ(files.read(path), "first");
    // A second creator of the same name fails, says why, and leaves the first one's bytes.
    EXPECT_FALSE(files.createNew(path, "second"));
    EXPECT_FALSE(files.lastError().empty());
    EXPECT_EQ(files.read(path), "first");
    EXPECT_TRUE(Win32Files(folder).exists("apply-000001.pending"));
    EXPECT_FALSE(Win32Files(folder).createNew("apply-000001.pending", "")) << "relative names resolve the same way";
    // A folder that is not there: no file, and nothing left behind.
    const std::string nowhere = folder + "missing\\apply-000002.pending";
    EXPECT_FALSE(files.createNew(nowhere, "x"));
    EXPECT_FALSE(files.exists(nowhere));

    // Writers racing for one name: exactly one of them gets it, each time.
    for (int round = 0; round < 10; ++round) {
        const std::string name = folder + "race-" + std::to_string(round);
        made.push_back(name);
        std::atomic<int> won{0};
        std::vector<std::thread> writers;
        for (int i = 0; i < 4; ++i)
            writers.emplace_back([&, i] {
                if (Win32Files().createNew(name, std::to_string(i))) ++won;
            });
        for (auto& t : writers) t.join();
        EXPECT_EQ(won, 1) << name;
    }
}

TEST_F(Win32FilesTest, RelativeNamesResolveAgainstTheBaseOrTheWorkingFolder) {
    Win32Files files(folder);
    made.push_back(folder + "debug.txt");
    ASSERT_TRUE(files.append("debug.txt", "line\r\n"));
    EXPECT_TRUE(Win32Files().exists(folder + "debug.txt"));
    EXPECT_EQ(files.resolve("C:\\x.txt"), "C:\\x.txt");
    EXPECT_EQ(files.resolve("\\\\server\\x"), "\\\\server\\x");
    EXPECT_EQ(files.resolve(".\\Position.ini"), ".\\Position.ini");
    EXPECT_EQ(Win32Files("C:\\base").resolve("a.txt"), "C:\\base\\a.txt");

    // ".\" and a base-less object use the working folder.
    wchar_t old[MAX_PATH];
    GetCurrentDirectoryW(MAX_PATH, old);
    ASSERT_TRUE(SetCurrentDirectoryW(wide(folder).c_str()));
    made.push_back(folder + "Position.ini");
    EXPECT_TRUE(Win32Files("C:\\nowhere").write(".\\Position.ini", "[Tweaks]"));
    EXPECT_EQ(Win32Files().read("Position.ini"), "[Tweaks]");
    SetCurrentDirectoryW(old);
}

TEST_F(Win32FilesTest, AtomicWritesReplaceInOneStepAndASetStaysWholeWhenOneFails) {
    Win32Files files;
    const std::string a = folder + "a.xml", b = folder + "b.xml";
    made = {a, b};
    ASSERT_TRUE(files.write(a, "old a"));
    ASSERT_TRUE(files.write(b, "old b"));
    ASSERT_TRUE(files.writeAtomic(a, "new a"));
    EXPECT_EQ(files.read(a), "new a");
    EXPECT_EQ(files.list(folder, "*").size(), 2u) << "no temporary file left";

    // Another program holds b open without sharing: b cannot be moved, so neither file changes.
    HANDLE held = CreateFileW(wide(b).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    std::string failed;
    EXPECT_FALSE(files.writeAtomicSet({{a, "newer a"}, {b, "new b"}}, &failed));
    CloseHandle(held);
    EXPECT_EQ(failed, b);
    EXPECT_FALSE(files.lastError().empty());
    EXPECT_EQ(files.read(a), "new a");
    EXPECT_EQ(files.read(b), "old b");
    EXPECT_EQ(files.list(folder, "*").size(), 2u);
    ASSERT_TRUE(files.writeAtomicSet({{a, "newer a"}, {b, "new b"}}));
    EXPECT_EQ(files.read(a), "newer a");
    EXPECT_EQ(files.read(b), "new b");
    EXPECT_EQ(files.list(folder, "*").size(), 2u);
}

TEST_F(Win32FilesTest, AFileLargerThanTheLimitIsRefusedNotReadWhole) {
    Win32Files files;
    const std::string big = folder + "zeros.qvtweaks";
    made.push_back(big);
    HANDLE f = CreateFileW(wide(big).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(f, INVALID_HANDLE_VALUE);
    LARGE_INTEGER end{};
    end.QuadPart = platform::Files::kMaxReadBytes + 1;
    ASSERT_TRUE(SetFilePointerEx(f, end, nullptr, FILE_BEGIN));
    ASSERT_TRUE(SetEndOfFile(f));
    CloseHandle(f);
    EXPECT_FALSE(files.read(big).has_value());
    EXPECT_FALSE(files.lastError().empty());
    // The handle was closed: the file can be removed at once.
    EXPECT_TRUE(files.remove(big));
}

TEST(Win32System, ReportsSaneFacts) {
    Win32System sys;
    const auto v = sys.osVersion();
    EXPECT_GE(v.major, 5);
    EXPECT_GT(v.build, 0);
    EXPECT_GT(sys.totalPhysicalMemory(), 64ull << 20);
    EXPECT_TRUE(sys.is64BitWindows());
#ifdef _WIN64
    EXPECT_FALSE(sys.isWow64());
#endif
    EXPECT_FALSE(sys.userName().empty());
    EXPECT_GE(sys.dpi(), 72);
    EXPECT_LE(sys.dpi(), 480);
    EXPECT_GT(sys.screenWidth(), 0);
    const std::string path = sys.programPath();
    EXPECT_EQ(asciiLower(path.substr(path.find_last_of('\\') + 1)), "ost_wine_tests.exe");
    EXPECT_EQ(sys.programFolder() + path.substr(path.find_last_of('\\') + 1), path);
    EXPECT_EQ(sys.programFolder().back(), '\\');
    (void)sys.isElevated();  // must answer without failing
}

TEST(Win32System, VersionIsTheTrueOneNotTheCompatibilityOne) {
    // RtlGetVersion ignores the manifest-based version lie of GetVersionEx.
    using RtlGetVersionFn = LONG(WINAPI*)(OSVERSIONINFOW*);
    auto rtl = reinterpret_cast<RtlGetVersionFn>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "RtlGetVersion")));
    ASSERT_NE(rtl, nullptr);
    OSVERSIONINFOW info{};
    info.dwOSVersionInfoSize = sizeof info;
    ASSERT_EQ(rtl(&info), 0);
    const auto v = Win32System().osVersion();
    EXPECT_EQ(v.major, static_cast<int>(info.dwMajorVersion));
    EXPECT_EQ(v.minor, static_cast<int>(info.dwMinorVersion));
    EXPECT_EQ(v.build, static_cast<int>(info.dwBuildNumber));
}

TEST(Win32Clock, AdvancesInMilliseconds) {
    Win32Clock clock;
    const uint64_t a = clock.nowMs();
    Sleep(50);
    const uint64_t b = clock.nowMs();
    EXPECT_GE(b - a, 30u);
    EXPECT_LT(b - a, 5000u);
    EXPECT_NE(clock.seed(), 0u);
}

TEST(Win32Desktop, ListViewIsFoundOrZeroAndZeroTakesNoMessages) {
    Win32DesktopListView desktop;
    const uintptr_t h = desktop.handle();
    if (h != 0) {
        wchar_t cls[64] = {};
        GetClassNameW(reinterpret_cast<HWND>(h), cls, 64);
        EXPECT_STREQ(cls, L"SysListView32");
    }
    EXPECT_EQ(desktop.send(0, 0x1000 + 142, 1, 0), 0);
}

TEST(Win32Shell, ExecuteReportsFailureAndSuccess) {
    Win32Shell shell;
    EXPECT_FALSE(shell.execute("open", "C:\\does\\not\\exist\\nothing.txt", ""));
    EXPECT_TRUE(shell.execute("open", "cmd.exe", "/c exit"));
    shell.changeNotify(0x08000000, 0);  // association change, as after Apply
    (void)shell.currentWallpaper();
}

// Finds a top-level window with this caption and runs action on it; gives up after a few seconds.
std::thread answerWindow(const std::wstring& caption, std::function<void(HWND)> action) {
    return std::thread([caption, action] {
        for (int i = 0; i < 200; ++i) {
            if (HWND h = FindWindowW(nullptr, caption.c_str())) {
                Sleep(100);  // let the dialog finish its set-up
                action(h);
                return;
            }
            Sleep(25);
        }
    });
}

TEST(Win32Dialogs, MessageBoxReturnsTheButtonPressed) {
    Win32Dialogs dialogs;
    const std::string caption = uniqueName("Ostrelle question ");
    auto helper = answerWindow(wide(caption), [](HWND h) { PostMessageW(h, WM_COMMAND, IDNO, 0); });
    const auto answer = dialogs.messageBox("Save the changes?", caption, platform::Buttons::YesNoCancel,
                                           platform::Icon::Question);
    helper.join();
    EXPECT_EQ(answer, platform::Answer::No);
}

TEST(Win32Dialogs, TaskDialogReturnsTheChosenRadioButton) {
    Win32Dialogs dialogs;
    platform::TaskDialogSpec dialog;
    dialog.windowTitle = uniqueName("Ostrelle closing ");
    dialog.mainInstruction = "Unapplied changes";
    dialog.content = "What now?";
    dialog.radioButtons = {"Apply and close", "Close", "Stay"};
    auto helper = answerWindow(wide(dialog.windowTitle), [](HWND h) {
        SendMessageW(h, TDM_CLICK_RADIO_BUTTON, 102, 0);
        PostMessageW(h, TDM_CLICK_BUTTON, IDOK, 0);
    });
    int chosen = -2;
    try {
        chosen = dialogs.taskDialog(dialog);
    } catch (const platform::TaskDialogUnavailable&) {
        helper.join();
        FAIL() << "the manifest asks for common controls 6, which have task dialogs";
    }
    helper.join();
    EXPECT_EQ(chosen, 2);
}

}  // namespace
}  // namespace ost::win32
