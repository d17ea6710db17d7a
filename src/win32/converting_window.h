// The logon picture's progress window (visuals::TfmConvertingJPGImage) in a
// native view, shown modally over its owner.
#pragma once

#include <windows.h>

namespace ost::visuals {
class TfmConvertingJPGImage;
class UiQueue;
}

namespace ost::win32 {

// Creates the window, runs its FormCreate (which starts the worker) and a
// message loop until the window closes; the owner is disabled meanwhile. The
// worker's posted calls reach this thread through a message-only window, so
// they also run inside other modal loops (a window being moved, a message box).
// Returns after the worker has ended. A WM_QUIT met on the way cancels the
// conversion and is posted again for the outer loop.
void showConvertingWindow(visuals::TfmConvertingJPGImage& fm, HWND owner);

// A message-only window of the calling thread that runs the calls posted to
// `queue` from any thread, inside whatever message loop that thread is in; sets
// queue.wake. Destroy it before the queue goes. Null when it cannot be made.
HWND createQueuePoster(visuals::UiQueue& queue);

}  // namespace ost::win32
