#include "win32/barrier_win32.h"

#include "win32/converting_window.h"

namespace ost::win32 {

WindowErrorReport::WindowErrorReport(platform::Dialogs& dialogs, std::string caption)
    : dialogs_(dialogs), caption_(std::move(caption)), thread_(GetCurrentThreadId()) {
    poster_ = createQueuePoster(queue_);
    previous_ = base::setErrorReporter([this](const base::EscapedError& error) { show(error); });
}

WindowErrorReport::~WindowErrorReport() {
    base::setErrorReporter(std::move(previous_));
    if (poster_ != nullptr) DestroyWindow(poster_);
}

void WindowErrorReport::show(const base::EscapedError& error) {
    if (GetCurrentThreadId() != thread_) {
        // A worker's report: shown by the window's thread, through the same door,
        // so that a report already up there keeps this one from piling on.
        queue_.post([error] { base::reportError(error); });
        return;
    }
    dialogs_.messageBox(error.what, caption_, platform::Buttons::Ok, platform::Icon::Error);
}

}  // namespace ost::win32
