// Unattended runs: "/save=FILE", "/load=FILE", "/export-reg=FILE /load=FILE",
// "/export-gpp=FILE" or "/export-intune=FILE" (with "/load=FILE" or alone, for
// this machine's state; restore/policy_export.h), "/undo" and "/check" do their
// work without a window (the main window's state and passes run
// headless: TfmTweaks without a view) and end with an exit code; "/?" shows the
// list of switches. See command_line.h for the switches.
//
//   exit code  meaning
//   0          done: every tweak was read or written
//   1          done, but at least one tweak failed (the log names each one)
//   2          a file is unusable: the snapshot cannot be read or written,
//              the .reg file or the log file cannot be written; /undo: the
//              journal holds no apply to undo
//   3          the load needs a confirmation that was not given (UAC off or
//              automatic logon on: No in the question, or /quiet without /force);
//              nothing was written
//   4          the switches cannot be used as given (an unknown switch, a file
//              switch without a file, /save with /load or an export, /export-reg
//              without /load, two exports at once); nothing is done
//   5          another unattended run is working (mutex "TweaksUnattended")
//   6          /check found applied tweaks that something changed since, or
//              /undo kept values that something changed since the apply
//              (without /force: No in the question, or /quiet)
//
// When a run has several outcomes, the exit code is the most serious one:
// 4 before 5 before 2 before 3 before 6 before 1 (worseExit). So a drift that
// /check finds is never hidden behind a failed tweak.
//
// An unattended run holds the mutex "TweaksUnattended", not a section's
// mutex: it never forwards to a window and never keeps a window from opening.
// It never restarts itself elevated either: a script could not answer the
// prompt, and the restarted copy's exit code would be lost. Run it elevated
// for the all-users values; without administrator rights the writes that need
// them fail, each is logged, and the exit code is 1.
//
// With "/quiet" no message box appears at all (the dialogs are replaced by
// ones that answer every question with its refusing button and show nothing);
// without it, the result is shown in a message box at the end. "/?" always shows its box.
#pragma once

#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/data_module.h"
#include "platform/platform.h"
#include "restore/ini_file.h"
#include "shell/functions.h"

namespace ost::app {

enum UnattendedExit : int {
    kExitOk = 0,
    kExitTweakFailed = 1,
    kExitFileUnusable = 2,
    kExitNotConfirmed = 3,
    kExitUsage = 4,
    kExitBusy = 5,
    kExitDrifted = 6,  // /check: applied tweaks were changed since; /undo: such values were kept
};

constexpr const char* kUnattendedMutex = "TweaksUnattended";

// The more serious of two exit codes, in the order above.
int worseExit(int a, int b);

// The text of "/?": every switch, the program's keys included, and the exit codes
// (language file "Ostrelle.lng", section "CommandLine", key "Usage").
std::string usageText(shell::Functions& functions);
// Shows usageText in a message box; returns kExitOk.
int showUsage(platform::Platform& platform, shell::Functions& functions);

// Runs the unattended work the switches ask for; returns the exit code.
int runUnattended(const UnattendedSwitches& sw, platform::Platform& platform, shell::Functions& functions,
                  TfmDataModule& dataModule, const restore::AnsiCodec& codec);

}  // namespace ost::app
