// The program's entry: command line, the desktop-view run, one instance per
// section, the elevated restart, and the data module; then it hands over to
// the main window through a callback.
//
// Runs:
//   desktop-view run  "/DesktopViewUpdate=" with a non-zero code: sets the
//                     desktop list view's view and extended style, ends; no
//                     mutex, no window, no elevation.
//   no section        section 0: the mutex "Tweaks0" is made, nothing shown.
//   forwarding run    the mutex "Tweaks<n>" already exists: the window of
//                     class "TfmTweaks" with this run's caption is restored and
//                     brought to the front; this process ends.
//   relaunched        a window run without administrator rights: the process
//                     closes its mutex (so the copy does not find it and forward
//                     to a window that never appears), starts itself elevated
//                     with the same arguments plus kElevatedMarker, and ends.
//                     A process carrying the marker never restarts again, even
//                     when it is still not elevated (Wine): it opens its window.
//                     When the restart fails (the user declined the prompt), the
//                     process takes its mutex again and opens its window without
//                     administrator rights (EntryResult::elevationDeclined); the
//                     registry writes it cannot do then report their failures.
//                     Should the mutex have been taken meanwhile, it forwards.
//   help              "/?": the message box listing the switches (unattended.h); ends.
//   unattended        "/save=", "/load=" or "/export-reg=" (or one of them
//                     malformed), or an unknown switch: the work without a window
//                     (unattended.h); the exit code is its result (4 for an unknown
//                     switch, which runs nothing). No section mutex, no elevated restart.
//   window run        creates the data module, sets StartedSectionID and
//                     SectionName, and calls the main-window callback, whose
//                     result is the exit code.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/data_module.h"
#include "platform/platform.h"
#include "restore/ini_file.h"
#include "shell/functions.h"

namespace ost::app {

constexpr const char* kMainWindowClass = "TfmTweaks";
// Added to the arguments of the elevated copy; holds none of the command-line keys.
constexpr const char* kElevatedMarker = "/ElevatedRelaunch";

// What the main window needs from the entry.
struct EntryResult {
    int32_t section = 0;       // section number
    std::string sectionKey;    // "Hardware" ... "LoadingConfiguration", empty outside 1..8
    std::string sectionTitle;  // ReadLangStr("Quorvane_Main.lng", "Quorvane Utils", sectionKey)
    std::string caption;       // "Quorvane " + OS tag + ": " + title; also the application title
    int32_t highlight = 0;     // "/OptimizTip=" tweak identifier, 0 = none
    std::string page;          // name of the page to show (ShowedScrollBox)
    bool elevationDeclined = false;  // running without administrator rights after a refused restart
    bool openRestore = false;        // "/restore": the restore window opens over the page at once
};

// Creates the main window, runs the rest of the start (caption, pages, filter,
// highlight) and the message loop; returns the exit code.
using MainWindowRunner = std::function<int(TfmDataModule&, const EntryResult&)>;

enum class EntryRun { DesktopView, Help, Unattended, NoSection, Forwarded, Relaunched, Window };

struct EntryOutcome {
    EntryRun run = EntryRun::Window;
    int exitCode = 0;
};

// args: the arguments without the program name. Uses the platform's instance,
// system, desktop list view and registry (the settings' language name is read,
// read-only, before the section title is looked up, so the title is in the
// user's language; the functions object is switched to that language).
// codec: the system's ANSI code page, for the snapshot files of unattended runs.
EntryOutcome runEntry(const std::vector<std::string>& args, platform::Platform& platform,
                      shell::Functions& functions, const MainWindowRunner& runMainWindow,
                      const restore::AnsiCodec& codec = restore::latin1Codec());

// The desktop-view run's work: LVM_SETVIEW with the view of the code, then
// LVM_SETEXTENDEDLISTVIEWSTYLE (mask 0, kDesktopExtendedStyle), each to a freshly fetched handle.
void updateDesktopView(int32_t code, shell::Functions& functions, platform::DesktopListView& desktop);

std::string sectionTitle(shell::Functions& functions, const std::string& sectionKey);
// "Quorvane " + GetCapInfo(GetQVVerInfo(1), 2) + ": " + title.
std::string windowCaption(shell::Functions& functions, const std::string& title);

bool hasElevatedMarker(const std::vector<std::string>& args);

}  // namespace ost::app
