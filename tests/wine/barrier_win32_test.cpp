// The error barrier of the window procedures under Wine: a handler that throws
// is reported once and its window lives on; a worker's report is shown on the
// window's thread.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "fakes/fakes.h"
#include "form/form.h"
#include "win32/barrier_win32.h"
#include "win32/view.h"

namespace {

using ost::base::EscapedError;
using ost::form::Component;
using ost::form::Form;
using ost::form::Kind;
using ost::win32::NativeView;

void pump() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

TEST(ErrorBarrier, AHandlerThatThrowsKeepsItsWindowAndIsReportedOnce) {
    Form form("fmBarrier");
    form.root().setVisible(false);
    Component& box = form.add(Kind::CheckBox, "qvTweakThrows");
    box.setBounds({10, 10, 200, 19});
    box.setCaption("Throws");
    bool fail = true;
    int clicks = 0;
    box.onClick = [&](Component&) {
        ++clicks;
        if (fail) throw std::runtime_error("the handler failed");
    };
    NativeView view(form, "TfmBarrier");
    view.onCloseQuery = [&]() -> bool {
        if (fail) throw std::runtime_error("the close query failed");
        return true;
    };
    view.create();
    HWND window = view.hwnd();
    HWND control = view.handleOf(box);
    ASSERT_NE(control, nullptr);

    struct Case {
        const char* name;
        std::function<void()> send;
        std::string what;
    };
    const Case cases[] = {
        // The box ticks itself and notifies its parent: the control's and the window's procedures.
        {"click on the box", [&] { SendMessageW(control, BM_CLICK, 0, 0); }, "the handler failed"},
        {"notification to the window",
         [&] { SendMessageW(window, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(control), BN_CLICKED), reinterpret_cast<LPARAM>(control)); },
         "the handler failed"},
        // A close whose question fails is refused: the window stays.
        {"close", [&] { SendMessageW(window, WM_CLOSE, 0, 0); }, "the close query failed"},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.name);
        ost::fakes::RecordedErrors errors;
        tc.send();
        pump();
        EXPECT_TRUE(IsWindow(window));
        EXPECT_TRUE(IsWindow(control));
        EXPECT_EQ(errors.list(), (std::vector<EscapedError>{{"window", tc.what}}));
    }

    // The window goes on working: a handler that no longer fails runs, and the close goes through.
    fail = false;
    ost::fakes::RecordedErrors errors;
    const int before = clicks;
    SendMessageW(control, BM_CLICK, 0, 0);
    EXPECT_EQ(clicks, before + 1);
    SendMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_TRUE(errors.list().empty());
}

TEST(ErrorBarrier, AWorkersReportIsShownOnTheWindowsThread) {
    ost::fakes::FakeDialogs dialogs;
    {
        ost::win32::WindowErrorReport report(dialogs, "Quorvane 7: Explorer");
        std::thread worker([] { ost::base::guarded("picture conversion", [] { throw std::runtime_error("no memory"); }); });
        worker.join();
        EXPECT_TRUE(dialogs.shown.empty());  // not on the worker
        pump();
        // Reported on this thread's own: shown at once.
        ost::base::guarded("window", [] { throw std::runtime_error("the handler failed"); });
    }
    ASSERT_EQ(dialogs.shown.size(), 2u);
    EXPECT_EQ(dialogs.shown[0].text, "no memory");
    EXPECT_EQ(dialogs.shown[0].caption, "Quorvane 7: Explorer");
    EXPECT_EQ(dialogs.shown[0].icon, ost::platform::Icon::Error);
    EXPECT_EQ(dialogs.shown[0].buttons, ost::platform::Buttons::Ok);
    EXPECT_EQ(dialogs.shown[1].text, "the handler failed");
}

}  // namespace
