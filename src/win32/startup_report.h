// Start-up figures for the start-up benchmark (scripts/bench-startup.sh).
//
// When the environment variable OST_BENCH_PAINT names a file, the first paint
// of a program's main window records the time since the process was created
// (GetProcessTimes), the processor time it has used by then (user and kernel,
// less disturbed by other work on a busy machine) and its private memory; a moment later
// (OST_BENCH_SETTLE_MS, default 1000 ms, the work left for idle time done by
// then) the private memory once more. It appends one line to the file,
//   paint_ms=<ms> cpu_ms=<ms> private_kb_at_paint=<KiB> private_kb=<KiB>
//   windows_at_paint=<n> windows=<n>   (child windows of the main window)
//   shown_ms=<ms>   (every shown control painted too; see reportShown)
// followed by one field "step_<name>=<ms>" for each step marked before the
// first paint (the time since process creation at its end; spaces in names
// become '_'), and closes the window (WM_CLOSE), so every benchmark run ends by
// itself. Without the variable nothing is recorded and the window stays.
#pragma once

#include <windows.h>

namespace ost::win32 {

// Marks the end of a start-up step (before the first paint).
void startupStep(const char* name);

// Call from the main window's WM_PAINT; only the first call counts.
void reportFirstPaint(HWND window);

// Call once the shown window and all its shown controls have painted (after its
// UpdateWindow); recorded as shown_ms, only the first call counts.
void reportShown();

}  // namespace ost::win32
