// The error barrier of the window procedures, and the window program's error
// report (base/error_report.h).
#pragma once

#include <windows.h>

#include <string>

#include "base/error_report.h"
#include "platform/dialogs.h"
#include "visuals/jpeg_conversion.h"

namespace ost::win32 {

// Runs the handling of one message of a window procedure. An exception it lets
// out would unwind through user32, which cannot carry it and may leave the
// window half-updated: it is reported instead, and the message gets `fallback`
// (the default handling, so that a paint is still validated and a creation goes
// on), except a close, which is refused so that the window stays.
template <class Handle, class Fallback>
LRESULT guardedMessage(const char* where, UINT msg, Handle&& handle, Fallback&& fallback) noexcept {
    try {
        return handle();
    } catch (...) {
        base::reportCurrentException(where);
    }
    if (msg == WM_CLOSE) return 0;
    try {
        return fallback();
    } catch (...) {
        return 0;
    }
}

// The program's error report while its windows run: the message of what escaped
// in a message box with the error icon, owned by the dialogs' owner window, as
// the window framework's standard report shows it. A report from another thread
// (a worker) is shown on the thread that made this object, inside whatever
// message loop it is in. Installed for the object's life; the workers that may
// report must have ended before it goes.
class WindowErrorReport {
public:
    WindowErrorReport(platform::Dialogs& dialogs, std::string caption);
    ~WindowErrorReport();
    WindowErrorReport(const WindowErrorReport&) = delete;
    WindowErrorReport& operator=(const WindowErrorReport&) = delete;

private:
    void show(const base::EscapedError& error);
    platform::Dialogs& dialogs_;
    const std::string caption_;
    const DWORD thread_;
    visuals::UiQueue queue_;
    HWND poster_ = nullptr;
    base::ErrorReporter previous_;
};

}  // namespace ost::win32
